#include "game/screens/coop_screens/join_popups.h"

#include "engine/app/pad_emulator.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

const char DskJoinPopupCancelEvent = 0;
const char DskJoinPopupPlayAndSearchEvent = 0;
const char DskLobbyQuickplaySelectedEvent = 0;

namespace {

constexpr int kKeyEscape = 27;
constexpr int kPadCancel = 3, kPadSecond = 4;
// The two buttons side by side: each this far from the popup's centre.
constexpr float kButtonGap = 10.0f;

bool KeyPressed(int key) {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().IsKeyPressed(key);
}

void RebuildNavigationWhenEmpty(Vyr::GUIFrame& frame) {
  if (Vyr::PadNavigationList* navigation = frame.GetNavigation(); navigation && navigation->targets.empty())
    frame.RebuildPadNavigation(false);
}

// Every button below the widget, at any depth.
void CollectButtons(Vyr::GUIWidget* widget, std::vector<Vyr::GUIButton*>& buttons) {
  std::vector<Vyr::Object*> children;
  widget->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  for (Vyr::Object* child : children) {
    if (auto* button = Vyr::Cast<Vyr::GUIButton>(child)) buttons.push_back(button);
    if (auto* inner = Vyr::Cast<Vyr::GUIWidget>(child)) CollectButtons(inner, buttons);
  }
}

}  // namespace

VYR_CLASS(DskCharacterSelectJoinPopup, Vyr::GUIFrame)
VYR_CLASS(DskCharacterSelectCustomPopup, DskCharacterSelectJoinPopup)
VYR_CLASS(DskCharacterSelectQuickplayPopup, DskCharacterSelectJoinPopup)
VYR_CLASS(DskLobbyQuickplaySelector, Vyr::GUIWidget)

// ---- base

DskCharacterSelectJoinPopup::DskCharacterSelectJoinPopup(std::string name)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}, false) {}

DskCharacterSelectJoinPopup::~DskCharacterSelectJoinPopup() = default;

void DskCharacterSelectJoinPopup::Build(const char* frameFile, const char* cancelName, const char* secondName,
                                        const char* labelName) {
  DskGUIHelpers::ImportFrameFile(*this, frameFile);
  cancel_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, cancelName));
  cancel_->SetEventId(kCancelId);
  second_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, secondName));
  second_->SetEventId(kSecondId);
  // Shown only when the flow allows it; this popup keeps it meanwhile.
  second_->DetachFromParents();
  label_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, labelName));
}

void DskCharacterSelectJoinPopup::SetStatus(const std::string& textId, const std::optional<std::string>& parameter,
                                            bool plain) {
  if (!label_) return;
  label_->SetUseTable(plain);
  if (!parameter || plain) {
    label_->SetLabel(textId);
    return;
  }
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString(textId);
  label_->SetLabel(Vyr::FormatString(pattern, 1, std::string_view(*parameter)));
}

void DskCharacterSelectJoinPopup::SetButtonsEnabled(bool enabled) {
  if (cancel_) cancel_->SetEnabled(enabled);
  if (secondShown_ && second_) second_->SetEnabled(enabled);
}

void DskCharacterSelectJoinPopup::ShowSecondButton() {
  if (secondShown_ || !second_ || !cancel_) return;
  secondShown_ = true;
  InsertObject(second_.Get(), WIDGETS);
  second_->SetEnabled(cancel_->IsEnabled());
  const float centre = GetSize().x / 2;
  Vyr::Point3D<float> cancelAt = cancel_->GetPosition();
  cancelAt.x = centre + kButtonGap;
  cancel_->SetPosition(cancelAt);
  Vyr::Point3D<float> secondAt = second_->GetPosition();
  secondAt.x = centre - kButtonGap - second_->GetSize().x;
  second_->SetPosition(secondAt);
}

void DskCharacterSelectJoinPopup::SendToParents(const char& tag, Vyr::Object* sender) {
  Vyr::StrongRef<DskCharacterSelectJoinPopup> held(this);
  Vyr::Event event(&tag, 0, sender);
  SendEventToParents(&event);
}

int DskCharacterSelectJoinPopup::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    auto* activated = static_cast<Vyr::Event*>(event);
    if (activated->param == kCancelId) {
      SendToParents(DskJoinPopupCancelEvent, cancel_.Get());
      return 0;
    }
    if (activated->param == kSecondId && secondShown_) {
      SendToParents(DskJoinPopupPlayAndSearchEvent, second_.Get());
      return 0;
    }
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}

