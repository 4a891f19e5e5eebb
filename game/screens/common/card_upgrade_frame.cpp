/*
 * Shows a base card beside its candidate upgrades and reports the player's answer to observers as
 * an event. After construction SetCard or SetCardInstance chooses the candidates by mode, and Init
 * builds the layout, the cards and the slots. Each update turns mouse, number keys or controller
 * into Pick or Cancel. Pick either commits an upgrade or, in the view, steps forward or back along
 * a history of classes shared by all windows of this type. After a commit UpdateWidget holds the
 * window until the upgrade has played, and then lets it fade.
 */
#include "game/screens/common/card_upgrade_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/cards/card_destroy_animation.h"
#include "game/screens/battle_gui/cards/card_exhaust_animation.h"
#include "game/screens/battle_gui/cards/card_flight_animation.h"
#include "game/screens/battle_gui/cards/card_function_animation.h"
#include "game/screens/battle_gui/cards/card_background_effect.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/battle_gui/cards/battle_card_animations.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_set_input.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_effect.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/battle_gui/cards/card_set_input.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/battle_gui/widgets/tooltips.h"
#include "game/screens/common/card_y_rotation_animation.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/gui/gui_utils.h"

namespace {
constexpr int kLeftButton = 1, kEscape = 27;
constexpr int kPadPick = 2, kPadCancel = 3;
constexpr float kStickThreshold = 0.5f;
// The bend of the chosen card's flight onto the base card.
constexpr int32_t kFlightBendMin = -600, kFlightBendMax = -100;

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

// A uniform draw in [0, 1) of the presentation generator: a forge's upgrade must not move the run's draws.
float Unit() { return static_cast<float>(Vyr::VisualRandomEngine().Next()) * (1.0f / 4294967296.0f); }

// Plays the sound once after `delay`, while the sound output runs.
void PlaySound(const char* name, float volume, float pan, float pitch, float delay) {
  // Without an output, a sound manager or a ready output the call does nothing, so callers need no
  // check of their own.
  EmwSoundOutput* output = EmwSoundOutput::Get();
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  if (!output || !sounds || !output->IsReady()) return;
  // The manager keeps the sound loaded; the lookup's own reference goes.
  Vyr::StrongRef<Vyr::Sound> sound = Vyr::AdoptRef(sounds->GetSound(name, true));
  if (sound) output->Play(sound.Get(), volume, pan, false, pitch, 0, delay, false, false, Vyr::SP_MEDIUM);
}

void SetAlpha(Vyr::GUISpriteWidget* sprite, float share) {
  if (!sprite) return;
  // Clamped before the cast; a share of 0.5 gives alpha 127. The sprite's red, green and blue stay
  // as they are.
  const auto alpha = static_cast<uint32_t>(std::clamp(share * 255.0f, 0.0f, 255.0f));
  sprite->SetColor(Vyr::Color((sprite->GetColor().argb & 0x00FFFFFFu) | alpha << 24));
}
}  // namespace

void DskCardUpgradeFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("AppObjects", DskCardUpgradeFrame::APP_OBJECTS, Vyr::AppObject::StaticClass()));
}

VYR_CLASS(DskCardUpgradeFrame, Vyr::GUIFrame)

const char DskCardUpgradeChosenEventKind = 0;

// The address of the kind constant identifies the event, not its value; ProcessEvent compares
// kinds by address in the same way.
DskCardUpgradeChosenEvent::DskCardUpgradeChosenEvent(int32_t eventId, Vyr::Object* window)
    : Vyr::Event(&DskCardUpgradeChosenEventKind, eventId, window) {}

DskCardUpgradeChosenEvent::~DskCardUpgradeChosenEvent() = default;

DskCardUpgradeFrame::UpgradeSlot::UpgradeSlot() = default;

DskCardUpgradeFrame::UpgradeSlot::UpgradeSlot(const UpgradeSlot&) = default;
DskCardUpgradeFrame::UpgradeSlot& DskCardUpgradeFrame::UpgradeSlot::operator=(const UpgradeSlot&) = default;

DskCardUpgradeFrame::UpgradeSlot::~UpgradeSlot() = default;

DskCardUpgradeFrame::DskCardUpgradeFrame(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true) {
  // Growing the table forgets the groups it listed.
  Vyr::IDynGroup* widgets = GetGroup(WIDGETS);
  Vyr::IDynGroup* objects = GetGroup(OBJECTS);
  SetGroupCount(APP_OBJECTS + 1);
  SetGroup(WIDGETS, widgets);
  SetGroup(OBJECTS, objects);
  // The group holds its own reference to each card. A card that Pick has dropped from its slot can
  // therefore go on burning here.
  appObjects_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroup(APP_OBJECTS, &appObjects_);
}

