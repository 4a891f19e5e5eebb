/*
 * Turns pile events of one hero into widget movements on the battle screen. ProcessCardEvent sorts
 * each event: some widgets move at once, others wait in a queue that Update empties one entry at a
 * time, and a move whose widget cannot be found is kept and tried again each frame. Events of
 * another component are posted to the screen again as forwarded moves, which a flow acts on only
 * when the component is its own. Screen, hand and component are held weakly, so they are looked up
 * afresh and checked for null before use.
 */
#include "game/screens/battle_gui/battle/battle_card_flow.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/scene/shared_random.h"
#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/fx/effect_manager.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/screens/battle_gui/cards/card_delayed_animation.h"
#include "game/screens/battle_gui/cards/card_destroy_animation.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_exhaust_animation.h"
#include "game/screens/battle_gui/cards/card_flight_animation.h"
#include "game/screens/battle_gui/cards/card_function_animation.h"
#include "game/screens/battle_gui/cards/card_hand.h"
#include "game/screens/battle_gui/cards/card_move_and_exhaust_animation.h"
#include "game/screens/battle_gui/cards/card_rotation_animation.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_animation.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_effect.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/presentation/common_effects_manager.h"
#include "game/rules/run/character_instance_companion.h"

namespace {

constexpr const char* kFlySound = "sound_emw\\item_fly.ogg";
constexpr const char* kLightAppear = "effects\\card_appear_light_fx.vyr";
constexpr const char* kDarkAppear = "effects\\card_appear_dark_fx.vyr";
constexpr int kPileCount = DskCharacterDungeonComponent::kPileCount;

// The intervals are the least time between two cards leaving the same queue. Each queue has its
// own timer, so different queues can release cards in the same frame.
constexpr float kDrawInterval = 0.15f;
constexpr float kReturnInterval = 0.3f;
constexpr float kNewCardInterval = 0.3f;
constexpr float kDeferredInterval = 0.25f;
constexpr float kDrawnZoom = 0.05f;
constexpr float kDrawnSmoothing = 0.1f;
constexpr float kDrawToDiscardZoom = 0.175f;
// Added to a flight's length, so the widget is destroyed just after it lands and not during its
// last frame.
constexpr float kDestroyMargin = 0.1f;
constexpr float kExhaustZoom = 0.7f;
constexpr float kScatterSpread = 80.0f;

// The number is unsigned, so one upper bound is enough: with six piles, 5 passes and 6 does not.
bool ValidPile(uint8_t pile) { return pile < kPileCount; }

void PlayFlySound() {
  EmwSoundOutput* out = EmwSoundOutput::Get();
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  if (!out || !sounds || !out->IsReady()) return;
  if (Vyr::Sound* sound = sounds->GetSound(kFlySound, true)) {
    out->Play(sound, 0.9f, 0.0f, false, 1.0f, 0, 0.0f, false, false, Vyr::SP_HIGH);
    // The manager keeps the sound cached; one only this lookup held would stop as it is released.
    if (sound->GetRefCount() > 1) sound->Release();
  }
}

// Callers pass events that live on their own stack, so an event is valid only until this call
// returns. Without a screen the event is dropped.
void Post(DskBattleGUI* screen, Vyr::VyrEvent* event) {
  if (screen) screen->ProcessEvent(event);
}

void PostPlayabilityChanged(DskBattleGUI* screen) {
  DskEventCardPlayabilityChanged changed(screen);
  Post(screen, &changed);
}

// A missing card or class counts as an attack, so effect lookups get a usable type.
int32_t CardType(DskCardInstance* card) {
  DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  return cls ? cls->type : static_cast<int32_t>(DskCardClass::TYPE_ATTACK);
}

Vyr::StrongRef<CardWidget> NewWidget(DskCardInstance* card) {
  return Vyr::StrongRef<CardWidget>(CreateCardWidget(card, nullptr));
}

void AddAnimation(CardWidget* widget, CardWidgetAnimation* animation) {
  // Holds the new animation through the insertion, which lets callers pass the result of a bare
  // `new`. A caller that still needs something from the animation should read it before this call.
  Vyr::StrongRef<CardWidgetAnimation> held(animation);
  widget->InsertObject(animation, CardWidget::ANIMATIONS, 1);
}

void ClearAnimations(CardWidget* widget) {
  // The list is taken first and every entry held, so removing one neither disturbs the walk nor
  // destroys an object still to be handled.
  std::vector<Vyr::Object*> animations;
  widget->EnumObjects(CardWidget::ANIMATIONS, animations);
  std::vector<Vyr::StrongRef<Vyr::Object>> held(animations.begin(), animations.end());
  for (Vyr::Object* animation : animations) widget->RemoveObject(animation, CardWidget::ANIMATIONS);
}

CardWidget* FindInHand(CardHand* hand, DskCardInstance* card) {
  if (!hand || !card) return nullptr;
  for (CardWidget* widget : hand->Cards())
    if (CardWidgetCardProp::GetCardInstance(widget) == card) return widget;
  return nullptr;
}

// Puts the widget at `index` among the hand's cards. The cards in front of it step out and back in
// past the hand's own bookkeeping, so they keep their place, highlight and drag.
void InsertChildAt(CardHand* hand, size_t index, CardWidget* widget) {
  // Needs index to be no greater than the number of cards. With a hand of A, B, C and index 2, A
  // and B step out, the widget goes in front of C, then B and A return in reverse order, giving A,
  // B, widget, C.
  const auto& cards = hand->Cards();
  std::vector<Vyr::StrongRef<CardWidget>> front(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(index));
  // The qualified call skips CardHand's own override; only the new widget goes through the hand's
  // InsertObject below.
  for (const auto& card : front) hand->CardSetWidget::RemoveObject(card.Get(), CardSetWidget::CARDS);
  hand->InsertObject(widget, CardSetWidget::CARDS, 0);
  for (auto it = front.rbegin(); it != front.rend(); ++it)
    hand->CardSetWidget::InsertObject(it->Get(), CardSetWidget::CARDS, 0, nullptr);
  // The layout is asked for once the order is complete, so no card is placed by a half-built row.
  hand->Layout(true);
}

}  // namespace