int DskCharacterSelectJoinPopup::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskCharacterSelectJoinPopup> held(this);
  RebuildNavigationWhenEmpty(*this);
  Vyr::GUIButton* cancel = cancel_.Get();
  Vyr::GUIButton* second = second_.Get();
  DskGamepadHelpers::UpdatePadLabel(cancel);
  if (secondShown_) DskGamepadHelpers::UpdatePadLabel(second);
  if (cancel && cancel->IsEnabled() && DskGamepadHelpers::PressWidgetOnKeys(cancel, {kPadCancel}))
    SendToParents(DskJoinPopupCancelEvent, cancel);
  else if (secondShown_ && second->IsEnabled() && DskGamepadHelpers::PressWidgetOnKeys(second, {kPadSecond}))
    SendToParents(DskJoinPopupPlayAndSearchEvent, second);
  else if (KeyPressed(kKeyEscape) && cancel && cancel->IsEnabled())
    SendToParents(DskJoinPopupCancelEvent, cancel);
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

// ---- custom game and join by id

DskCharacterSelectCustomPopup::DskCharacterSelectCustomPopup(std::string name)
    : DskCharacterSelectJoinPopup(std::move(name)) {
  Build(kFrameFile, "wnd_btn_cancel", "play_and_search", "lbl");
  if (Vyr::GUIButton* cancel = GetCancelButton()) {
    Vyr::Point3D<float> at = cancel->GetPosition();
    at.x = GetSize().x / 2 - cancel->GetSize().x / 2;
    cancel->SetPosition(at);
  }
}

// ---- lobby entry

DskLobbyQuickplaySelector::DskLobbyQuickplaySelector(std::string name) : Vyr::GUIWidget(std::move(name)) {}

void DskLobbyQuickplaySelector::SetLobby(const DskLobbyAdvancedSearch::Entry& entry) {
  std::vector<Vyr::Object*> old;
  EnumObjects(WIDGETS, old);
  for (Vyr::Object* child : old) RemoveObject(child, WIDGETS);
  Vyr::StrongRef<Vyr::GUIWidget> root = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kFile));
  if (root) SetSize(root->GetSize());
  float x = 0;
  int index = 1;
  for (const DskLobbyDescription::Character& hero : entry.characters) {
    Vyr::StrongRef<Vyr::GUIWidget> summary = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kCharacterFile));
    if (!summary) summary = new Vyr::GUIWidget("Character");
    // Each summary by its own name: the selector's widgets are found by name.
    summary->SetName("Character " + std::to_string(index++));
    Vyr::AdoptRef(GetWidgetOrCreateText(summary.Get(), "Floor"))->SetLabel(std::to_string(hero.floor));
    Vyr::AdoptRef(GetWidgetOrCreateText(summary.Get(), "Torment"))->SetLabel(std::to_string(hero.torment));
    Vyr::StrongRef<Vyr::GUITextWidget> name = Vyr::AdoptRef(GetWidgetOrCreateText(summary.Get(), "Class"));
    Vyr::StrongRef<Vyr::GUISpriteWidget> sprite =
        Vyr::AdoptRef(GetWidgetOrCreateSprite(summary.Get(), "Class Sprite"));
    if (DskCharacterClass* cls = DskCharacterManager::FindByName(hero.className)) {
      name->SetUseTable(false);
      name->SetLabel(Vyr::Root::Get()->GetStringTable().GetString(hero.className + "_disp_name"));
      sprite->SetTexture(cls->GetTexture());
      sprite->SetSpriteId(cls->classIconSpriteId);
    }
    Vyr::Point3D<float> at = summary->GetPosition();
    at.x = x;
    summary->SetPosition(at);
    x += kCharacterStep;
    InsertObject(summary.Get(), WIDGETS, 1);
  }
  // The entry's own widgets go last, so that they are drawn below the summaries.
  if (root) {
    std::vector<Vyr::Object*> children;
    root->EnumObjects(WIDGETS, children);
    for (Vyr::Object* child : children) {
      Vyr::StrongRef<Vyr::Object> held(child);
      root->RemoveObject(child, WIDGETS);
      InsertObject(child, WIDGETS, 1);
    }
  }
  entry_ = entry;
}

