#include "game/screens/common/progress_bar_nodes.h"

#include <list>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/root.h"
#include "game/rules/run/locations.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/character_instance.h"
#include "game/rules/run/run_map.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/rules/run/torments.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"

const char DskProgressBarPathClickedEvent = 0;
const char DskProgressBarBossClickedEvent = 0;

namespace {

constexpr int kLeftMouseButton = 1;
// A final boss's current-floor marker sits lower, under the taller end layout.
constexpr float kFinalBossMarkerDrop = 22;

}  // namespace

void DskProgressBarRegularNode::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

void DskProgressBarBossNode::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

namespace {

// The file's widget tree, or an empty widget in its place (the lookup logged the missing file).
Vyr::StrongRef<Vyr::GUIWidget> LoadOrEmpty(const char* file) {
  Vyr::StrongRef<Vyr::GUIWidget> widget = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(file));
  if (!widget) widget = new Vyr::GUIWidget(LastPathName(file));
  return widget;
}

Vyr::StrongRef<Vyr::GUISpriteWidget> Sprite(Vyr::Object* root, const std::string& path) {
  return Vyr::AdoptRef(GetWidgetOrCreateSprite(root, path, false));
}

void Tint(Vyr::GUISpriteWidget* sprite, uint32_t argb) {
  if (sprite) sprite->SetColor(Vyr::Color(argb));
}

bool MouseOver(Vyr::GUIWidget* widget) {
  if (!widget) return false;
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  return Vyr::IsMouseInRect({at.x, at.y, at.x + size.x, at.y + size.y});
}

// Pad markers hang in the layout only while the pad is in use on the current floor.
void ShowMarker(Vyr::GUIWidget* layout, Vyr::GUIWidget* marker, bool shown) {
  if (!layout || !marker) return;
  const bool attached = marker->FirstParentLink() != nullptr;
  if (shown && !attached) layout->InsertObject(marker, Vyr::GUIWidget::WIDGETS, 1);
  if (!shown && attached) layout->RemoveObject(marker, Vyr::GUIWidget::WIDGETS);
}

// The floor's torment icons in the place the layout keeps for them ("torments"): a grid named "Torment
// Grid" of that place's position and size, cells of at most 32 units 2 apart, one icon per torment. A
// grid placed before is filled again.
constexpr float kTormentCell = 32, kTormentSpacing = 2;
void ShowFloorTorments(Vyr::GUIWidget* layout, const std::vector<Vyr::StrongRef<DskTormentInstance>>& torments,
                       DskCharacterInstanceBase* character) {
  if (!layout) return;
  auto* grid = Vyr::Cast<DskTormentGrid>(GUIUtils::FindByPath(layout, "Torment Grid"));
  if (!grid) {
    auto* place = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(layout, "torments"));
    if (!place || torments.empty()) return;
    Vyr::StrongRef<Vyr::GUIWidget> heldPlace(place);
    Vyr::StrongRef<DskTormentGrid> made(new DskTormentGrid("Torment Grid"));
    made->SetPosition(place->GetPosition());
    made->SetSize(place->GetSize());
    made->SetMaxCellSize(kTormentCell);
    made->SetSpacing(kTormentSpacing, kTormentSpacing);
    std::list<Vyr::Object*> parents;
    place->EnumParents(parents);
    auto* parent = parents.empty() ? nullptr : Vyr::Cast<Vyr::GUIWidget>(parents.front());
    if (!parent) return;
    parent->RemoveObject(place, Vyr::GUIWidget::WIDGETS);
    parent->InsertObject(made.Get(), Vyr::GUIWidget::WIDGETS, 1);
    grid = made.Get();
  }
  grid->RemoveAllWidgets();
  const int32_t tooltipMode = character ? character->gameVariant : 0;
  for (const auto& torment : torments) {
    if (!torment) continue;
    Vyr::StrongRef<DskTormentWidget> icon(new DskTormentWidget("Torment"));
    icon->SetTorment(torment.Get(), tooltipMode);
    grid->InsertObject(icon.Get(), DskTormentGrid::ITEMS, 1);
  }
}

// Beside a node's half: the drawer's tooltip margin.
constexpr float kTooltipGap = 10;

// Adds up the time the pointer stays over `half`; once it reaches the drawer's tooltip delay the
// path's tooltip opens beside it, to its left (side 6) or its right (side 4).
void UpdatePathTooltip(float& time, float dt, Vyr::GUIWidget* half, bool leftOfHalf, DskMonsterClass* monster,
                       DskLocationClass* location, const std::vector<Vyr::StrongRef<DskTormentInstance>>& torments,
                       DskCharacterInstanceBase* hero) {
  if (!half || !MouseOver(half)) {
    time = 0;
    return;
  }
  time += dt;
  if (time < Vyr::IGUIDrawer::GetCurrent()->GetTooltipDelay()) return;
  const Vyr::Point3D<float> at = half->GetAbsolutePosition();
  const Vyr::Point2D<float> size = half->GetSize();
  const float x = leftOfHalf ? at.x - kTooltipGap : at.x + size.x + kTooltipGap;
  std::vector<DskTormentInstance*> active;
  for (const auto& torment : torments) active.push_back(torment.Get());
  DskTooltips::ShowPathTooltip(static_cast<int>(x), static_cast<int>(at.y + size.y / 2), leftOfHalf ? 6 : 4, monster,
                               location, active, hero);
}

bool PadMode() {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().padMode;
}