// SetCard and Init both read the mode, so it has to be in place before a card is given.
DskCardUpgradeFrame::DskCardUpgradeFrame(Mode mode) : DskCardUpgradeFrame(std::string("Card upgrade")) {
  mode_ = mode;
}

// The base clears every group it lists: the card group must go from the table with this object.
DskCardUpgradeFrame::~DskCardUpgradeFrame() { RemoveAllGroups(true); }

// One trail for all windows, since each step through the view closes one window and the next is a
// new object. Going from A to B to C leaves A and B here, with B at the back as the next step
// back. The strong references keep the classes alive meanwhile.
std::deque<Vyr::StrongRef<DskCardClass>>& DskCardUpgradeFrame::History() {
  static std::deque<Vyr::StrongRef<DskCardClass>> history;
  return history;
}

// Any count but 2 or 3 gets the one-card layout, zero included.
const char* DskCardUpgradeFrame::LayoutFor(size_t slots) {
  switch (slots) {
    case 2: return "frames\\card_upgrade\\card_upgrade_wnd_2cards.proto_frm";
    case 3: return "frames\\card_upgrade\\card_upgrade_wnd_3cards.proto_frm";
    default: return "frames\\card_upgrade\\card_upgrade_wnd_1card.proto_frm";
  }
}

// Rarities above 2 share the effect of rarity 2.
const char* DskCardUpgradeFrame::UpgradeEffectFor(uint8_t rarity) { return kUpgradeEffects[std::min<uint8_t>(rarity, 2)]; }

void DskCardUpgradeFrame::SetCard(DskCardClass* card) {
  if (!card) {
    return Vyr::Fail<void>("DskCardUpgradeFrame::SetCard -> no card class");
  }
  std::vector<DskCardClass*> candidates;
  // The view takes all upgrades, locked ones too, and Init shows those as not selectable.
  // Otherwise only available and unlocked upgrades remain.
  if (mode_ == MODE_VIEW) {
    candidates = card->GetUpgrades();
  } else {
    candidates = card->GetAvailableUpgrades();
    std::erase_if(candidates, [](const DskCardClass* upgrade) { return !DskUnlocks::IsCardUnlocked(upgrade); });
  }
  Init(card, std::move(candidates));
}

void DskCardUpgradeFrame::SetCardInstance(DskCardInstance* card) {
  // Kept for Notify, which puts the instance into the event. A null card still goes on to SetCard,
  // which logs it and builds nothing.
  cardInstance_ = card;
  SetCard(card ? card->GetCardClass() : nullptr);
}