std::vector<Vyr::GUIWidget*> DskLobbyQuickplaySelector::GetCharacterWidgets() const {
  std::vector<Vyr::GUIWidget*> found;
  for (Vyr::GUIWidget* widget : const_cast<DskLobbyQuickplaySelector*>(this)->Widgets().Members())
    if (widget->FindObject("Class Sprite")) found.push_back(widget);
  return found;
}

void DskLobbyQuickplaySelector::SetEnabled(bool enabled) {
  std::vector<Vyr::GUIButton*> buttons;
  CollectButtons(this, buttons);
  for (Vyr::GUIButton* button : buttons) button->SetEnabled(enabled);
}

int DskLobbyQuickplaySelector::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    Vyr::StrongRef<DskLobbyQuickplaySelector> held(this);
    // The nearest enclosing quick-play popup hears the pick.
    for (Vyr::Object* up = this; up;) {
      const Vyr::ParentLink* link = up->FirstParentLink();
      up = link ? link->parent : nullptr;
      if (auto* popup = Vyr::Cast<DskCharacterSelectQuickplayPopup>(up)) {
        Vyr::Event selected(&DskLobbyQuickplaySelectedEvent, 0, this);
        popup->ProcessEvent(&selected);
        return 0;
      }
    }
    return 0;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

// ---- quick play with the lobby list

DskCharacterSelectQuickplayPopup::DskCharacterSelectQuickplayPopup(std::string name)
    : DskCharacterSelectJoinPopup(std::move(name)) {
  Build(kFrameFile, "Cancel", "Play", "Label");
  spinner_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Spinner"));
  list_ = Vyr::AdoptRef(GetWidgetOrCreateList(this, "List"));
}

DskCharacterSelectQuickplayPopup::~DskCharacterSelectQuickplayPopup() = default;

std::vector<DskLobbyQuickplaySelector*> DskCharacterSelectQuickplayPopup::GetSelectors() const {
  std::vector<DskLobbyQuickplaySelector*> selectors;
  if (!list_) return selectors;
  // In the list's order, top to bottom.
  for (Vyr::GUIWidget* widget : list_->Widgets().Members())
    if (auto* selector = Vyr::Cast<DskLobbyQuickplaySelector>(widget)) selectors.push_back(selector);
  return selectors;
}

void DskCharacterSelectQuickplayPopup::SetLobbies(const std::vector<DskLobbyAdvancedSearch::Entry>& entries) {
  if (!list_) return;
  std::vector<DskLobbyQuickplaySelector*> selectors = GetSelectors();
  for (size_t i = 0; i < entries.size(); ++i) {
    Vyr::StrongRef<DskLobbyQuickplaySelector> selector;
    if (i < selectors.size()) {
      selector = selectors[i];
    } else {
      selector = new DskLobbyQuickplaySelector("Selector");
      list_->InsertObject(selector.Get(), WIDGETS, 1);
    }
    selector->SetLobby(entries[i]);
    selector->SetEnabled(selectable_);
  }
  for (size_t i = entries.size(); i < selectors.size(); ++i) list_->RemoveObject(selectors[i], WIDGETS);
  list_->Arrange();
  if (Vyr::PadNavigationList* navigation = GetNavigation()) navigation->Clear();
  RebuildPadNavigation(false);
}

void DskCharacterSelectQuickplayPopup::SetSelectable(bool selectable) {
  if (selectable == selectable_) return;
  selectable_ = selectable;
  for (DskLobbyQuickplaySelector* selector : GetSelectors()) selector->SetEnabled(selectable);
}

int DskCharacterSelectQuickplayPopup::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &DskLobbyQuickplaySelectedEvent) {
    Vyr::StrongRef<DskCharacterSelectQuickplayPopup> held(this);
    // Each parent in turn, until one takes it.
    for (const Vyr::ParentLink* link = FirstParentLink(); link; link = link->next)
      if (link->parent && link->parent->ProcessEvent(event) == 0) return 0;
    return 0;
  }
  return DskCharacterSelectJoinPopup::ProcessEvent(event);
}

int DskCharacterSelectQuickplayPopup::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  spinnerTime_ += static_cast<float>(dt);
  if (auto* sprite = Vyr::Cast<Vyr::GUISpriteWidget>(spinner_.Get())) sprite->SetRotation(spinnerTime_);
  return DskCharacterSelectJoinPopup::UpdateWidget(dt, offset);
}
