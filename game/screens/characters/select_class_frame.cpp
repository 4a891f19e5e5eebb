#include "game/screens/characters/select_class_frame.h"

#include <algorithm>

#include "engine/anim/easing.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/screens/common/character_widgets.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/localized_text.h"

const char DskClassSelectedEvent = 0;
const char DskShowClassDeckEvent = 0;

namespace {

using DskCharacterWidgets::SetAlpha;

void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

}  // namespace

void DskSelectClassFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", DskGUIFrame::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls (Above)", DskGUIFrame::ABOVE_PAPER, Vyr::GUIWidget::StaticClass()));
}

bool DskIsClassUnlocked(DskCharacterClass* cls) {
  if (!cls) return false;
  DuskvaneGame* game = DuskvaneGame::Instance();
  if (!game) return cls->IsUnlockedFromStart();
  DskClassUnlockRecord& progress = game->GetClassProgress(cls->GetName());
  if (progress.classUnlocked) return true;
  if (!cls->IsUnlockedFromStart() && !DskGUIHelpers::HasWonStandardRunToTheEnd()) return false;
  progress.classUnlocked = true;
  game->SetPendingSave(true);
  return true;
}

// ---- class button ----

VYR_IMPLEMENT_CLASS(DskCharacterClassButton, "DskCharacterClassButton", &Vyr::NamedFactoryOf<DskCharacterClassButton>,
                    &Vyr::DefaultFactoryOf<DskCharacterClassButton>, nullptr, &RegisterControls,
                    VYR_BASE(DskCharacterClassButton, Vyr::GUIWidget))

DskCharacterClassButton::DskCharacterClassButton(std::string name) : Vyr::GUIWidget(std::move(name)) {
  SetSize({DskSelectClassFrameGrid::kItemSize, DskSelectClassFrameGrid::kItemSize});
}

DskCharacterClassButton::~DskCharacterClassButton() = default;

void DskCharacterClassButton::SetCharacterClass(DskCharacterClass* cls) {
  if (!cls) return;
  locked_ = !DskIsClassUnlocked(cls);
  if (buttonFile_) RemoveObject(buttonFile_.Get());
  buttonFile_ = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(locked_ ? kLockedButtonFile : kButtonFile));
  if (!buttonFile_) buttonFile_ = new Vyr::GUIWidget("Button");
  if (locked_) {
    SetTooltipText(OrvLocalizedText("create_char_button_locked_ttip"));
  } else {
    buttonFile_->SetEventId(kFileEventId);
    SetTooltipText(OrvLocalizedText(cls->utfPrefix + "_disp_name"));
  }
  InsertObject(buttonFile_.Get(), WIDGETS);
  classIcon_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(buttonFile_.Get(), "Class Icon"));
  highlight_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(buttonFile_.Get(), "Highlight"));
  classIcon_->SetTexture(cls->GetTexture());
  classIcon_->SetSpriteId(cls->portraitSpriteId);
  SetAlpha(highlight_.Get(), selected_ ? 255 : 0);
  className_ = cls->GetName();
  SetTooltipPlacement(4);
  SetTooltipOffset({5, 0});
}

void DskCharacterClassButton::SetSelected(bool selected) {
  selected_ = selected;
  SetAlpha(highlight_.Get(), selected ? 255 : 0);
}

int DskCharacterClassButton::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::GUIEventActivated) return 1;
  auto* activated = static_cast<Vyr::Event*>(event);
  if (activated->param != kFileEventId) return 1;
  // A locked file never carries the id, so a locked class is never chosen.
  if (!locked_ && !selected_ && pointerInGrid) {
    Vyr::Event choice(&Vyr::GUIEventActivated, kEventId, this);
    SendEventToParents(&choice);
  }
  return 0;
}

void DskCharacterClassButton::StartAppear() {
  animState_ = APPEARING;
  animTime_ = 0;
  animSpeed_ = 1;
}

void DskCharacterClassButton::StartDisappear() {
  animState_ = DISAPPEARING;
  animTime_ = 0;
  animSpeed_ = kDisappearSpeed;
}