// Meant to run once for a window: slots are appended to slots_ and not cleared first.
void DskCardUpgradeFrame::Init(DskCardClass* card, std::vector<DskCardClass*> candidates) {
  baseClass_ = card;
  // The unlock rule holds here whatever list is passed in; one that came through SetCard has
  // already been filtered by it.
  if (mode_ == MODE_UPGRADE)
    std::erase_if(candidates, [](const DskCardClass* upgrade) { return !DskUnlocks::IsCardUnlocked(upgrade); });
  // A view of every upgrade may name a config without a live card; such a slot cannot be shown.
  std::erase(candidates, nullptr);
  const size_t n = candidates.size();
  // A wrong count is logged but does not stop the window: candidates beyond kMaxSlots are cut off
  // below.
  if (n < 1 || n > kMaxSlots)
    Vyr::Log(Vyr::LOG_ERROR, "DskCardUpgradeFrame::Init -> Wrong upgrades count (%d), expected from %d to %d",
             static_cast<int>(n), 1, static_cast<int>(kMaxSlots));
  // Without a candidate the one-card layout shows the base card and the way out only.
  candidates.resize(std::min(n, kMaxSlots));
  candidates_.assign(candidates.begin(), candidates.end());

  // The layout depends on the final number of candidates, so it is chosen after the cut. It must
  // be imported before the lookups below, which would otherwise create blank widgets in place of
  // the layout's own.
  if (Vyr::StrongRef<Vyr::File> layout(DskGUIHelpers::LoadFrameFile(LayoutFor(candidates_.size()))); layout) {
    ImportLayout(layout.Get());
  }
  cancelButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Bottom/Cancel"));
  // ProcessEvent recognises the button by this id and turns its activation into Cancel.
  cancelButton_->SetEventId(kCancelEventId);

  Vyr::StrongRef<Vyr::GUIWidget> baseAnchor = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "UpgradedAnchor"));
  baseCard_ = PlaceCard(card, baseAnchor.Get());
  // The base card can be picked: in view mode it leads back, or into its own upgrades.
  if (CardWidgetCommonProperties* flags = baseCard_ ? GetCommonProperties(baseCard_.Get()) : nullptr)
    flags->selectable = true;
  for (size_t i = 0; i < candidates_.size(); ++i) {
    const std::string slotName = "Upgrade" + std::to_string(i);
    Vyr::StrongRef<Vyr::GUIWidget> anchor = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, slotName + "/Anchor"));
    // A slot is added even when its card could not be made, so that slot i keeps matching
    // candidate i, the widget name and the number key. Code that uses slot.card has to check it
    // for null.
    UpgradeSlot slot;
    slot.card = PlaceCard(candidates_[i].Get(), anchor.Get());
    const bool unlocked = DskUnlocks::IsCardUnlocked(candidates_[i].Get());
    // A new card widget is not selectable: a candidate is, unless it is locked.
    if (CardWidgetCommonProperties* flags = slot.card ? GetCommonProperties(slot.card.Get()) : nullptr)
      flags->selectable = unlocked;
    if (slot.card && !unlocked) {
      CardWidgetCardProp::RebindWithFirstFlag(slot.card.Get());
      CardWidgetCardProp::RebindWithSecondFlag(slot.card.Get());
    }
    slot.hover = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, slotName + "/Hover"));
    // The halo starts invisible and the arrow at no size; UpdateHover brings up the one and
    // ApplyAppearScaling the other.
    SetAlpha(slot.hover.Get(), 0);
    slot.arrow = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, slotName + "/Arrow"));
    slot.arrow->SetSize({0, 0});
    slots_.push_back(std::move(slot));
  }
  if (mode_ == MODE_VIEW) {
    SetLabel("almanac_upgrade_frame");
    cancelButton_->SetLabel("almanac_close");
  }
  // PlaceCard leaves the cards at full size. Scaling them at once keeps a window that is still
  // appearing from showing them so for a frame.
  ApplyAppearScaling();
  DskGamepadHelpers::UpdatePadLabel(cancelButton_.Get());
}

CardWidget* DskCardUpgradeFrame::PlaceCard(DskCardClass* card, Vyr::GUIWidget* anchor) {
  Vyr::StrongRef<CardWidget> widget(CreateCardWidgetForClass(card));
  if (!widget) return nullptr;
  const float size = DskGUIHelpers::IsLargeTextInterface() ? kLargeCardSize : kCardSize;
  // One scale serves the whole window: the appear scaling multiplies it and the hover growth adds
  // to it.
  cardScale_ = widget->GetScaleForSize(size);
  widget->ZoomTo(cardScale_, 0);
  // Cards are kept in the window's own coordinates: an anchor at (700, 400) in a window at (300,
  // 200) gives (400, 200). RenderWidget adds the window's position back when it draws them.
  const Vyr::Point3D<float> at = anchor->GetAbsolutePosition() - GetPosition();
  widget->MoveTo(at.x, at.y, 0, 0);
  InsertObject(widget.Get(), APP_OBJECTS, 1);
  // The pointer outlives the local reference because the card group now holds the widget.
  return widget.Get();
}

void DskCardUpgradeFrame::SetCancelConfirmation(const std::string& textId) {
  confirmOnCancel_ = true;
  cancelText_ = textId;
}

std::vector<DskCardClass*> DskCardUpgradeFrame::GetCandidates() const {
  std::vector<DskCardClass*> shown;
  for (const auto& candidate : candidates_) shown.push_back(candidate.Get());
  return shown;
}

DskMessageBox* DskCardUpgradeFrame::GetMessageBox() const { return messageBox_.GetAs<DskMessageBox>(); }

CardWidget* DskCardUpgradeFrame::GetHoveredCard() const { return hoveredCard_.GetAs<CardWidget>(); }

DskCardClass* DskCardUpgradeFrame::ClassOf(CardWidget* card) {
  DskCardInstance* instance = DskGUIHelpers::GetCardOfWidget(card);
  return instance ? instance->GetCardClass() : nullptr;
}

// ---- picking

void DskCardUpgradeFrame::Pick(DskCardClass* card) {
  if (!card) return;
  if (card == baseClass_.Get()) {
    Pick(baseCard_.Get());
    return;
  }
  // Where two slots show the same class, the first one is picked.
  for (const UpgradeSlot& slot : slots_)
    if (slot.card && ClassOf(slot.card.Get()) == card) {
      Pick(slot.card.Get());
      return;
    }
}