DskBattleGUICardAnimations::DskBattleGUICardAnimations(DskBattleGUI* screen, CardHand* hand,
                                                       DskCharacterDungeonComponent* component)
    : screen_(screen), hand_(hand), component_(component) {}

DskBattleGUICardAnimations::~DskBattleGUICardAnimations() = default;

// These return null once the object is gone, which can happen between two frames, so no result may
// be kept across frames.
DskBattleGUI* DskBattleGUICardAnimations::Screen() const { return screen_.GetAs<DskBattleGUI>(); }
CardHand* DskBattleGUICardAnimations::Hand() const { return hand_.GetAs<CardHand>(); }
DskCharacterDungeonComponent* DskBattleGUICardAnimations::Component() const {
  return component_.GetAs<DskCharacterDungeonComponent>();
}

// ---- events ----

int DskBattleGUICardAnimations::ProcessCardEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  // Pile numbers come from the battle and from peers: one past the six piles is no move at all.
  if (event->kind == &DskEventCardAdded::kKind) {
    // Comparing the address of kKind identifies the event's type, which is what makes the
    // static_cast valid.
    auto* added = static_cast<DskEventCardAdded*>(event);
    if (ValidPile(added->pile))
      OnCardAdded(Vyr::Cast<DskCharacterDungeonComponent>(added->sender), added->card, added->pile);
  } else if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    if (ValidPile(moved->from) && ValidPile(moved->to))
      OnCardMoved(Vyr::Cast<DskCharacterDungeonComponent>(moved->sender), moved->card, moved->from, moved->to);
  } else if (event->kind == &DskEventCardMoveForwarded::kKind) {
    auto* forwarded = static_cast<DskEventCardMoveForwarded*>(event);
    if (ValidPile(forwarded->from) && ValidPile(forwarded->to))
      OnForwardedCardMove(forwarded->component.GetAs<DskCharacterDungeonComponent>(),
                          forwarded->card.GetAs<DskCardInstance>(), forwarded->from, forwarded->to);
  }
  return 1;
}