float DskCharacterClassButton::GetAnimScale() const {
  if (animState_ == IDLE) return 1;
  const float g = animState_ == APPEARING ? 2 * animTime_ : 1 - 2 * animTime_;
  return Vyr::Ease(easeType, std::clamp(g, 0.0f, 1.0f));
}

int DskCharacterClassButton::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  animTime_ += static_cast<float>(dt) * animSpeed_;
  if (animState_ == DISAPPEARING && animTime_ >= kAnimLength) {
    Vyr::StrongRef<DskCharacterClassButton> held(this);
    DetachFromParents();
    return 0;
  }
  if (animState_ == APPEARING && animTime_ >= kAnimLength) {
    animState_ = IDLE;
    animTime_ = 0;
  }
  hovered_ = IsMouseOver(offset) && Vyr::Root::Get()->GetInputState().padMode != 0;
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskCharacterClassButton::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const bool scaled = animState_ != IDLE;
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  if (scaled) {
    const Vyr::Point3D<float> at = offset + GetPosition();
    const float cx = at.x + GetSize().x / 2, cy = at.y + GetSize().y / 2;
    const float scale = GetAnimScale();
    DX8::Translate(cx, cy);
    DX8::Scale(scale, scale);
    DX8::Translate(-cx, -cy);
  }
  const bool padLook = hovered_ || (gamepadHighlighted_ && Vyr::Root::Get()->GetInputState().padMode != 0);
  if (padLook && buttonFile_)
    DskGamepadHelpers::DrawButtonOutline(buttonFile_.Get(), dt, offset + GetPosition(), param);
  const int result = Vyr::GUIWidget::RenderWidget(dt, offset, param);
  if (scaled) DX8::SetTransform(saved);
  return result;
}

// ---- grid ----

VYR_IMPLEMENT_CLASS(DskSelectClassFrameGrid, "DskSelectClassFrameGrid", &Vyr::NamedFactoryOf<DskSelectClassFrameGrid>,
                    &Vyr::DefaultFactoryOf<DskSelectClassFrameGrid>, nullptr, &RegisterControls,
                    VYR_BASE(DskSelectClassFrameGrid, DskScrollableWidgetGrid))

DskSelectClassFrameGrid::DskSelectClassFrameGrid(std::string name) : DskScrollableWidgetGrid(std::move(name)) {}

void DskSelectClassFrameGrid::Init() {
  DskScrollableWidgetGrid::Init();
  OrvWidgetGrid* grid = GetGrid();
  grid->SetHorizontalAlignment(1);
  grid->SetVerticalAlignment(0);
  grid->SetSpacing(kSpacing, kSpacing);
  grid->SetMinCellSize(kItemSize);
  grid->SetMaxCellSize(kItemSize);
}

void DskSelectClassFrameGrid::AddButton(DskCharacterClassButton* button) {
  InitWhenUnbound();
  GetGrid()->InsertObject(button, WIDGETS, 1);
  UpdateScrollbar();
}

std::vector<DskCharacterClassButton*> DskSelectClassFrameGrid::GetButtons() {
  std::vector<DskCharacterClassButton*> out;
  if (OrvWidgetGrid* grid = GetGrid())
    for (Vyr::GUIWidget* widget : grid->Widgets().Members())
      if (auto* button = Vyr::Cast<DskCharacterClassButton>(widget)) out.push_back(button);
  return out;
}

DskCharacterClassButton* DskSelectClassFrameGrid::GetSelectedButton() {
  for (DskCharacterClassButton* button : GetButtons())
    if (button->IsSelected()) return button;
  return nullptr;
}

int DskSelectClassFrameGrid::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::GUIEventActivated) return 1;
  auto* activated = static_cast<Vyr::Event*>(event);
  auto* sender = Vyr::Cast<DskCharacterClassButton>(static_cast<Vyr::Object*>(activated->sender));
  if (activated->param != DskCharacterClassButton::kEventId || !sender) return 1;
  for (DskCharacterClassButton* button : GetButtons()) button->SetSelected(button == sender);
  SendEventToParents(event);
  return 0;
}