void DskCardUpgradeFrame::Pick(CardWidget* card) {
  if (!card) return;
  const bool isBase = card == baseCard_.Get();
  const auto picked = std::find_if(slots_.begin(), slots_.end(), [card](const UpgradeSlot& slot) {
    return slot.card.Get() == card;
  });
  // A card that belongs to no slot, such as one already burning, is ignored.
  if (!isBase && picked == slots_.end()) return;
  // Observers told of the choice may let go of the window; this reference keeps it alive until the
  // method returns.
  Vyr::StrongRef<DskCardUpgradeFrame> held(this);
  DskCardClass* cls = ClassOf(card);
  if (mode_ == MODE_UPGRADE) {
    // A choice stands: the window is closing.
    if (isBase || upgradeChosen_ || !cls) return;
    // The other candidates burn away. Resetting the slot takes a card out of hover, focus and hit
    // tests, while the card group still updates and draws it.
    for (UpgradeSlot& slot : slots_) {
      if (slot.card.Get() == card || !slot.card) continue;
      auto* burn = new DskCardExhaustAnimation("exhaust");
      burn->rate = kBurnSpeed;
      slot.card->InsertObject(burn, CardWidget::ANIMATIONS, 1);
      auto* destroy = new DskCardDestroyAnimation("destroy");
      destroy->rate = kBurnSpeed;
      slot.card->InsertObject(destroy, CardWidget::ANIMATIONS, 1);
      slot.card.Reset();
    }
    PlayUpgrade(card);
    // Set before Finish, because an observer could call back into Pick while it is being notified;
    // the check above then refuses a second choice.
    upgradeChosen_ = true;
    Vyr::StrongRef<DskCardClass> chosen(cls);
    Finish(chosen.Get());
    // Finish empties the history, so the base class is pushed after it; pushed earlier, the entry
    // would be lost.
    History().push_back(Vyr::StrongRef<DskCardClass>(baseClass_.Get()));
    return;
  }
  std::deque<Vyr::StrongRef<DskCardClass>>& history = History();
  if (isBase && !history.empty()) {
    // One step back: the owner opens the upgrades of the class before this one.
    Vyr::StrongRef<DskCardClass> previous = history.back();
    Notify(previous.Get());
    history.pop_back();
    SwapBack(false);
    return;
  }
  CardWidgetCommonProperties* flags = GetCommonProperties(card);
  // A step forward needs a card that is selectable and has upgrades of its own to show. With an
  // empty history the base card arrives here as well and, if it passes, is itself reported as the
  // class to open.
  if (!cls || (flags && !flags->selectable) || cls->GetAvailableUpgrades().empty()) return;
  Notify(cls);
  history.push_back(Vyr::StrongRef<DskCardClass>(baseClass_.Get()));
  SwapBack(false);
}

void DskCardUpgradeFrame::PlayUpgrade(CardWidget* picked) {
  const Vyr::Point3D<float> from = picked->positionTarget;
  // Without a base card the flight ends where it began, and the turn and the impact still play.
  const Vyr::Point3D<float> to = baseCard_ ? baseCard_->positionTarget : from;
  auto* flight = new DskCardFlightAnimation(from.x, from.y, to.x, to.y, kFlightBendMin, kFlightBendMax,
                                            Vyr::VisualRandomEngine());
  flight->rate = kUpgradeSpeed;
  picked->InsertObject(flight, CardWidget::ANIMATIONS, 1);
  auto* turn = new DskCardYRotationAnimation("move anim");
  turn->start = 0;
  turn->end = 1;
  turn->rate = kUpgradeSpeed;
  picked->InsertObject(turn, CardWidget::ANIMATIONS, 1);
  // The rarity is read now and copied into the callback, which runs later and so does not depend
  // on this window still being there.
  const uint8_t rarity = baseClass_ ? baseClass_->rarity : 0;
  // The delay is the time in which a value moving at kUpgradeSpeed goes from 0 to 1, so the impact
  // comes as the flight and the turn end. A rate of 2 would give 0.5.
  auto* impact = new DskCardFunctionAnimation([rarity](CardWidget* card) { Impact(card, rarity); },
                                              1.0f / kUpgradeSpeed);
  picked->InsertObject(impact, CardWidget::ANIMATIONS, 1);
  for (float delay : kSwooshDelays) {
    // Volume runs from 0.6 to 1, pan from -0.2 to 0.2 and pitch from 0.5 to 1.5. A draw of 0.5 for
    // each gives 0.8, 0 and 1. The draws are made even when no sound can play.
    const float volume = 0.6f + 0.4f * Unit(), pan = -0.2f + 0.4f * Unit(), pitch = 0.5f + Unit();
    PlaySound(kSwooshSound, volume, pan, pitch, delay);
  }
}