void DskBattleGUICardAnimations::PostForwarded(DskCharacterDungeonComponent* component, DskCardInstance* card,
                                               uint8_t from, uint8_t to) {
  // The poster ignores its own event when it comes back, because it forwards only for a component
  // that is not its own. Forwarding therefore cannot loop.
  DskBattleGUI* screen = Screen();
  DskEventCardMoveForwarded forwarded(screen, component, card, from, to);
  Post(screen, &forwarded);
}

void DskBattleGUICardAnimations::OnCardAdded(DskCharacterDungeonComponent* component, DskCardInstance* card,
                                             uint8_t pile) {
  if (pile == PILE_VOID || !component || !card) return;
  // Only noted here. Update shows the additions one by one, and the weak reference lets the card
  // vanish while it waits.
  if (component == Component()) {
    newCards_.push_back({Vyr::WeakRef(card), pile});
    return;
  }
  // Of the other components, only those that sit under a companion have their new cards forwarded.
  if (component->FindParent(nullptr, DskCharacterInstanceCompanion::StaticClass(), false))
    PostForwarded(component, card, PILE_VOID, pile);
}

void DskBattleGUICardAnimations::OnCardMoved(DskCharacterDungeonComponent* component, DskCardInstance* card,
                                             uint8_t from, uint8_t to) {
  if (from == to || !component || !card) return;
  if (component != Component()) {
    PostForwarded(component, card, from, to);
    return;
  }
  if (from == PILE_HAND) {
    if (to == PILE_PLAYED)
      MoveCardWidgetFromHandToPlayGroup(card);
    else
      MoveCardWidget(card, from, to, false);
    return;
  }
  if (from == PILE_PLAYED) {
    // The way from the play group back to the hand is the exception: it reuses the widget already
    // on screen and waits in the return queue, where UpdateReturnQueue gives it a swoop.
    if (to != PILE_HAND) {
      MoveCardWidget(card, from, to, false);
      return;
    }
    CardWidget* widget = Screen() ? Screen()->FindAnimatedCard(card) : nullptr;
    if (!widget) widget = FindInHand(Hand(), card);
    if (widget) returnQueue_.emplace_back(widget);
    return;
  }
  if (to == PILE_HAND) {
    // A card coming from outside the hand and the play group gets a fresh widget. From the draw
    // pile it waits its turn in drawQueue_; from any other pile it joins the hand at once.
    Vyr::StrongRef<CardWidget> widget = NewWidget(card);
    if (from == PILE_DRAW)
      drawQueue_.push_back(widget);
    else
      AddToHand(Screen(), Hand(), Component(), widget.Get());
    return;
  }
  if (from == PILE_DRAW && to == PILE_DISCARD) {
    ShowDrawToDiscard(card);
    return;
  }
  // Cards in these piles have no widget to burn, so a copy burns at a scattered point. Cards
  // exhausted from the hand or the play group were handled above with their own widget.
  if (to == PILE_EXHAUST && (from == PILE_DRAW || from == PILE_DISCARD || from == PILE_VOID)) {
    float x = 0, y = 0;
    GetScatterPoint(from, x, y);
    ShowCardBurn(kExhaustZoom, card, x, y, 0);
  }
}

void DskBattleGUICardAnimations::OnForwardedCardMove(DskCharacterDungeonComponent* component, DskCardInstance* card,
                                                     uint8_t from, uint8_t to) {
  // The screen's event may concern any component; this test picks out the flow that shows it.
  if (!component || !card || component != Component()) return;
  if (from == PILE_VOID) {
    // Of the forwarded additions only those to the hand are shown; those to other piles pass
    // silently.
    if (to == PILE_HAND) newCards_.push_back({Vyr::WeakRef(card), PILE_HAND});
    return;
  }
  if (from == PILE_HAND && to == PILE_PLAYED) {
    MoveCardWidgetFromHandToPlayGroup(card);
    return;
  }
  if (from == PILE_HAND || from == PILE_PLAYED) MoveCardWidget(card, from, to, false);
  if (to == PILE_HAND) {
    Vyr::StrongRef<CardWidget> widget = NewWidget(card);
    if (from == PILE_DRAW)
      drawQueue_.push_back(widget);
    else
      AddToHand(Screen(), Hand(), Component(), widget.Get());
  }
  if (from == PILE_DRAW && to == PILE_DISCARD) ShowDrawToDiscard(card);
}