DskCharacterClassButton* DskSelectClassFrameGrid::GetHighlightedButton() {
  for (DskCharacterClassButton* button : GetButtons())
    if (button->IsGamepadHighlighted()) return button;
  return nullptr;
}

void DskSelectClassFrameGrid::MoveClassHighlight(int delta) {
  DskCharacterWidgets::MoveSelection(
      GetButtons(), delta, [](DskCharacterClassButton* button) { return button->IsGamepadHighlighted(); },
      [](DskCharacterClassButton* button, bool on) { button->SetGamepadHighlighted(on); });
}

int32_t DskSelectClassFrameGrid::GetColumnCount() {
  OrvWidgetGrid* grid = GetGrid();
  return grid ? std::max(1, grid->GetGridDimensions().x) : 1;
}

int32_t DskSelectClassFrameGrid::GetRowCount() {
  OrvWidgetGrid* grid = GetGrid();
  return grid ? std::max(1, grid->GetGridDimensions().y) : 1;
}

void DskSelectClassFrameGrid::KeepPadFocusInView() {
  DskCharacterClassButton* selected = GetHighlightedButton();
  if (!selected) selected = GetSelectedButton();
  if (!selected) return;
  const float view = GetContentWidget()->GetSize().y;
  const float top = selected->GetPosition().y, height = selected->GetSize().y;
  float offset = GetGrid()->GetContentOffset().y;
  if (offset + top < 0)
    offset = -top;
  else if (view < offset + top + height)
    offset = view - top - height;
  ScrollTo(-offset);
}

int DskSelectClassFrameGrid::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  InitWhenUnbound();
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const Vyr::GUIRect rect = GetRect(offset);
  const bool inside = rect.Contains(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY));
  const bool padScrolls = IsScrollbarActive() && !IsScrollingLocked() && input.padMode != 0;
  if (padScrolls) KeepPadFocusInView();
  takesScroll_ = inside || padScrolls;
  for (DskCharacterClassButton* button : GetButtons()) button->pointerInGrid = inside;
  // Only a grid that scrolls hides what lies outside it: the buttons' looks reach past their cells.
  GetGrid()->SetClipContent(IsScrollbarActive());
  Vyr::StrongRef<DskSelectClassFrameGrid> held(this);
  const int result = DskScrollableWidgetGrid::UpdateWidget(dt, offset);
  // Widgets behind the grid do not react to the pointer over it.
  if (inside) input.blocked = 1;
  return result;
}

// ---- frame ----

void DskSelectClassFrame::MoveSelection(int step) {
  if (!grid_) return;
  DskCharacterWidgets::MoveSelection(
      grid_->GetButtons(), step, [](DskCharacterClassButton* button) { return button->IsSelected(); },
      [](DskCharacterClassButton* button, bool on) { button->SetSelected(on); });
}

VYR_CLASS(DskSelectClassFrame, DskGUIFrame)

DskSelectClassFrame::DskSelectClassFrame(std::string name) : DskGUIFrame(name) {
  DskCharacterManager* manager = DskCharacterManager::Instance();
  const size_t count = manager ? manager->GetCharacterClassCount() : 0;
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(count < 4 ? kFrameFile : kExtendedFrameFile)) {
    Vyr::StrongRef<Vyr::File> held(file);
    ImportLayout(file);
  }
  BindControls();
}

DskSelectClassFrame::~DskSelectClassFrame() = default;

void DskSelectClassFrame::BindControls() {
  fluff_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Fluff"));
  Vyr::StrongRef<Vyr::GUIWidget> stats = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Stats"));
  className_ = Vyr::AdoptRef(GetWidgetOrCreateText(stats.Get(), "Class Name"));
  hpValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(stats.Get(), "HP Value"));
  resourceValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(stats.Get(), "Resource Value"));
  BuildClassGrid();
  cardsButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Stats/Cards/Cards Button"));
  cardsButton_->SetEventId(kCardsEventId);
}