void DskCardUpgradeFrame::Impact(CardWidget* picked, uint8_t rarity) {
  Vyr::EffectInstObj* effect =
      Vyr::EffectManager::Get()->CreateObjInstance(UpgradeEffectFor(rarity), "upgrade", {0, 0, 0}, false, false);
  // A missing effect skips just the scaling; the glow object is still added and the sounds still
  // play.
  if (effect) effect->scale = {kUpgradeEffectScale, kUpgradeEffectScale};
  Vyr::StrongRef<CardWidgetEffect> glow(new CardWidgetEffect("upgrade", effect));
  glow->applyCardTransforms = true;
  picked->InsertObject(glow.Get(), CardWidget::EFFECTS, 1);
  PlaySound(kImpactSound, 1.0f, 0.0f, 1.0f, 0.0f);
  PlaySound(kImpactLastSound, 1.0f, 0.0f, 1.0f, kImpactLastDelay);
}

void DskCardUpgradeFrame::Cancel() {
  // A null class is the answer that stands for no upgrade.
  if (!confirmOnCancel_) {
    Finish(nullptr);
    return;
  }
  // One box at a time.
  if (messageBox_.Get()) return;
  Vyr::StrongRef<DskMessageBox> box(new DskMessageBox("Message box"));
  box->SetLabel(kConfirmTitle);
  box->SetUseTable(true);
  box->SetDescription(cancelText_, true);
  box->GetAcceptButton()->SetLabel("wnd_btn_confirm");
  box->GetAcceptButton()->SetUseTable(true);
  box->GetCancelButton()->SetLabel("retire_cancel_label");
  box->GetCancelButton()->SetUseTable(true);
  box->SetButtons(true, true);
  // The window has to observe the box before it is shown, since the accepted and cancelled events
  // arrive through ProcessEvent. Remembering the box lets that method match the sender, and stops
  // mouse and controller picks while it is open.
  box->AddObserver(this);
  messageBox_ = box.Get();
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->AddOverlay(box.Get());
}

// The event lives on the stack, so an observer must copy what it needs and not keep the pointer.
void DskCardUpgradeFrame::Notify(DskCardClass* chosen) {
  DskCardUpgradeChosenEvent event(GetEventId(), this);
  event.cardInstance = cardInstance_.Get();
  // The instance's class goes first at the time of the call; baseClass_ serves when there is no
  // instance or it has no class.
  event.baseClass = cardInstance_ && cardInstance_->GetCardClass() ? cardInstance_->GetCardClass() : baseClass_.Get();
  event.chosenClass = chosen;
  NotifyObservers(&event);
}

void DskCardUpgradeFrame::Finish(DskCardClass* chosen) {
  Vyr::StrongRef<DskCardUpgradeFrame> held(this);
  // Cleared before observers are told, so a view opened in answer to the event starts with an
  // empty trail.
  History().clear();
  Notify(chosen);
  SwapBack(false);
}

int DskCardUpgradeFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  auto* e = static_cast<Vyr::Event*>(event);
  if (event->kind == &Vyr::GUIEventActivated && e->param == kCancelEventId) {
    Cancel();
    return 0;
  }
  if (event->kind == &DskMessageBoxAcceptedEvent) {
    // Only the box this window opened counts; an event from another box, or one without a sender,
    // changes nothing.
    if (e->sender && e->sender == messageBox_.Get()) {
      messageBox_ = nullptr;
      // If an upgrade was chosen while the box was open, the answer has already gone out and a
      // null one must not follow it.
      if (!upgradeChosen_) Finish(nullptr);
    }
    return 1;
  }
  if (event->kind == &DskMessageBoxCancelledEvent) {
    // A box being destroyed also reports cancelled, with no sender.
    if (e->sender && e->sender == messageBox_.Get()) {
      messageBox_ = nullptr;
      // The button that dismissed the box may still read as pressed. The delay keeps that press
      // from reaching Cancel, which would open the box again.
      if (CardSetInput::GamepadInUse()) padDelay_ = kPadDelay;
    }
    return 1;
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}

// ---- update