// ---- per frame ----

void DskBattleGUICardAnimations::Update(float dt) {
  // Pending moves come last, so they can find widgets that the queues have put on the screen or in
  // the hand in this same frame.
  UpdateDrawQueue(dt);
  UpdateReturnQueue(dt);
  UpdateNewCardQueue(dt);
  UpdateDeferredShow(dt);
  RetryPendingMoves();
}

void DskBattleGUICardAnimations::UpdateDrawQueue(float dt) {
  if (drawQueue_.empty()) return;
  drawTimer_ -= dt;
  // An emptied queue leaves its timer at 0, so the next first card goes out on the next Update.
  // Three cards queued together enter at about 0, 0.15 and 0.3 seconds, each rounded up to a
  // frame. The other queues work the same way with their own intervals.
  if (drawTimer_ > 0) return;
  Vyr::StrongRef<CardWidget> widget = drawQueue_.front();
  drawQueue_.erase(drawQueue_.begin());
  // Placed at the draw pile and shrunk before joining, so the card appears to grow out of the pile
  // on its way to the hand.
  widget->MoveTo(drawPileX_, drawPileY_, 0, kDrawnSmoothing);
  widget->ZoomTo(kDrawnZoom, 0);
  AddToHand(Screen(), Hand(), Component(), widget.Get());
  drawTimer_ = drawQueue_.empty() ? 0 : kDrawInterval;
  PostPlayabilityChanged(Screen());
}

void DskBattleGUICardAnimations::UpdateDeferredShow(float dt) {
  if (deferredShow_.empty()) return;
  deferredTimer_ -= dt;
  if (deferredTimer_ > 0) return;
  Vyr::StrongRef<CardWidget> widget = deferredShow_.front();
  deferredShow_.pop_front();
  PlayFlySound();
  // The widget got its flight, spin and destroy animations in ShowDrawToDiscard; here it only
  // joins the screen. Without a screen it is let go.
  if (DskBattleGUI* screen = Screen()) screen->InsertAnimatedCard(widget.Get(), DskBattleGUI::FLYING_CARDS, false);
  deferredTimer_ = deferredShow_.empty() ? 0 : kDeferredInterval;
}

void DskBattleGUICardAnimations::UpdateNewCardQueue(float dt) {
  if (newCards_.empty()) return;
  newCardTimer_ -= dt;
  if (newCardTimer_ > 0) return;
  // Copied, because pop_front destroys the entry.
  const NewCard entry = newCards_.front();
  newCards_.pop_front();
  ShowNewCard(entry.card.GetAs<DskCardInstance>(), entry.pile);
  newCardTimer_ = newCards_.empty() ? 0 : kNewCardInterval;
  DskBattleGUI* screen = Screen();
  // Posted for each entry taken, even when the card is gone by now or its pile has no show, so a
  // listener can count entries.
  DskEventNewCardShown shown(screen);
  Post(screen, &shown);
}