void DskSelectClassFrame::BuildClassGrid() {
  DskCharacterManager* manager = DskCharacterManager::Instance();
  if (!manager) return;
  std::vector<DskCharacterClass*> classes(manager->Classes().Members().begin(), manager->Classes().Members().end());
  const size_t n = classes.size();
  grid_ = new DskSelectClassFrameGrid("Scrollable grid");
  grid_->SetSize({450, n <= 3 ? 120.0f : 260.0f});
  grid_->SetPosition({n >= 7 ? 25.0f : 40.0f, 111, 0});
  std::stable_partition(classes.begin(), classes.end(),
                        [](DskCharacterClass* cls) { return cls && cls->IsUnlockedFromStart(); });
  bool first = true;
  for (DskCharacterClass* cls : classes) {
    if (!cls) continue;
    auto* button = new DskCharacterClassButton("Character Class Button");
    button->SetEventId(DskCharacterClassButton::kEventId);
    button->SetCharacterClass(cls);
    if (first) {
      button->SetSelected(true);
      ShowClassStats(cls);
      first = false;
    }
    grid_->AddButton(button);
  }
  if (OrvWidgetGrid* inner = grid_->GetGrid()) inner->SetMargins(0, 5);
  InsertObject(grid_.Get(), ABOVE_PAPER);
}

void DskSelectClassFrame::ShowClassStats(DskCharacterClass* cls) {
  hpValue_->SetLabel(std::to_string(cls->startHp));
  resourceValue_->SetLabel(std::to_string(cls->startGemstones));
  fluff_->SetLabel(OrvLocalizedText(cls->GetName() + "_desc_fluff"));
  className_->SetLabel(OrvLocalizedText(cls->GetName() + "_disp_name"));
}

int DskSelectClassFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskSelectClassFrame> held(this);
  const int result = DskGUIFrame::UpdateWidget(dt, offset);
  const int32_t state = GetState();
  const bool animating = state == APPEARING || state == DISAPPEARING;
  // No scrollbar while the buttons grow in or shrink out.
  if (grid_ && grid_->IsScrollingLocked() != animating) {
    grid_->SetScrollingLocked(animating);
    grid_->UpdateScrollbar();
  }
  if (grid_ && animating)
    for (DskCharacterClassButton* button : grid_->GetButtons()) {
      button->easeType = Vyr::EASE_CUBIC;
      if (state == APPEARING && button->GetAnimState() != DskCharacterClassButton::APPEARING) button->StartAppear();
      if (state == DISAPPEARING && button->GetAnimState() != DskCharacterClassButton::DISAPPEARING)
        button->StartDisappear();
    }
  return result;
}

DskCharacterClass* DskSelectClassFrame::GetSelectedClass() {
  DskCharacterClassButton* button = grid_ ? grid_->GetSelectedButton() : nullptr;
  if (!button) return nullptr;
  if (!DskCharacterManager::Instance()) {
    return Vyr::Fail("DskAvatarBar -> Couldn't find CharacterManager");
  }
  return DskCharacterManager::FindByName(button->GetClassName());
}

int DskSelectClassFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    auto* activated = static_cast<Vyr::Event*>(event);
    if (activated->param == DskCharacterClassButton::kEventId) {
      auto* button = Vyr::Cast<DskCharacterClassButton>(static_cast<Vyr::Object*>(activated->sender));
      if (!button) return 0;
      if (!DskCharacterManager::Instance()) {
        return Vyr::Fail("DskSelectClassFrame::ProcessEvent -> Couldn't find CharacterManager");
      }
      DskCharacterClass* cls = DskCharacterManager::FindByName(button->GetClassName());
      if (!cls) {
        return Vyr::Fail("DskSelectClassFrame::ProcessEvent -> Couldn't find character with class: %s",
                         button->GetClassName().c_str());
      }
      ShowClassStats(cls);
      DskClassSelected selected(cls, this);
      SendEventToParents(&selected);
      return 0;
    }
    if (activated->param == kCardsEventId && activated->sender == cardsButton_.Get()) {
      Vyr::Event show(&DskShowClassDeckEvent, 0, this);
      SendEventToParents(&show);
      return 0;
    }
  }
  return DskGUIFrame::ProcessEvent(event);
}