void DskCardUpgradeFrame::ApplyAppearScaling() {
  const int32_t state = GetState();
  if (state != APPEARING && state != DISAPPEARING) return;
  // The cube makes the cards start small and grow fastest at the end: progress 0.5 gives 0.125 of
  // the full scale. The same curve runs backwards while the window disappears.
  const float p = GetProgress(), k = p * p * p;
  if (baseCard_) baseCard_->ZoomTo(k * cardScale_, 0);
  for (UpgradeSlot& slot : slots_) {
    if (slot.card) slot.card->ZoomTo(k * cardScale_, 0);
    if (slot.arrow) slot.arrow->SetSize({kArrowScale * k, kArrowScale * k});
  }
}

void DskCardUpgradeFrame::UpdateHover(CardWidget* card, float& hoverTime, Vyr::GUISpriteWidget* halo, bool hovered,
                                      float dt) {
  if (!card) return;
  hoverTime = std::clamp(hoverTime + (hovered ? dt : -dt) * kHoverSpeed, 0.0f, 1.0f);
  // Growth is quick at first and shrinking is too: at a hover time of 0.5 the share is 0.875 on
  // the way in and 0.125 on the way out. Both curves give 0 at time 0 and 1 at time 1.
  const float f = hovered ? std::pow(hoverTime - 1.0f, 3.0f) + 1.0f : std::pow(hoverTime, 3.0f);
  card->ZoomTo(cardScale_ + kHoverGrowth * f, 0);
  SetAlpha(halo, f);
  if (auto* glow = Vyr::Cast<DskCardBackgroundEffect>(
          card->FindObject(DskCardEffects::kBlueGlowName, DskCardBackgroundEffect::StaticClass(), CardWidget::EFFECTS))) {
    // Equal ends pin the glow at this scale, so that it follows the hover share.
    glow->fromScale = glow->toScale = 1.0f + kHoverGlow * f;
    glow->progress = 1.0f;
  }
  // A card counts as hovered once its time is full. It clears the field only when the field names
  // this same card, so one that is shrinking cannot wipe out the claim of another.
  if (hoverTime >= 1.0f)
    hoveredCard_.Assign(card);
  else if (hoveredCard_.Get() == card)
    hoveredCard_.Assign(nullptr);
}

void DskCardUpgradeFrame::UpdateHovers(float dt, CardWidget* hovered) {
  // All cards are updated, not just the one under the pointer, so that a card just left shrinks
  // back. The base card has no halo, and SetAlpha accepts the null.
  UpdateHover(baseCard_.Get(), baseHoverTime_, nullptr, hovered && hovered == baseCard_.Get(), dt);
  for (UpgradeSlot& slot : slots_)
    UpdateHover(slot.card.Get(), slot.hoverTime, slot.hover.Get(), hovered && hovered == slot.card.Get(), dt);
}

CardWidget* DskCardUpgradeFrame::CardUnderPointer() {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const Vyr::Point3D<float> at = GetAbsolutePosition();
  // Brought into the window's coordinates, in which the cards stand: a cursor at (720, 430) over a
  // window at (300, 200) tests (420, 230). The base card is tested first and wins where cards
  // overlap.
  const float x = static_cast<float>(input.cursorX) - at.x, y = static_cast<float>(input.cursorY) - at.y;
  if (baseCard_ && baseCard_->HitTest(x, y)) return baseCard_.Get();
  for (const UpgradeSlot& slot : slots_)
    if (slot.card && slot.card->HitTest(x, y)) return slot.card.Get();
  return nullptr;
}

void DskCardUpgradeFrame::HandleMouse(float dt) {
  if (!FullyShown() || GetMessageBox()) return;
  Vyr::InputState& input = Input();
  // The base card answers the pointer always; the candidates only while no one took the mouse.
  CardWidget* hovered = CardUnderPointer();
  if (input.blocked && hovered != baseCard_.Get()) hovered = nullptr;
  UpdateHovers(dt, hovered);
  // Blocked input still lets the base card grow under the pointer, but a click counts only when
  // nothing has taken the input.
  if (hovered && !input.blocked && input.IsKeyPressed(kLeftButton)) Pick(hovered);
}