void DskBattleGUICardAnimations::UpdateReturnQueue(float dt) {
  if (returnQueue_.empty()) return;
  returnTimer_ -= dt;
  if (returnTimer_ > 0) return;
  Vyr::StrongRef<CardWidget> widget = returnQueue_.front();
  returnQueue_.erase(returnQueue_.begin());
  returnTimer_ = returnQueue_.empty() ? 0 : kReturnInterval;
  DskBattleGUI* screen = Screen();
  if (!screen) return;

  // Taken out first: a widget leaving the hand returns to screen space.
  widget->DetachFromParents();
  const Vyr::Point2D<float> start{widget->position.x, widget->position.y};
  // The swoop ends past the hand's far edge, three quarters along it. With a hand at (400, 800)
  // sized 800 by 200, that is (1000, 1500).
  const Vyr::Point2D<float> end{handX_ + 0.75f * handWidth_, handY_ + handHeight_ + 500.0f};
  screen->InsertAnimatedCard(widget.Get(), DskBattleGUI::PLAY_CARDS, false);

  Vyr::StrongRef<CardWidgetEffect> cast =
      DskCardEffects::CreateCastEffect(CardType(CardWidgetCardProp::GetCardInstance(widget.Get())));
  widget->InsertObject(cast.Get(), CardWidget::EFFECTS, 1);

  // The delay and the swoop add up to kBackInHand, 0.35 + 0.3 = 0.65, so the widget joins the hand
  // as the swoop ends. Change these values together.
  constexpr float kSwoopDelay = 0.35f, kSwoopSeconds = 0.3f, kBackInHand = 0.65f;
  auto* flight = new DskCardFlightAnimation(start.x, start.y, end.x, end.y, -900, -700);
  flight->SetDuration(kSwoopSeconds);
  flight->removeWhenFinished = true;
  AddAnimation(widget.Get(), new DskCardDelayedAnimation(kSwoopDelay, flight));
  auto* spin = new DskCardRotationAnimation("rotation");
  spin->from = 0;
  spin->to = 1;
  spin->SetDuration(kSwoopSeconds);
  AddAnimation(widget.Get(), new DskCardDelayedAnimation(kSwoopDelay, spin));

  // Captures weak references and not `this`, since the callback runs later and the flow may be
  // gone by then.
  auto backInHand = [screenRef = screen_, handRef = hand_, componentRef = component_,
                     castRef = Vyr::WeakRef(cast.Get())](CardWidget* card) {
    auto* owner = screenRef.GetAs<DskBattleGUI>();
    if (!owner) return;
    // Leaving the play group may drop the last other reference, and the widget is still needed for
    // the hand.
    Vyr::StrongRef<CardWidget> held(card);
    card->RotateTo(0, 0, 0);
    owner->RemoveObject(card, DskBattleGUI::PLAY_CARDS);
    AddToHand(owner, handRef.GetAs<CardHand>(), componentRef.GetAs<DskCharacterDungeonComponent>(), card);
    if (auto* effect = castRef.GetAs<CardWidgetEffect>()) {
      // Ended: it stops once its particles are gone.
      if (Vyr::EffectInstObj* instance = effect->GetInstance())
        instance->flags = static_cast<uint8_t>(instance->flags | Vyr::EffectInstanceBase::FLAG_STOPPED |
                                               Vyr::EffectInstanceBase::FLAG_RELEASE_WHEN_EMPTY);
      effect->DetachFromParents();
    }
    PostPlayabilityChanged(owner);
  };
  AddAnimation(widget.Get(), new DskCardFunctionAnimation(std::move(backInHand), kBackInHand));
}

void DskBattleGUICardAnimations::RetryPendingMoves() {
  // A card that no longer exists will never have a widget.
  std::erase_if(pendingMoves_, [](const PendingMove& move) { return !move.card.Get(); });
  // Works on a copy because the loop erases from pendingMoves_. A successful move also removes any
  // equal entries.
  const std::vector<PendingMove> moves = pendingMoves_;
  for (const PendingMove& move : moves) {
    auto* card = move.card.GetAs<DskCardInstance>();
    if (!card || !MoveCardWidget(card, move.from, move.to, true)) continue;
    std::erase_if(pendingMoves_, [&](const PendingMove& other) {
      return other.card.Get() == card && other.from == move.from && other.to == move.to;
    });
  }
}

// ---- moving widgets ----

CardWidget* DskBattleGUICardAnimations::FindQueuedWidget(DskCardInstance* card) const {
  for (const auto& widget : drawQueue_)
    if (CardWidgetCardProp::GetCardInstance(widget.Get()) == card) return widget.Get();
  return nullptr;
}

CardWidget* DskBattleGUICardAnimations::FindWidget(DskCardInstance* card) const {
  if (CardWidget* widget = FindInHand(Hand(), card)) return widget;
  DskBattleGUI* screen = Screen();
  return screen ? screen->FindAnimatedCard(card) : nullptr;
}

void DskBattleGUICardAnimations::FlushFromDrawQueue(CardWidget* widget) {
  // The caller's pointer may be owned by drawQueue_ alone, so it is held before the entries are
  // erased.
  Vyr::StrongRef<CardWidget> held(widget);
  if (CardHand* hand = Hand()) hand->InsertObject(widget, CardSetWidget::CARDS, 1);
  std::erase_if(drawQueue_, [widget](const Vyr::StrongRef<CardWidget>& queued) { return queued.Get() == widget; });
}

