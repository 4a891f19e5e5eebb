/*
 * Holds up one card at a time and moves it by a progress between 0 (hidden below the set) and 1
 * (at rest). ShowCard inserts the card and starts the rise, UpdateWidget advances the progress and
 * turns it into height and zoom, and EndShow starts the exit. An ending card can pass from shown_
 * to leaving_, where it finishes while another rises. Both hold weak references; the set's card
 * group owns the cards.
 */
#include "game/screens/battle_gui/cards/card_showcase.h"

#include <algorithm>

#include "engine/anim/easing.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_exhaust_animation.h"
#include "game/screens/battle_gui/cards/card_function_animation.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_set_mouse_input.h"
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/battle_gui/cards/card_hand_gamepad_input.h"

namespace {

constexpr float kCardWidth = 111.0f;
constexpr float kTooltipDelay = 0.4f;
constexpr float kWidth = 340, kHeight = 300;
// The curves of a rising and of a sinking card.
constexpr int32_t kRiseEase = Vyr::EASE_CUBIC;
constexpr int32_t kSinkEase = 8 + Vyr::EASE_CUBIC;

}  // namespace

void CardShowcase::RegisterProperties(Vyr::CppClass* cls) {
  using S = CardShowcase;
  cls->AddGroupProperty(new Vyr::GroupProperty("Cards", S::CARDS, CardWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Input components", S::INPUT_COMPONENTS, CardSetInput::StaticClass()));
  Vyr::AddMemberField(cls, "Hidden vertical offset", &S::hiddenOffset);
  Vyr::AddMemberField(cls, "Highlighted scale", &S::highlightedScale);
}

namespace {

// The type of the card the widget shows; a widget bound to no card counts as an attack.
int32_t CardTypeOf(CardWidget* card) {
  DskCardInstance* instance = CardWidgetCardProp::GetCardInstance(card);
  DskCardClass* cls = instance ? instance->GetCardClass() : nullptr;
  return cls ? int32_t{cls->type} : int32_t{DskCardClass::TYPE_ATTACK};
}

bool HasCardAnimations(CardWidget* card) {
  return card->FindObject(nullptr, CardWidgetAnimation::StaticClass(), CardWidget::ANIMATIONS) != nullptr;
}

}  // namespace

// Not buildable from streams: the constructor adds the input components, which a stream would add
// a second time.
VYR_CLASS(CardShowcase, CardSetWidget)

CardShowcase::CardShowcase(std::string name) : CardSetWidget(std::move(name)) {
  SetSize({kWidth, kHeight});
  SetCardWidth(kCardWidth);
  draggable = false;
  Layout(false);
  // Each component goes to the front of the input group, so the gamepad runs before the mouse and
  // the pointer sets the highlight after the pad has cleared it.
  InsertObject(new CardSetMouseInput("mouse input"), INPUT_COMPONENTS, 0);
  auto* tooltips = new CardSetTooltipController("tooltip controller");
  tooltips->SetDelay(kTooltipDelay);
  InsertObject(tooltips, INPUT_COMPONENTS, 0);
  InsertObject(new CardHandGamepadInput("gamepad input"), INPUT_COMPONENTS, 0);
}

CardShowcase::~CardShowcase() {
  leaving_.clear();
  shown_ = LeavingCard{};
}

Vyr::VyrGroup CardShowcase::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags, Vyr::Object*) {
  return InsertObject(object, group, flags, CardInsertOptions{false});
}

Vyr::VyrGroup CardShowcase::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                         const CardInsertOptions& options) {
  return InsertCardInPlace(object, group, flags, options.animated, kSmoothing);
}

int CardShowcase::RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  return RemoveCardInPlace(object, group, flags);
}

// RemoveCardInPlace calls this before its closing Layout, which then finds no shown card and
// leaves the removed one where it is.
void CardShowcase::OnCardLeaving(CardWidget* card) {
  // A card that has left (an exhausted one detaches itself) is no longer shown or drawn here: its
  // position is in screen space now.
  if (shown_.card.Get() == card) shown_ = LeavingCard{};
  std::erase_if(leaving_, [card](const LeavingCard& entry) { return entry.card.Get() == card; });
}