void DskCardUpgradeFrame::UpdatePadFocus() {
  const Vyr::VyrController* pad = Input().activePad;
  const float x = pad ? pad->leftStickX : 0, y = pad ? pad->leftStickY : 0;
  int32_t direction = STICK_CENTRED;
  // The longer axis decides and a tie goes to the horizontal: x = -0.6 with y = 0.6 reads as left.
  // A missing controller reads as centred.
  if (std::fabs(x) >= kStickThreshold || std::fabs(y) >= kStickThreshold)
    direction = std::fabs(y) > std::fabs(x) ? (y > 0 ? STICK_UP : STICK_DOWN) : (x < 0 ? STICK_LEFT : STICK_RIGHT);
  Vyr::RefObj* focused = padFocus_.Get();
  // The focus moves on a change of direction only, so a held stick makes one step and must be
  // released or turned for the next. With no focus the method goes on, to choose a first one.
  if (direction == lastStickDirection_ && focused) return;
  lastStickDirection_ = direction;
  const int n = static_cast<int>(slots_.size());
  // An index out of range or a slot without a card leaves the focus as it is.
  auto focusSlot = [&](int index) {
    if (index >= 0 && index < n && slots_[static_cast<size_t>(index)].card)
      padFocus_.Assign(slots_[static_cast<size_t>(index)].card.Get());
  };
  const auto current = std::find_if(slots_.begin(), slots_.end(), [focused](const UpgradeSlot& slot) {
    return focused && slot.card.Get() == focused;
  });
  if (focused && focused == baseCard_.Get()) {
    // Three slots give the middle one, index 1; two slots also give index 1, the second.
    if (direction == STICK_DOWN) focusSlot(n / 2);
  } else if (focused && focused == cancelButton_.Get()) {
    if (direction == STICK_UP) focusSlot(n / 2);
  } else if (focused && current != slots_.end()) {
    const int j = static_cast<int>(current - slots_.begin());
    // The ends hold: left from slot 0 gives max(0, 1) - 1 = 0, and right from slot 2 of three
    // stays at 2.
    if (direction == STICK_LEFT) focusSlot(std::max(j, 1) - 1);
    if (direction == STICK_RIGHT) focusSlot(std::min(j + 1, n - 1));
    if (direction == STICK_UP && baseCard_) padFocus_.Assign(baseCard_.Get());
    if (direction == STICK_DOWN) padFocus_.Assign(cancelButton_.Get());
  } else if (n > 0) {
    focusSlot(n / 2);
  } else {
    padFocus_.Assign(cancelButton_.Get());
  }
}

void DskCardUpgradeFrame::PlacePointerOnFocus() {
  Vyr::RefObj* focused = padFocus_.Get();
  if (!focused) return;
  Vyr::InputState& input = Input();
  if (auto* card = Vyr::Cast<CardWidget>(focused)) {
    const Vyr::Point3D<float> at = GetAbsolutePosition();
    // Moving the shared cursor onto the focus makes code that works from the pointer follow the
    // controller.
    input.cursorX = static_cast<int32_t>(at.x + card->positionTarget.x);
    input.cursorY = static_cast<int32_t>(at.y + card->positionTarget.y);
  } else if (auto* button = Vyr::Cast<Vyr::GUIWidget>(focused)) {
    const Vyr::Point3D<float> at = button->GetAbsolutePosition();
    // Half the size is added to reach the middle: a button at (500, 600) sized 200 by 40 puts the
    // cursor at (600, 620).
    input.cursorX = static_cast<int32_t>(at.x + button->GetSize().x / 2);
    input.cursorY = static_cast<int32_t>(at.y + button->GetSize().y / 2);
  }
}

// True only after Cancel was called; UpdateWidget then ends at once.
bool DskCardUpgradeFrame::HandlePadActions(float dt) {
  if (!FullyShown() || padDelay_ > 0 || GetMessageBox()) return false;
  auto* focusedCard = Vyr::Cast<CardWidget>(padFocus_.Get());
  UpdateHovers(dt, focusedCard);
  // The focused card counts as hovered at once, without waiting for its hover time to fill. This
  // has to follow UpdateHovers, which clears the field for a card still growing.
  if (focusedCard) hoveredCard_.Assign(focusedCard);
  Vyr::InputState& input = Input();
  const uint8_t blocked = input.blocked;
  // Earlier widgets may have taken the frame's input; the controller's buttons still count here.
  input.blocked = 0;
  const bool pick = input.activePad && input.activePad->IsPressed(kPadPick);
  const bool cancel = input.activePad && input.activePad->IsPressed(kPadCancel);
  // Put back so that widgets updated later still see the input as taken.
  input.blocked = blocked;
  bool picked = false;
  if (pick && GetHoveredCard()) {
    const bool wasChosen = upgradeChosen_;
    Pick(GetHoveredCard());
    // A pick that chose an upgrade or began to close the window has given its answer, so a cancel
    // pressed in the same update is dropped.
    picked = upgradeChosen_ != wasChosen || GetState() == DISAPPEARING;
  }
  if (cancel && !picked) {
    Cancel();
    padDelay_ = kPadDelay;
    return true;
  }
  return false;
}