void DskBattleGUICardAnimations::MoveCardWidgetFromHandToPlayGroup(DskCardInstance* card) {
  if (CardWidget* queued = FindQueuedWidget(card)) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskBattleGUICardAnimations::MoveCardWidgetFromHandToPlayGroup -> Played queued widget??");
    // Once flushed the widget is in the hand, where FindWidget looks first.
    FlushFromDrawQueue(queued);
  }
  Vyr::StrongRef<CardWidget> widget(FindWidget(card));
  DskBattleGUI* screen = Screen();
  if (!widget || !screen) return;
  // The local strong reference keeps the widget alive while it has no parent.
  widget->DetachFromParents();
  screen->InsertAnimatedCard(widget.Get(), DskBattleGUI::PLAY_CARDS, false);
}

bool DskBattleGUICardAnimations::MoveCardWidget(DskCardInstance* card, uint8_t from, uint8_t to, bool retrying) {
  // A card can leave the hand pile while its widget still waits to enter the hand. Flushing it
  // first gives the move a widget to work with.
  if (CardWidget* queued = FindQueuedWidget(card)) FlushFromDrawQueue(queued);
  Vyr::StrongRef<CardWidget> widget(FindWidget(card));
  if (!widget) {
    // Stored on the first attempt only. A retry keeps its existing entry, and storing again would
    // add another one each frame.
    if (!retrying) pendingMoves_.push_back({Vyr::WeakRef(card), from, to});
    return false;
  }
  widget->DetachFromParents();
  // Animations from an earlier show must not outlive it: the return swoop's callback, for example,
  // would put a card that is already spent back into the hand.
  ClearAnimations(widget.Get());
  DskBattleGUI* screen = Screen();
  // Without a screen the move still counts as done, so it is not retried.
  if (!screen) return true;

  if (to == PILE_EXHAUST) {
    // A card from the hand moves before it burns, while one from the play group burns where it is.
    DskCardEffects::DisableGlow(widget.Get(), 0);
    Vyr::StrongRef<CardWidgetAnimBase> burn;
    if (from == PILE_HAND)
      burn = new DskCardMoveAndExhaustAnimation("move_exhaust");
    else
      burn = new DskCardExhaustAnimation("exhaust");
    AddAnimation(widget.Get(), burn.Get());
    screen->InsertAnimatedCard(widget.Get(), DskBattleGUI::PLAY_CARDS, false);
  } else if (to == PILE_DISCARD && (from == PILE_PLAYED || from == PILE_HAND)) {
    DskCardEffects::DisableGlow(widget.Get(), 0);
    // Read after the detaching, because only then is the position in screen space.
    const Vyr::Point2D<float> start{widget->position.x, widget->position.y};
    const Vyr::Point2D<float> end{discardPileX_, discardPileY_};
    float seconds = 0;
    if (from == PILE_PLAYED) {
      seconds = DskCardEffects::PlayCastFlight(widget.Get(), CardType(card), start, end);
    } else {
      seconds = DskCardEffects::PlayFlight(widget.Get(), start, end);
      PlayFlySound();
    }
    DskCardEffects::AddDestroyAnimation(widget.Get(), seconds + kDestroyMargin);
    screen->InsertAnimatedCard(widget.Get(), DskBattleGUI::FLYING_CARDS, false);
  }
  // For any other destination, such as hand to draw pile, nothing is inserted: the widget was
  // detached above and simply disappears.
  return true;
}

void DskBattleGUICardAnimations::AddToHand(DskBattleGUI* screen, CardHand* hand,
                                           DskCharacterDungeonComponent* component, CardWidget* widget) {
  if (!hand || !widget) return;
  Vyr::StrongRef<CardWidget> held(widget);
  DskCardInstance* card = CardWidgetCardProp::GetCardInstance(widget);
  // The place is the card's position in the hand pile. With a pile of A, B, C and A, C showing, B
  // gets index 1 and goes between them. If C arrives while A and B show, its index 2 is not below
  // 2, so it is appended. A card not found in the pile is appended too.
  size_t index = 0;
  bool found = false;
  if (component && card) {
    for (DskCardInstance* inHand : component->Pile(PILE_HAND)) {
      if (inHand == card) {
        found = true;
        break;
      }
      ++index;
    }
  }
  if (found && index < hand->Cards().size())
    InsertChildAt(hand, index, widget);
  else
    hand->InsertObject(widget, CardSetWidget::CARDS, 1);
  PlayFlySound();
  PostPlayabilityChanged(screen);
}

