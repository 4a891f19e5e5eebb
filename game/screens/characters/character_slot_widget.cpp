/*
 * Builds a slot's content from frame files and throws it away whenever the slot shows something
 * else. SetEmptyState and ShowBanner clear the slot first and then add their pieces, while
 * SetStatus only adds, so a status has to follow the banner it belongs to. Button presses and
 * banner clicks travel up through ProcessEvent with the slot as the sender, so the receiver can
 * tell which slot was meant. UpdateWidget spins the connecting icon and ends the rest that a press
 * began.
 */
#include "game/screens/characters/character_slot_widget.h"

#include <vector>

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/storage/root.h"
#include "game/rules/run/run_events.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/run/enter_location_event.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/characters/lobby_player_banner_widget.h"
#include "game/screens/torment_screens/endless_modifier_lobby_widget.h"
#include "launcher/gui/gui_utils.h"

void DskCharacterSlotWidget::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

namespace {

// Every button among the widget's children, at any depth.
void SetButtonsEnabled(Vyr::Object* root, bool enabled) {
  // Walks what lies below root; root itself is not switched even when it is a button, so callers
  // set that one on their own.
  std::vector<Vyr::Object*> children;
  root->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  for (Vyr::Object* child : children) {
    if (auto* button = Vyr::Cast<Vyr::GUIButton>(child)) button->SetEnabled(enabled);
    SetButtonsEnabled(child, enabled);
  }
}

// What a press disables: the button's enclosing button group, else the widget the button sits in.
Vyr::Object* ButtonGroupOf(Vyr::Object* sender) {
  // Asked at the press and again when the rest ends, so both calls reach the same buttons as long
  // as the pressed one keeps its place in the tree.
  if (Vyr::Object* group = sender->FindParent(nullptr, Vyr::GUIButton::StaticClass(), true)) return group;
  return sender->FindParent(nullptr, Vyr::GUIWidget::StaticClass(), false);
}

// Gives a text key, or null for a place that has no status plate.
const char* StatusTextOf(uint8_t place) {
  switch (place) {
    case DskEnterLocationEvent::DUNGEON: return "lobby_character_dungeon";
    case DskEnterLocationEvent::PRIZE_SELECT: return "lobby_choosing_rewards";
    case DskEnterLocationEvent::LOCATION_SCREEN: return "lobby_in_adventure";
    case DskEnterLocationEvent::CHARACTER_CHANGE: return "lobby_character_change";
    default: return nullptr;
  }
}

}  // namespace

VYR_CLASS(DskCharacterSlotWidget, Vyr::GUIWidget)

DskCharacterSlotWidget::DskCharacterSlotWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {
  SetSize({400, 700});
}

DskCharacterSlotWidget::~DskCharacterSlotWidget() = default;

// Each group is copied into a vector before its members are removed, so the removal does not
// disturb the loop. The slot index, the empty state and the running button rest are not reset
// here.
void DskCharacterSlotWidget::RemoveAllChildren() {
  std::vector<Vyr::Object*> children;
  EnumObjects(WIDGETS, children);
  for (Vyr::Object* child : children) RemoveObject(child, WIDGETS);
  children.clear();
  EnumObjects(OBJECTS, children);
  for (Vyr::Object* child : children) RemoveObject(child, OBJECTS);
  banner_.Reset();
  hero_.Reset();
  statusText_.clear();
  readyShown_ = false;
  changeButtons_ = nullptr;
  connectingIcon_ = nullptr;
}

// Returns null when the file gives no widget. The local reference ends with the call, so the
// returned pointer relies on the slot's own hold on the child.
Vyr::GUIWidget* DskCharacterSlotWidget::AddFile(const char* file) {
  Vyr::StrongRef<Vyr::GUIWidget> widget = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(file));
  if (!widget) return nullptr;
  InsertObject(widget.Get(), WIDGETS, 1);
  return widget.Get();
}

// States 0, 1 and 6 share the searching buttons, and acknowledging takes precedence over their
// texts: state 6 with acknowledging shows the acknowledging text, not the reconnecting one. State
// 1 without it has no text, state 2 gets the find buttons, and other values show the empty frame
// alone.
void DskCharacterSlotWidget::SetEmptyState(uint8_t state, bool acknowledging) {
  RemoveAllChildren();
  emptyState_ = state;
  AddFile(kEmptyFile);
  if (state == 0 || state == 1 || state == 6) {
    if (Vyr::GUIWidget* buttons = AddFile(kSearchingFile))
      connectingIcon_ = GUIUtils::FindByPath(buttons, "Connecting icon");
    if (acknowledging)
      AddFile(kAcknowledgingFile);
    else if (state == 6)
      AddFile(kReconnectingFile);
    else if (state == 0)
      AddFile(kWaitingFriendFile);
  } else if (state == 2) {
    AddFile(kFindFile);
  }
}

void DskCharacterSlotWidget::SetLocalCharacter(DskCharacterInstanceBase* hero, bool buttonsEnabled,
                                               bool endlessFlag) {
  if (!hero) {
    RemoveAllChildren();
    return;
  }
  // Has to come first, since ShowBanner clears the slot and would take the buttons and the ready
  // plate with it.
  ShowBanner(hero, !hero->GetLastStayedInPartyEvent(), endlessFlag);
  if (Vyr::GUIWidget* buttons = AddFile(kChangeCharacterFile)) {
    changeButtons_ = buttons;
    SetButtonsEnabled(buttons, buttonsEnabled);
    if (auto* change = Vyr::Cast<Vyr::GUIButton>(GUIUtils::FindByPath(buttons, "buttons/Change Btn"))) {
      DskCharacterLobbyComponent* lobby = DskCharacterLobbyComponent::Of(hero);
      const bool ready = lobby && lobby->IsReady();
      // Runs after SetButtonsEnabled, which would otherwise switch the change button of a ready
      // hero back on.
      change->SetEnabled(buttonsEnabled && !ready);
      if (ready) change->SetTooltipText(kChangeTooltip);
    }
  }
  SetStatus(hero, true);
}