void DskCardUpgradeFrame::ShowHoveredTooltip() {
  CardWidget* hovered = GetHoveredCard();
  if (!FullyShown() || GetMessageBox() || !hovered) return;
  DskCardClass* cls = ClassOf(hovered);
  // A locked card in the view shows no tooltip.
  if (!cls || !DskUnlocks::IsCardUnlocked(cls)) return;
  const CardRect bounds = hovered->GetBounds();
  const Vyr::Point3D<float> at = GetAbsolutePosition();
  // The bounds are in the window's coordinates and are moved to the screen's by adding its
  // absolute position.
  DskTooltips::ShowCardTooltip({}, {at.x + bounds.left, at.y + bounds.top, at.x + bounds.right, at.y + bounds.bottom},
                               cls);
}

int DskCardUpgradeFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Pick and Cancel below can lead observers to let go of the window while this method is still
  // running.
  Vyr::StrongRef<DskCardUpgradeFrame> held(this);
  const float step = static_cast<float>(dt);
  // Counts down until it is just below zero and then rests; above zero the controller's buttons
  // are ignored.
  if (padDelay_ >= 0) padDelay_ -= step;
  DskGamepadHelpers::UpdatePadLabel(cancelButton_.Get());
  if (padDelay_ < 0 && GetMessageBox() && DskGamepadHelpers::PressWidgetOnKeys(cancelButton_.Get(), {kPadCancel}))
    Cancel();
  // The cards' animations and their refresh from the bound instances.
  appObjects_.Update(dt);

  Vyr::InputState& input = Input();
  // The cards were already updated above, so the flight and the burning go on while this branch
  // skips all other input. Calling UpdateContents in place of the base update keeps the fade from
  // advancing during the hold.
  if (upgradeChosen_ && GetState() == DISAPPEARING && closingHold_ <= kClosingHold) {
    // The window stands while the upgrade plays, taking the input, and only then fades.
    closingHold_ += step;
    input.blocked = 1;
    return UpdateContents(dt, offset);
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    // Key 1 picks slot 0, key 2 slot 1 and so on; Pick ignores a slot whose card is gone.
    if (input.blocked || !input.IsKeyPressed('1' + static_cast<int>(i))) continue;
    Pick(slots_[i].card.Get());
    return UpdateContents(dt, offset);
  }
  // Drops the trail of viewed classes, so that a view opened later offers no step back into it.
  // This line neither closes the window nor sends an answer.
  if (!input.blocked && input.IsKeyPressed(kEscape)) History().clear();
  ApplyAppearScaling();
  ShowHoveredTooltip();
  if (CardSetInput::GamepadInUse()) {
    UpdatePadFocus();
    PlacePointerOnFocus();
    // Returning before the base update keeps the press that called Cancel from reaching the
    // frame's own handling in this update.
    if (HandlePadActions(step)) return 0;
  } else {
    // Without a controller the focus is forgotten, so the next use of one starts from the middle
    // slot again.
    padFocus_.Assign(nullptr);
    HandleMouse(step);
  }
  // A choice made in this update holds the window from its first frame.
  if (upgradeChosen_ && GetState() == DISAPPEARING && closingHold_ <= kClosingHold) return UpdateContents(dt, offset);
  // While the controller waits, its back button (which may have just dismissed the confirmation)
  // must not close the window without an answer either.
  if (padDelay_ > 0 && input.activePad) input.activePad->buttons[kPadCancel] &= ~Vyr::KEY_PRESSED;
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

int DskCardUpgradeFrame::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const int drawn = Vyr::GUIFrame::RenderWidget(dt, offset, param);
  const Vyr::Point3D<float> at = offset + GetPosition();
  // A copy with its own references, so that the loop holds even if drawing changes the group.
  const std::vector<Vyr::StrongRef<Vyr::AppObject>> cards(appObjects_.Members().begin(), appObjects_.Members().end());
  // Drawn from last to first: the base card was added first and so ends up on top, in line with
  // CardUnderPointer, which tests it first.
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    // Cards stand in window coordinates and need the window's position to be drawn; other objects
    // are drawn without it.
    if (auto* card = Vyr::Cast<CardWidget>(it->Get()))
      card->Render(dt, at.x, at.y);
    else
      (*it)->Render(dt);
  }
  return drawn;
}