// ---- shows ----

void DskBattleGUICardAnimations::ShowNewCard(DskCardInstance* card, uint8_t pile) {
  // Only the hand, draw and discard piles have a point to fly to. This test also means
  // GetPilePoint below cannot fail.
  if (!card || pile > PILE_DISCARD) return;
  DskBattleGUI* screen = Screen();
  if (!screen) return;
  float startX = 0, startY = 0, endX = 0, endY = 0;
  GetScatterPoint(pile, startX, startY);
  GetPilePoint(pile, endX, endY);
  const bool status = CardType(card) == DskCardClass::TYPE_STATUS;

  Vyr::StrongRef<CardWidget> widget = NewWidget(card);
  const float seconds = DskCardEffects::PlayAppearFlight(widget.Get(), status ? kDarkAppear : kLightAppear,
                                                         {startX, startY}, {endX, endY});
  // For the hand the flying widget itself becomes the hand's card when the flight ends. For the
  // other piles it is only a show and is destroyed soon after landing.
  if (pile == PILE_HAND) {
    auto arrive = [screenRef = screen_, handRef = hand_, componentRef = component_](CardWidget* shown) {
      auto* owner = screenRef.GetAs<DskBattleGUI>();
      if (!owner) return;
      Vyr::StrongRef<CardWidget> held(shown);
      AddToHand(owner, handRef.GetAs<CardHand>(), componentRef.GetAs<DskCharacterDungeonComponent>(), shown);
      owner->RemoveObject(shown, DskBattleGUI::FLYING_CARDS);
    };
    AddAnimation(widget.Get(), new DskCardFunctionAnimation(std::move(arrive), seconds));
  } else {
    DskCardEffects::AddDestroyAnimation(widget.Get(), seconds + kDestroyMargin);
  }
  DskCommonEffectsManager::Spawn(status ? "add_status" : "add_card", screen->GetBattleBoard(), nullptr);
  screen->InsertAnimatedCard(widget.Get(), DskBattleGUI::FLYING_CARDS, false);
}

void DskBattleGUICardAnimations::ShowDrawToDiscard(DskCardInstance* card) {
  Vyr::StrongRef<CardWidget> widget = NewWidget(card);
  if (!widget) return;
  widget->ZoomTo(kDrawToDiscardZoom, 0);
  widget->MoveTo(drawPileX_, drawPileY_, 0, 0);
  auto* flight = new DskCardFlightAnimation(drawPileX_, drawPileY_, discardPileX_, discardPileY_, 400, 450);
  // The flight works out its own length. It is read here so that the spin and the destruction end
  // with it.
  const float seconds = flight->GetDuration();
  AddAnimation(widget.Get(), flight);
  auto* spin = new DskCardRotationAnimation("rotation");
  spin->from = 0;
  spin->to = 1;
  spin->SetDuration(seconds);
  AddAnimation(widget.Get(), spin);
  auto* destroy = new DskCardDestroyAnimation("destroy");
  destroy->SetDuration(seconds);
  AddAnimation(widget.Get(), destroy);
  // Queued and not inserted, so several cards discarded together leave the draw pile 0.25 seconds
  // apart.
  deferredShow_.push_back(widget);
}