// Measures with the target zoom, not the current one, so a card that is still growing already
// heads for its final place and its bottom edge ends at the margin. In a set 300 high, a face 400
// high at zoom 0.5 rests at 300 - 10 - 100 = 190.
float CardShowcase::GetRestingY(CardWidget* card) {
  CardRenderer* front = card->GetFrontRenderer().get();
  const float height = front ? front->GetCardSize().y : 0.0f;
  return GetSize().y - kBottomMargin - height * 0.5f * card->zoomTarget;
}

void CardShowcase::Layout(bool animated) {
  CardWidget* card = GetShownCard();
  if (!card) return;
  const float x = rightAligned ? GetSize().x - cardWidth_ * 0.5f : cardWidth_ * 0.5f;
  const float y = GetRestingY(card) + (1.0f - shown_.progress) * hiddenOffset;
  card->MoveTo(x, y, card->positionTarget.z, animated ? kSmoothing : 0);
}

float CardShowcase::EasedY(CardWidget* card, float progress) {
  return GetRestingY(card) + Vyr::Ease(shown_.showing ? kRiseEase : kSinkEase, 1.0f - progress) * hiddenOffset;
}

void CardShowcase::PlaceShownCard(float smoothing) {
  CardWidget* card = GetShownCard();
  if (!card) return;
  card->MoveTo(card->positionTarget.x, EasedY(card, shown_.progress), card->positionTarget.z, smoothing);
}

void CardShowcase::ShowCard(CardWidget* card) {
  // Showing the card that is already shown removes it first, which could drop its last reference;
  // this one carries it over to the insert.
  Vyr::StrongRef<CardWidget> keep(card);
  if (CardWidget* previous = GetShownCard()) RemoveObject(previous, Vyr::VYR_GROUP_MULTIPLE);
  shown_ = LeavingCard{};
  if (!card) return;
  InsertObject(card, Vyr::VYR_GROUP_DEFAULT);
  shown_.card = card;
  shown_.progress = 0;
  // The Layout inside InsertObject ran while shown_ was still empty and placed nothing, so the
  // card is put at its hidden place now, without easing.
  Layout(false);
  card->ZoomTo(GetCardScale(card), 0);
  shown_.showing = true;
}

void CardShowcase::StartRemovalAnimation(CardWidget* card, int32_t kind) {
  if (kind == END_PLAYED) {
    card->InsertObject(DskCardEffects::CreateCastEffect(CardTypeOf(card)).Get(), CardWidget::EFFECTS, 1);
    Vyr::StrongRef<CardWidgetAnimation> shrink(new DskCardFunctionAnimation(
        [](CardWidget* owner) { owner->ZoomTo(0, kShrinkSmoothing); }, kShrinkDelay));
    card->InsertObject(shrink.Get(), CardWidget::ANIMATIONS, 1);
    // An animation without an action that lasts 1 s. RemoveFinishedCards waits for the card's
    // animations, so this keeps a leaving card in the set beyond the shrink, which starts at 0.3 s
    // and takes 0.15 s.
    Vyr::StrongRef<CardWidgetAnimation> busy(new DskCardFunctionAnimation(nullptr, kPlayedSeconds));
    card->InsertObject(busy.Get(), CardWidget::ANIMATIONS, 1);
  } else if (kind == END_EXHAUSTED) {
    Vyr::StrongRef<CardWidgetAnimation> exhaust(new DskCardExhaustAnimation("exhaust"));
    card->InsertObject(exhaust.Get(), CardWidget::ANIMATIONS, 1);
  }
}

