/*
 * Builds a two-path floor from a layout file and polls mouse and pad for it on each update. Build
 * must bind the layout's widgets first, as the setters write straight into them. A choice from
 * either input runs through ClickPath into ProcessEvent, which passes it to the observers. The
 * classes stored by SetPath are read again later, for the disabled sprites and for the tooltips.
 */
#include "game/screens/common/progress_bar_regular_node.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/input_state.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/coop_net/multiplayer_action.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/run_map.h"
#include "game/rules/run/torment_instance.h"
#include "game/screens/common/progress_bar_nodes.h"
#include "launcher/gui/gui_utils.h"

using namespace DskProgressBarNodesShared;

VYR_CLASS(DskProgressBarRegularNode, Vyr::GUIWidget)

void DskProgressBarRegularNode::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

DskProgressBarRegularNode::DskProgressBarRegularNode(std::string name) : Vyr::GUIWidget(std::move(name)) {
  Build(DskProgressBarNodeFiles::kRegular);
}

// The character is held by a weak reference, so the node does not keep it alive. SetNumber has to
// follow Build, because the label it writes to is looked up there.
DskProgressBarRegularNode::DskProgressBarRegularNode(bool withTorments, DskCharacterInstanceBase* character,
                                                     int32_t number)
    : Vyr::GUIWidget("Regular Node") {
  character_ = character;
  Build(withTorments ? DskProgressBarNodeFiles::kRegularEndless : DskProgressBarNodeFiles::kRegular);
  SetNumber(number);
}

DskProgressBarRegularNode::~DskProgressBarRegularNode() = default;

// The halves are found by name, so a replacement layout must keep "Node L" and "Node R" and the
// names beneath them. The node takes the layout's size, and both highlights start hidden until an
// update tints them.
void DskProgressBarRegularNode::Build(const char* layoutFile) {
  layout_ = LoadOrEmpty(layoutFile);
  InsertObject(layout_.Get(), WIDGETS, 1);
  SetSize(layout_->GetSize());
  const char* names[2] = {"Node L", "Node R"};
  for (int side = 0; side < 2; ++side) {
    Half& half = halves_[side];
    half.node = Vyr::AdoptRef(GetWidgetOrCreateWidget(layout_.Get(), names[side], false));
    half.location = Sprite(half.node.Get(), "Location");
    half.marker = Sprite(half.node.Get(), "Loc marker/Icon");
    half.monster = Sprite(half.node.Get(), "Monster");
    half.highlight = Sprite(half.node.Get(), "Highlight");
    Tint(half.highlight.Get(), DskProgressBarColors::kHighlightHidden);
  }
  floorNr_ = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(layout_.Get(), "Floor Nr"));
}

// The sender test keeps a path event sent by another node from being reported as this node's
// choice. The event then still goes through the base class.
int DskProgressBarRegularNode::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &DskProgressBarPathClickedEvent && static_cast<Vyr::Event*>(event)->sender == this)
    NotifyObservers(event);
  return Vyr::GUIWidget::ProcessEvent(event);
}

void DskProgressBarRegularNode::ClickPath(Side side) {
  Vyr::Event event(&DskProgressBarPathClickedEvent, side, this);
  // Observers may drop the node while they handle the choice; this reference keeps it alive until
  // ProcessEvent returns.
  Vyr::StrongRef<DskProgressBarRegularNode> held(this);
  ProcessEvent(&event);
}

void DskProgressBarRegularNode::SetPath(Side side, DskMonsterClass* monster, DskLocationClass* location) {
  // NO_SIDE is 2 and would index past the two halves.
  if (side > RIGHT) return;
  Half& half = halves_[side];
  half.monsterClass = monster;
  half.locationClass = location;
  ShowPath(half.monster.Get(), half.marker.Get(), half.location.Get(), monster, location);
}

void DskProgressBarRegularNode::SetTint(bool dimmed) {
  const uint32_t colour = dimmed ? DskProgressBarColors::kDimmed : DskProgressBarColors::kCurrent;
  for (Half& half : halves_) {
    Tint(half.location.Get(), colour);
    Tint(half.monster.Get(), colour);
  }
}