void DskBattleGUICardAnimations::ShowCardBurn(float zoom, DskCardInstance* card, float x, float y, float z) {
  DskBattleGUI* screen = Screen();
  Vyr::StrongRef<CardWidget> widget = NewWidget(card);
  if (!widget || !screen) return;
  // The copy keeps the card's look of this moment and no longer follows the card.
  if (auto* binding = Vyr::Cast<CardWidgetCardProp>(
          widget->FindObject(nullptr, CardWidgetCardProp::StaticClass(), CardWidget::PROPERTIES))) {
    Vyr::StrongRef<CardWidgetCardProp> held(binding);
    // The last refresh has to come before the removal, since afterwards nothing updates the widget
    // from the card.
    binding->Refresh();
    binding->refreshInterval = -1.0f;
    binding->refreshCountdown = 0;
    widget->RemoveObject(binding, CardWidget::PROPERTIES);
  }
  widget->ZoomTo(zoom, 0.4f);
  // Set after ZoomTo, so the copy grows from nothing towards `zoom`.
  widget->zoom = 0;
  widget->MoveTo(x - 100.0f, y - 100.0f, z, 0);

  Vyr::EffectInstObj* instance =
      Vyr::EffectManager::Get()->CreateObjInstance(kLightAppear, "appear", {0, 0, 0}, false, false);
  // The flash scales with the card: at a zoom of 0.7 it is 1.85 * 0.7 = 1.295.
  if (instance) instance->scale = {1.85f * zoom, 1.85f * zoom};
  Vyr::StrongRef<CardWidgetEffect> appear(new CardWidgetEffect("appear", instance));
  appear->layer = 9;
  appear->applyCardTransforms = false;
  widget->InsertObject(appear.Get(), CardWidget::EFFECTS, 1);

  // The burn starts after 1.5 seconds and the widget is destroyed at 3, which leaves the burn 1.5
  // seconds to play.
  AddAnimation(widget.Get(), new DskCardDelayedAnimation(1.5f, new DskCardExhaustAnimation("exhaust")));
  auto* destroy = new DskCardDestroyAnimation("destroy");
  destroy->SetDuration(3.0f);
  AddAnimation(widget.Get(), destroy);
  screen->InsertAnimatedCard(widget.Get(), DskBattleGUI::FLYING_CARDS, true);
}

// ---- points ----

bool DskBattleGUICardAnimations::GetPilePoint(uint8_t pile, float& x, float& y) const {
  switch (pile) {
    case PILE_HAND:
      x = handX_ + handWidth_ / 2;
      y = handY_ + handHeight_ / 2;
      return true;
    case PILE_DRAW:
      x = drawPileX_;
      y = drawPileY_;
      return true;
    case PILE_DISCARD:
      x = discardPileX_;
      y = discardPileY_;
      return true;
    default:
      // x and y stay untouched here, so a caller must check the result or pass a known pile.
      return false;
  }
}

void DskBattleGUICardAnimations::GetScatterPoint(uint8_t pile, float& x, float& y) const {
  // Maps 0 to 1 onto -40 to 40, so 0.25 gives 0.25 * 80 - 40 = -20.
  const auto jitter = [](double r) { return static_cast<float>(r) * kScatterSpread - kScatterSpread / 2; };
  const float jx = jitter(EmwRandom::VisualUniform());
  const float jy = jitter(EmwRandom::VisualUniform());
  if (pile == PILE_DRAW) {
    // The two piles mirror each other, each offset pointing away from its pile by 300 across and
    // 240 up. A draw pile at (100, 900) gives points around (400, 660).
    x = drawPileX_ + 300.0f + jx;
    y = drawPileY_ - 240.0f + jy;
  } else if (pile == PILE_DISCARD) {
    x = discardPileX_ - 300.0f + jx;
    y = discardPileY_ - 240.0f + jy;
  } else {
    const Vyr::Point2D<float> screen = DskInformationBar::GetScreenSize();
    x = screen.x / 2 + jx;
    y = screen.y / 2 + jy;
  }
}

bool DskBattleGUICardAnimations::IsIdle() const {
  // Covers only cards still waiting in a queue. Widgets already flying and moves kept in
  // pendingMoves_ do not count.
  return drawQueue_.empty() && returnQueue_.empty() && newCards_.empty() && deferredShow_.empty();
}

void DskBattleGUICardAnimations::SetHandRect(float x, float y, float width, float height) {
  // The rectangle and the pile centres are read when a show is set up, so they should be set
  // before the first Update; until then every point is 0.
  handX_ = x;
  handY_ = y;
  handWidth_ = width;
  handHeight_ = height;
}

void DskBattleGUICardAnimations::SetPileCentres(float drawX, float drawY, float discardX, float discardY) {
  drawPileX_ = drawX;
  drawPileY_ = drawY;
  discardPileX_ = discardX;
  discardPileY_ = discardY;
}