// END_RESHOW suits a card that stays in shown_, since UpdateWidget counts the re-show delay there
// and not for leaving cards. Without moveToLeaving a sunk card stays in the set, hidden, until it
// is replaced or removed.
void CardShowcase::EndShow(int32_t kind, bool moveToLeaving) {
  shown_.showing = false;
  shown_.endKind = kind;
  CardWidget* card = GetShownCard();
  if (card) StartRemovalAnimation(card, kind);
  if (!moveToLeaving) return;
  if (card) leaving_.push_back(shown_);
  shown_ = LeavingCard{};
}

void CardShowcase::RemoveFinishedCards() {
  // Collected first and removed after the sweep, because RemoveObject leads to OnCardLeaving,
  // which itself erases from leaving_ and would disturb the running erase_if.
  std::vector<Vyr::StrongRef<CardWidget>> finished;
  std::erase_if(leaving_, [&finished](const LeavingCard& entry) {
    CardWidget* card = entry.card.GetAs<CardWidget>();
    const bool done = entry.endKind == END_SINK ? entry.progress <= 0 : !card || !HasCardAnimations(card);
    if (done && card) finished.emplace_back(card);
    return done;
  });
  for (const Vyr::StrongRef<CardWidget>& card : finished) RemoveObject(card.Get(), Vyr::VYR_GROUP_MULTIPLE);
}

int CardShowcase::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<CardShowcase> hold(this);
  const int result = CardSetWidget::UpdateWidget(dt, offset);
  const float step = static_cast<float>(dt);

  // Read after the base update, in which a card may have detached itself.
  CardWidget* card = GetShownCard();
  if (card) {
    // A full rise takes 1/6 s and a full sink 1/3 s. With a step of 0.05 s a rising card goes 0.3,
    // 0.6, 0.9 and then 1.2, clamped to 1.
    shown_.progress += shown_.showing ? kRiseRate * step : -kSinkRate * step;
    shown_.progress = std::clamp(shown_.progress, 0.0f, 1.0f);
  } else {
    shown_.showing = false;
    shown_.progress = 0;
  }
  if (!shown_.showing && shown_.endKind == END_RESHOW) {
    // The delay also runs while the card is sinking: from full height, a delay of 1 s means 1/3 s
    // of sinking and about 2/3 s hidden. ShowCard resets it, so SetReshowDelay has to come after
    // ShowCard.
    shown_.delay -= step;
    if (shown_.delay <= 0) shown_.showing = true;
  }
  for (LeavingCard& entry : leaving_)
    if (entry.endKind == END_SINK) entry.progress = std::max(entry.progress - kSinkRate * step, 0.0f);

  if (card) {
    // The highlighted scale is a zoom of its own, not a factor on the card scale. The zoom is set
    // before PlaceShownCard, because the resting height depends on the zoom target.
    const bool hovered = shown_.showing && GetHighlightedCard() == card;
    card->ZoomTo(hovered ? highlightedScale : GetCardScale(card), kSmoothing);
  }
  PlaceShownCard(kSmoothing);
  for (const LeavingCard& entry : leaving_) {
    CardWidget* leavingCard = entry.card.GetAs<CardWidget>();
    // Played and exhausted cards are not moved or zoomed here, which leaves them to their own
    // animations.
    if (entry.endKind != END_SINK || !leavingCard) continue;
    leavingCard->MoveTo(leavingCard->positionTarget.x, EasedY(leavingCard, entry.progress),
                        leavingCard->positionTarget.z, 0);
  }
  RemoveFinishedCards();

  // The board under a hovered card must not react to the pointer.
  if (GetHighlightedCard()) Vyr::Root::Get()->GetInputState().blocked = 1;
  return result;
}

int CardShowcase::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int) {
  // Card positions are relative to the set, so its own position is added. A card inserted without
  // ShowCard is in neither shown_ nor leaving_ and is not drawn.
  const Vyr::Point3D<float> at = GetPosition();
  const float ox = offset.x + at.x, oy = offset.y + at.y;
  for (const LeavingCard& entry : leaving_)
    if (CardWidget* card = entry.card.GetAs<CardWidget>()) card->Render(dt, ox, oy);
  if (CardWidget* card = GetShownCard()) card->Render(dt, ox, oy);
  return 1;
}
