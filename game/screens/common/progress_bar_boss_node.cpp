/*
 * Builds one boss floor from a layout chosen by variant, endless mode and torments, then refreshes
 * its highlight, pad marker and tooltip in each update. A pad shoulder press or a left click on
 * the node leads to ClickBoss, whose event passes through ProcessEvent to the observers, such as
 * the progress bar. Both inputs count only after LoadCurrentMarkers has run and while isCurrent_
 * holds.
 */
#include "game/screens/common/progress_bar_boss_node.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/input_state.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/coop_net/multiplayer_action.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/screens/common/progress_bar_nodes.h"
#include "launcher/gui/gui_utils.h"

using namespace DskProgressBarNodesShared;

namespace {
// A final boss's current-floor marker sits lower, under the taller end layout.
constexpr float kFinalBossMarkerDrop = 22;
}  // namespace

VYR_CLASS(DskProgressBarBossNode, Vyr::GUIWidget)

void DskProgressBarBossNode::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

DskProgressBarBossNode::DskProgressBarBossNode(std::string name) : Vyr::GUIWidget(std::move(name)) {
  Build(false, false);
}

DskProgressBarBossNode::DskProgressBarBossNode(uint8_t variant, bool endless, int32_t number, bool withTorments)
    : Vyr::GUIWidget("Boss Node"), variant_(variant) {
  // Build picks the layout by variant_, so the member is set in the initialiser list before this
  // call. The number comes after it because SetNumber writes into a text widget that Build looks
  // up.
  Build(endless, withTorments);
  SetNumber(number);
}

DskProgressBarBossNode::~DskProgressBarBossNode() = default;

// Endless mode changes the layout of each variant, but torments matter only to an endless final
// boss. An unknown variant is logged and gets a bare widget, so the lookups below still have a
// parent to search.
void DskProgressBarBossNode::Build(bool endless, bool withTorments) {
  const char* file = nullptr;
  if (variant_ == EARLY_A || variant_ == EARLY_B)
    file = endless ? DskProgressBarNodeFiles::kBossEarlyEndless : DskProgressBarNodeFiles::kBossEarly;
  else if (variant_ == FINAL)
    file = !endless       ? DskProgressBarNodeFiles::kBossEnd
           : withTorments ? DskProgressBarNodeFiles::kBossEndEndless
                          : DskProgressBarNodeFiles::kBossEndEndlessEmpty;
  if (file) {
    layout_ = LoadOrEmpty(file);
  } else {
    Vyr::Log(Vyr::LOG_ERROR, "DskProgressBarBossNode::Build -> unexpected boss state");
    layout_ = new Vyr::GUIWidget("Layout");
  }
  InsertObject(layout_.Get(), WIDGETS, 1);
  // The node takes over the height of its layout; the progress bar stacks its floors by this
  // height.
  SetSize(layout_->GetSize());
  bossNode_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(layout_.Get(), "Boss Node", false));
  monster_ = Sprite(bossNode_.Get(), "Monster");
  location_ = Sprite(bossNode_.Get(), "Location");
  marker_ = Sprite(bossNode_.Get(), "Loc marker/Icon");
  bossFrame_ = Sprite(bossNode_.Get(), "Boss Frame");
  floorNr_ = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(layout_.Get(), "Floor Nr"));
  highlight_ = Sprite(layout_.Get(), "Highlight");
  Tint(highlight_.Get(), DskProgressBarColors::kHighlightHidden);
}

int DskProgressBarBossNode::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  // The sender test keeps a click of another node that passes through here from being reported as
  // this boss's own.
  if (event->kind == &DskProgressBarBossClickedEvent && static_cast<Vyr::Event*>(event)->sender == this)
    NotifyObservers(event);
  return Vyr::GUIWidget::ProcessEvent(event);
}