// A button of the active pad pressed this frame; nothing while the root's input is blocked.
bool PadPressed(int button) {
  Vyr::Root* root = Vyr::Root::Instance();
  if (!root) return false;
  Vyr::VyrController* pad = root->GetInputState().activePad;
  return pad && pad->connected && pad->IsPressed(button);
}

bool LeftPressed() {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().IsKeyPressed(kLeftMouseButton);
}

// "Floor 3": the translated word and the number; a label the layout lacks stays untouched.
void ShowNumber(Vyr::GUITextWidget* label, int32_t number) {
  if (!label || number <= 0) return;
  label->SetLabel(Vyr::Root::Get()->GetStringTable().GetString("floor") + " " + std::to_string(number));
}

// A path's sprites, only when the classes exist.
void ShowPath(Vyr::GUISpriteWidget* monster, Vyr::GUISpriteWidget* marker, Vyr::GUISpriteWidget* location,
              DskMonsterClass* monsterClass, DskLocationClass* locationClass) {
  if (monsterClass && monster) monster->SetSpriteId(monsterClass->iconSprite);
  if (locationClass) {
    if (marker) marker->SetSpriteId(locationClass->iconSpriteId);
    if (location) location->SetSpriteId(locationClass->miniatureSpriteId);
  }
}

}  // namespace

// ---- regular node

VYR_CLASS(DskProgressBarRegularNode, Vyr::GUIWidget)

DskProgressBarRegularNode::DskProgressBarRegularNode(std::string name) : Vyr::GUIWidget(std::move(name)) {
  Build(DskProgressBarNodeFiles::kRegular);
}

DskProgressBarRegularNode::DskProgressBarRegularNode(bool withTorments, DskCharacterInstanceBase* character,
                                                     int32_t number)
    : Vyr::GUIWidget("Regular Node") {
  character_ = character;
  Build(withTorments ? DskProgressBarNodeFiles::kRegularEndless : DskProgressBarNodeFiles::kRegular);
  SetNumber(number);
}

DskProgressBarRegularNode::~DskProgressBarRegularNode() = default;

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

int DskProgressBarRegularNode::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &DskProgressBarPathClickedEvent && static_cast<Vyr::Event*>(event)->sender == this)
    NotifyObservers(event);
  return Vyr::GUIWidget::ProcessEvent(event);
}

void DskProgressBarRegularNode::ClickPath(Side side) {
  Vyr::Event event(&DskProgressBarPathClickedEvent, side, this);
  Vyr::StrongRef<DskProgressBarRegularNode> held(this);
  ProcessEvent(&event);
}

void DskProgressBarRegularNode::SetPath(Side side, DskMonsterClass* monster, DskLocationClass* location) {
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
  if (number <= 0) return;
  number_ = number;
  ShowNumber(floorNr_.Get(), number);
}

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
    if (left || PadPressed(Vyr::VyrController::BUTTON_RIGHT_SHOULDER)) {
      ClickPath(left ? LEFT : RIGHT);
      return 0;
    }
  }
  const bool clicked = LeftPressed();
  // In pad mode the pointer browses a read-only bar too; only a choosing bar's current floor takes a click.
  const bool active = isCurrent_ || PadMode();
  for (int side = 0; side < 2; ++side) {
    Half& half = halves_[side];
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
  if (showTooltips)
    for (int side = 0; side < 2; ++side)
      UpdatePathTooltip(tooltipTime_[side], static_cast<float>(dt), halves_[side].node.Get(), side == LEFT,
                        halves_[side].monsterClass.Get(), halves_[side].locationClass.Get(), torments_,
                        character_.GetAs<DskCharacterInstanceBase>());
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

void DskProgressBarRegularNode::SetTorments(std::vector<Vyr::StrongRef<DskTormentInstance>> torments) {
  torments_ = std::move(torments);
  ShowFloorTorments(layout_.Get(), torments_, character_.GetAs<DskCharacterInstanceBase>());
}

// ---- boss node

VYR_CLASS(DskProgressBarBossNode, Vyr::GUIWidget)

DskProgressBarBossNode::DskProgressBarBossNode(std::string name) : Vyr::GUIWidget(std::move(name)) {
  Build(false, false);
}

DskProgressBarBossNode::DskProgressBarBossNode(uint8_t variant, bool endless, int32_t number, bool withTorments)
    : Vyr::GUIWidget("Boss Node"), variant_(variant) {
  Build(endless, withTorments);
  SetNumber(number);
}

DskProgressBarBossNode::~DskProgressBarBossNode() = default;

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
  if (event->kind == &DskProgressBarBossClickedEvent && static_cast<Vyr::Event*>(event)->sender == this)
    NotifyObservers(event);
  return Vyr::GUIWidget::ProcessEvent(event);
}

void DskProgressBarBossNode::ClickBoss() {
  Vyr::Event event(&DskProgressBarBossClickedEvent, 0, this);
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
  if (variant_ == EARLY_A || variant_ == EARLY_B) {
    Tint(location_.Get(), colour);
    Tint(bossFrame_.Get(), colour);
  }
}

void DskProgressBarBossNode::SetNumber(int32_t number) {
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
  hasCurrentMarker_ = true;
}

int DskProgressBarBossNode::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskProgressBarBossNode> held(this);
  // As a regular node: only the current floor's boss takes a choice, and not on a read-only bar.
  const bool choosing = isCurrent_ && hasCurrentMarker_;
  if (choosing && PadPressed(Vyr::VyrController::BUTTON_LEFT_SHOULDER)) {
    ClickBoss();
    return 0;
  }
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