// Needs SetPath first: a half without its classes keeps the sprites it has. With selectedPath 0,
// half 1 gets the disabled sprites and chosenSide_ becomes 0, which UpdateWidget uses for the
// chosen highlight.
void DskProgressBarRegularNode::SetPathChosen(const DskRunMapFloor& floor) {
  if (!floor.hasSelection || floor.selectedPath > RIGHT) {
    return Vyr::Fail<void>("DskProgressBarRegularNode::SetPathChosen -> Unexpected value");
  }
  // The path not taken greys out.
  const Side other = floor.selectedPath == LEFT ? RIGHT : LEFT;
  Half& half = halves_[other];
  if (half.locationClass && half.location) half.location->SetSpriteId(half.locationClass->disabledMiniatureSpriteId);
  if (half.monsterClass && half.monster) half.monster->SetSpriteId(half.monsterClass->disabledIconSprite);
  chosenSide_ = floor.selectedPath;
}

void DskProgressBarRegularNode::SetNumber(int32_t number) {
  // Zero or a negative number leaves both the label and the stored number as they were.
  if (number <= 0) return;
  number_ = number;
  ShowNumber(floorNr_.Get(), number);
}

// Marks the floor as one that can take a choice: UpdateWidget ignores clicks and shoulder buttons
// until hasCurrentMarker_ is set. The pad markers are just loaded here; UpdateWidget hangs them in
// the layout or takes them out.
void DskProgressBarRegularNode::LoadCurrentMarkers() {
  layout_->InsertObject(LoadOrEmpty(DskProgressBarNodeFiles::kCurrentMarker).Get(), WIDGETS, 1);
  padMarkers_.clear();
  for (const char* file : {DskProgressBarNodeFiles::kPadLeft, DskProgressBarNodeFiles::kPadRight})
    padMarkers_.push_back(LoadOrEmpty(file));
  hasCurrentMarker_ = true;
}

int DskProgressBarRegularNode::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskProgressBarRegularNode> held(this);
  // The shoulder buttons choose a side only on a floor that still takes a choice: a read-only bar
  // clears IsCurrent, which the marker alone would not show.
  if (hasCurrentMarker_ && isCurrent_) {
    const bool left = PadPressed(Vyr::VyrController::BUTTON_LEFT_SHOULDER);
    // When both shoulder buttons are pressed in the same frame, the left one wins.
    if (left || PadPressed(Vyr::VyrController::BUTTON_RIGHT_SHOULDER)) {
      ClickPath(left ? LEFT : RIGHT);
      // After a choice the update stops at once, without tooltips or the base update, since the
      // observers may have changed the bar in response.
      return 0;
    }
  }
  const bool clicked = LeftPressed();
  // In pad mode the pointer browses a read-only bar too; only a choosing bar's current floor takes a click.
  const bool active = isCurrent_ || PadMode();
  for (int side = 0; side < 2; ++side) {
    Half& half = halves_[side];
    // The highlight is worked out afresh on each update: hidden first, then hovered, and the
    // chosen colour if the half is not hovered. With chosenSide_ at NO_SIDE neither index matches,
    // so no half looks chosen.
    Tint(half.highlight.Get(), DskProgressBarColors::kHighlightHidden);
    if (active && MouseOver(half.node.Get())) {
      Tint(half.highlight.Get(), DskProgressBarColors::kHighlightHovered);
      if (clicked && isCurrent_ && hasCurrentMarker_) {
        ClickPath(static_cast<Side>(side));
        return 0;
      }
    } else if (chosenSide_ == side) {
      Tint(half.highlight.Get(), DskProgressBarColors::kHighlightChosen);
    }
  }
  for (auto& marker : padMarkers_) ShowMarker(layout_.Get(), marker.Get(), PadMode() && isCurrent_);
  // Each half has its own timer, so time spent over the left half does not count towards the right
  // half's tooltip.
  if (showTooltips)
    for (int side = 0; side < 2; ++side)
      UpdatePathTooltip(tooltipTime_[side], static_cast<float>(dt), halves_[side].node.Get(), side == LEFT,
                        halves_[side].monsterClass.Get(), halves_[side].locationClass.Get(), torments_,
                        character_.GetAs<DskCharacterInstanceBase>());
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

// Replaces the whole list; the tooltips read the same list on later updates.
void DskProgressBarRegularNode::SetTorments(std::vector<Vyr::StrongRef<DskTormentInstance>> torments) {
  torments_ = std::move(torments);
  ShowFloorTorments(layout_.Get(), torments_, character_.GetAs<DskCharacterInstanceBase>());
}