void DskProgressBarBossNode::ClickBoss() {
  Vyr::Event event(&DskProgressBarBossClickedEvent, 0, this);
  // An observer may close the bar and release this node while the event is still being handled, so
  // the node holds itself until ProcessEvent is back.
  Vyr::StrongRef<DskProgressBarBossNode> held(this);
  ProcessEvent(&event);
}

void DskProgressBarBossNode::SetPath(DskMonsterClass* monster, DskLocationClass* location) {
  monsterClass_ = monster;
  locationClass_ = location;
  ShowPath(monster_.Get(), marker_.Get(), location_.Get(), monster, location);
}

void DskProgressBarBossNode::SetTint(bool dimmed) {
  const uint32_t colour = dimmed ? DskProgressBarColors::kDimmed : DskProgressBarColors::kCurrent;
  Tint(monster_.Get(), colour);
  // The final variant has only its monster tinted; the location and the boss frame change colour
  // on the early variants alone.
  if (variant_ == EARLY_A || variant_ == EARLY_B) {
    Tint(location_.Get(), colour);
    Tint(bossFrame_.Get(), colour);
  }
}

void DskProgressBarBossNode::SetNumber(int32_t number) {
  // Floors count from 1, so zero or less is ignored: a new node stays at number 0, and a numbered
  // one keeps its number.
  if (number <= 0) return;
  number_ = number;
  ShowNumber(floorNr_.Get(), number);
}

void DskProgressBarBossNode::SetCharacter(DskCharacterInstanceBase* character) { character_ = character; }

void DskProgressBarBossNode::LoadCurrentMarkers() {
  Vyr::StrongRef<Vyr::GUIWidget> marker = LoadOrEmpty(DskProgressBarNodeFiles::kCurrentMarker);
  if (variant_ == FINAL) {
    const Vyr::Point3D<float> at = marker->GetPosition();
    marker->SetPosition({at.x, at.y + kFinalBossMarkerDrop, at.z});
  }
  layout_->InsertObject(marker.Get(), WIDGETS, 1);
  padMarker_ = LoadOrEmpty(DskProgressBarNodeFiles::kPadMiddle);
  // This flag, more than isCurrent_, singles out the current floor, because isCurrent_ starts true
  // on every node.
  hasCurrentMarker_ = true;
}

int DskProgressBarBossNode::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskProgressBarBossNode> held(this);
  // As a regular node: only the current floor's boss takes a choice, and not on a read-only bar.
  const bool choosing = isCurrent_ && hasCurrentMarker_;
  if (choosing && PadPressed(Vyr::VyrController::BUTTON_LEFT_SHOULDER)) {
    ClickBoss();
    // The click may have closed the bar, so the rest of the update is skipped.
    return 0;
  }
  // The highlight is decided afresh in each update: hidden first, then hovered, and the chosen
  // colour only when the pointer is not on the node. A chosen boss therefore shows the hover
  // colour while pointed at.
  Tint(highlight_.Get(), DskProgressBarColors::kHighlightHidden);
  if ((isCurrent_ || PadMode()) && MouseOver(bossNode_.Get())) {
    Tint(highlight_.Get(), DskProgressBarColors::kHighlightHovered);
    if (choosing && LeftPressed()) {
      ClickBoss();
      return 0;
    }
  } else if (isChosen_) {
    Tint(highlight_.Get(), DskProgressBarColors::kHighlightChosen);
  }
  ShowMarker(layout_.Get(), padMarker_.Get(), PadMode() && isCurrent_);
  if (showTooltips)
    UpdatePathTooltip(tooltipTime_, static_cast<float>(dt), bossNode_.Get(), true, monsterClass_.Get(),
                      locationClass_.Get(), torments_, character_.GetAs<DskCharacterInstanceBase>());
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

void DskProgressBarBossNode::SetTorments(std::vector<Vyr::StrongRef<DskTormentInstance>> torments) {
  torments_ = std::move(torments);
  ShowFloorTorments(layout_.Get(), torments_, character_.GetAs<DskCharacterInstanceBase>());
}