Vyr::GUIWidget* DskCharacterSlotWidget::GetChangeButton() const {
  auto* buttons = changeButtons_.GetAs<Vyr::Object>();
  return buttons ? Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(buttons, "buttons/Change Btn")) : nullptr;
}

void DskCharacterSlotWidget::SetRemoteCharacter(DskCharacterInstanceBase* hero, bool endlessFlag) {
  ShowBanner(hero, false, endlessFlag);
}

// With a null hero the slot ends up bare, and the empty state still becomes -1.
void DskCharacterSlotWidget::ShowBanner(DskCharacterInstanceBase* hero, bool clickable, bool endlessFlag) {
  RemoveAllChildren();
  emptyState_ = -1;
  if (!hero) return;
  hero_ = hero;
  banner_ = new DskLobbyPlayerBannerWidget(DskLobbyPlayerBannerWidget::kInstanceName);
  banner_->SetCharacter(hero, clickable);
  banner_->GetEndlessArea()->SetModifier(endlessFlag);
  InsertObject(banner_.Get(), WIDGETS, 1);
}

// Ready wins over any location. Nothing is removed first, so a second call without a rebuild would
// stack another plate.
void DskCharacterSlotWidget::SetStatus(DskCharacterInstanceBase* hero, bool readyOnly) {
  if (!hero) return;
  DskCharacterLobbyComponent* lobby = DskCharacterLobbyComponent::Of(hero);
  if (lobby && lobby->IsReady()) {
    AddFile(kReadyFile);
    readyShown_ = true;
    return;
  }
  if (readyOnly) return;
  const std::optional<uint8_t> place = hero->GetLastEnteredLocation();
  const char* text = place ? StatusTextOf(*place) : nullptr;
  if (!text) return;
  // Kept before the plate is opened, so GetStatusText answers even when the plate's file gives no
  // widget.
  statusText_ = text;
  if (Vyr::GUIWidget* plate = AddFile(kAdventureFile))
    if (auto* label = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(plate, "Texts"))) label->SetLabel(text);
}

Vyr::VyrGroup DskCharacterSlotWidget::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                                   Vyr::Object* extra) {
  auto* widget = Vyr::Cast<Vyr::GUIWidget>(object);
  // On narrow screens the content is lowered as it goes in: 1280x1024 is 1.25 and drops by 70,
  // 1920x1200 is exactly 1.6 and drops too, 1920x1080 does not. A nested slot is left alone
  // because it lowers its own content. The drop is added at each insertion, so widgets should come
  // in newly made.
  const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
  if (widget && !Vyr::Cast<DskCharacterSlotWidget>(object) && screen.height > 0 &&
      static_cast<float>(screen.width) / static_cast<float>(screen.height) <= kNarrowAspect) {
    const Vyr::Point3D<float> at = widget->GetPosition();
    widget->SetPosition({at.x, at.y + kNarrowDrop, at.z});
  }
  return Vyr::GUIWidget::InsertObject(object, group, flags, extra);
}

int DskCharacterSlotWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &Vyr::GUIEventActivated) {
    auto* activation = static_cast<Vyr::Event*>(event);
    auto* sender = Vyr::Cast<Vyr::GUIWidget>(activation->sender);
    if (!sender) return 1;
    pressedButton_ = sender;
    buttonCooldown_ = kButtonCooldown;
    // The buttons go off before the event goes up, because the parents may rebuild this slot while
    // handling it.
    if (Vyr::Object* group = ButtonGroupOf(sender)) SetButtonsEnabled(group, false);
    if (auto* button = Vyr::Cast<Vyr::GUIButton>(sender)) button->SetEnabled(false);
    Vyr::Event forwarded(activation->kind, activation->param, this);
    return SendEventToParents(&forwarded);
  }
  if (event->kind == &DskBannerNodeClickedEvent || event->kind == &DskBannerEndlessClickedEvent) {
    Vyr::Event forwarded(event->kind, 0, this);
    SendEventToParents(&forwarded);
    return 0;
  }
  return 1;
}

int DskCharacterSlotWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  time_ += dt;
  if (auto* icon = Vyr::Cast<Vyr::GUISpriteWidget>(connectingIcon_.GetAs<Vyr::Object>())) icon->SetRotation(time_);
  // A weak reference: if a rebuild has destroyed the button, there is nothing left to switch back
  // on. With steps of 0.5 the rest runs 1.5, 1.0, 0.5, 0 and ends on the fourth update.
  if (auto* pressed = pressedButton_.GetAs<Vyr::Object>()) {
    buttonCooldown_ -= dt;
    if (buttonCooldown_ <= 0) {
      if (Vyr::Object* group = ButtonGroupOf(pressed)) SetButtonsEnabled(group, true);
      if (auto* button = Vyr::Cast<Vyr::GUIButton>(pressed)) button->SetEnabled(true);
      pressedButton_ = nullptr;
    }
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
