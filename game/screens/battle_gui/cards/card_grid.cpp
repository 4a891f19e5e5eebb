/*
 * Arranges cards in rows and draws them in a scrolled, clipped area. Inserting a card, changing
 * the dragged one or setting the spacing runs Layout, which gives the cards their target positions
 * and tells the parents when the content height changes. UpdateWidget steps the base, then sets
 * the zooms and ties the dragged card to the cursor. Cards in returning_ are on their way to their
 * slot and are drawn unclipped above the others until they arrive. Card positions leave out
 * scrollOffset_, which is added when drawing.
 */
#include "game/screens/battle_gui/cards/card_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_frame_rotation_animation.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/rules/content/card_instance.h"

// Layout gives the event this variable's address, not its value, so both variables can hold 0 and
// still be told apart.
const char CardGridEventContentHeight = 0;
const char CardGridEventCardChosen = 0;

void CardGrid::RegisterProperties(Vyr::CppClass* cls) {
  using G = CardGrid;
  cls->AddGroupProperty(new Vyr::GroupProperty("Cards", G::CARDS, CardWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Input components", G::INPUT_COMPONENTS, CardSetInput::StaticClass()));
  // Writes through the setter, so a change made by way of the property also rearranges the cards.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<G, float>(
      "Vertical Spacing", 0, [](G& g) { return g.GetVerticalSpacing(); },
      [](G& g, const float& v) { g.SetVerticalSpacing(v); }));
}

VYR_CLASS(CardGrid, CardSetWidget)
VYR_BUILDABLE_FROM_STREAMS(CardGrid)

CardGrid::CardGrid(std::string name) : CardSetWidget(std::move(name)) {}

CardGrid::~CardGrid() { returning_.clear(); }

void CardGrid::Layout(bool animated) {
  const auto& cards = Cards();
  if (cards.empty()) return;
  const Vyr::Point2D<float> card = GetMaxCardSize();
  const float x0 = (card.x + horizontalSpacing_) / 2;
  const float y0 = (card.y + verticalSpacing_) / 2;
  // The furthest centre at which a card still fits. Cards 100 wide with spacing 20 in a grid 400
  // wide give x0 = 60 and limit = 340: centres at 60, 180 and 300, and 420 wraps.
  const float limit = GetSize().x - x0;
  rowHeight_ = card.y;
  float x = x0, y = y0, lastY = y0;
  for (CardWidget* widget : cards) {
    widget->MoveTo(x, y, widget->positionTarget.z, animated ? kSmoothing : 0);
    lastY = y;
    x += card.x + horizontalSpacing_;
    // Tested after placing a card, so even a grid narrower than one card gets one per row.
    if (x > limit) {
      y += verticalSpacing_ + card.y;
      x = x0;
    }
  }
  // Uses lastY because y may already have moved on to a row without cards. With cards 150 high and
  // spacing 10, y0 is 80; two rows end at lastY = 240 and give 320.
  const float height = lastY + y0;
  if (std::fabs(height - contentHeight_) > std::numeric_limits<float>::epsilon()) {
    // Stored before the event goes out, so a handler that causes another Layout with the same
    // result does not set off a second event.
    contentHeight_ = height;
    Vyr::Event event(&CardGridEventContentHeight, kContentHeightEvent, this);
    SendEventToParents(&event);
  }
}

int32_t CardGrid::GetCardsPerLine() {
  const float pitch = GetMaxCardSize().x + horizontalSpacing_;
  // Negated so that NaN gives 1 too, as does the test on count below.
  if (!(pitch > 0)) return 1;
  const float count = std::floor(GetSize().x / pitch);
  if (!(count >= 1)) return 1;
  // Converting a float beyond the int32_t range is undefined, hence the cap.
  return count >= static_cast<float>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                           : static_cast<int32_t>(count);
}

void CardGrid::SetVerticalSpacing(float spacing) {
  verticalSpacing_ = spacing;
  Layout(true);
}

std::vector<CardWidget*> CardGrid::GetReturningCards() const {
  std::vector<CardWidget*> out;
  for (const Vyr::WeakRef& ref : returning_)
    if (auto* card = ref.GetAs<CardWidget>()) out.push_back(card);
  return out;
}

bool CardGrid::IsReturning(const CardWidget* card) const {
  return std::any_of(returning_.begin(), returning_.end(), [card](const Vyr::WeakRef& ref) { return ref.Get() == card; });
}

void CardGrid::AddReturning(CardWidget* card) {
  // Each card is listed once; a second entry would make DrawCards render it twice.
  if (card && !IsReturning(card)) returning_.emplace_back(card);
}

void CardGrid::UpdateZoom() {
  CardWidget* dragged = GetDraggedCard();
  CardWidget* highlighted = GetHighlightedCard();
  for (CardWidget* card : Cards()) {
    const float s = GetCardScale(card);
    // The first match wins. While a card is dragged, the others go to their plain scale, so
    // neither selection nor highlight shows.
    if (card == dragged)
      card->ZoomTo(s * kDraggedZoom, 0);
    else if (dragged)
      card->ZoomTo(s, kSmoothing);
    else if (IsSelected(card))
      card->ZoomTo(s * kSelectedZoom, 0);
    else if (card == highlighted)
      card->ZoomTo(s * kHighlightZoom, kSmoothing);
    else
      card->ZoomTo(s, kSmoothing);
  }
}

int CardGrid::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Keeps the grid alive to the end of the function, even if something set off by the base update
  // releases it.
  Vyr::StrongRef<CardGrid> hold(this);
  // Hit tests work in card coordinates.
  for (CardSetInput* input : InputComponents()) input->origin = {0, scrollOffset_};
  // A card is home when both axes are within kHomeDistance of the target; from then on it is drawn
  // clipped with the rest. Destroyed cards drop out here as well.
  std::erase_if(returning_, [](const Vyr::WeakRef& ref) {
    auto* card = ref.GetAs<CardWidget>();
    return !card || (std::fabs(card->position.x - card->positionTarget.x) <= kHomeDistance &&
                     std::fabs(card->position.y - card->positionTarget.y) <= kHomeDistance);
  });
  const int result = CardSetWidget::UpdateWidget(dt, offset);
  // Follows the base update, so a drag or highlight changed there shows in the same step.
  UpdateZoom();
  if (CardWidget* dragged = GetDraggedCard()) {
    const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    const Vyr::Point3D<float> at = GetPosition();
    // Turns the cursor into card coordinates. With the cursor at y = 500, offset 100, the grid at
    // 50 and scrollOffset_ -200, the card goes to 500 - (100 + 50 - 200) = 550.
    dragged->MoveTo(static_cast<float>(input.cursorX) - (offset.x + at.x),
                    static_cast<float>(input.cursorY) - (offset.y + at.y + scrollOffset_), dragged->positionTarget.z,
                    kSmoothing);
  }
  return result;
}

void CardGrid::DrawCards(Vyr::VyrTime dt, Vyr::Point3D<float> offset, const Vyr::ClipRect& clip) {
  const Vyr::GUIRect rect = GetRect(offset);
  const auto& cards = Cards();
  CardWidget* dragged = GetDraggedCard();
  {
    Vyr::ClipRectScope scope(&clip);
    const float top = rect.top + scrollOffset_;
    const float half = (rowHeight_ + verticalSpacing_) / 2;
    // Goes from last to first, so where cards overlap the earlier one lies on top.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
      CardWidget* card = *it;
      if (card == dragged || IsReturning(card)) continue;
      // Rows well outside the view are skipped; those half a row out may still show an edge.
      const float y = card->positionTarget.y + top;
      // Judged by the target, not the current position: a card still gliding counts as being in
      // the row it is heading for.
      if (y > rect.top - half && y <= rect.bottom + half) card->Render(dt, rect.left, top);
    }
  }
  // Cards on the move are drawn above the grid, unclipped.
  Vyr::ClipRectScope unclipped(nullptr);
  const std::vector<CardWidget*> returning = GetReturningCards();
  for (auto it = returning.rbegin(); it != returning.rend(); ++it)
    if (*it != dragged) (*it)->Render(dt, rect.left, rect.top + scrollOffset_);
  if (dragged) dragged->Render(dt, rect.left, rect.top + scrollOffset_);
}

int CardGrid::Render(Vyr::VyrTime dt, Vyr::Point3D<float> offset, const Vyr::ClipRect* clip) {
  if (!drawingEnabled) return 1;
  const Vyr::GUIRect rect = GetRect(offset);
  Vyr::ClipRect within{rect.left, rect.top, rect.right, rect.bottom};
  if (clip) {
    within.x1 = std::max(within.x1, clip->x1);
    within.y1 = std::max(within.y1, clip->y1);
    within.x2 = std::min(within.x2, clip->x2);
    within.y2 = std::min(within.y2, clip->y2);
  }
  DrawCards(dt, offset, within);
  return 1;
}

// The drawer's clip value carries no rectangle here; the clip in force narrows the grid's own.
int CardGrid::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int) { return Render(dt, offset, nullptr); }

CardWidget* CardGrid::SetDragged(CardWidget* card) {
  CardWidget* previous = GetDraggedCard();
  if (card == previous) return previous;
  // A grid that is not draggable refuses a new card, but null always ends the drag.
  if (draggable || !card) dragged_ = card;
  // The former card's target still follows the cursor; this sets it back to its slot.
  Layout(true);
  // Skipped when the new card was refused, as the previous one is then still being dragged.
  if (previous && previous != GetDraggedCard()) AddReturning(previous);
  return GetDraggedCard();
}

void CardGrid::ToggleSelection(CardWidget* card) {
  CardSetWidget::ToggleSelection(card);
  if (!card) return;
  DskCardInstance* instance = CardWidgetCardProp::GetCardInstance(card);
  CardGridCardChosenEvent chosen(this, card, instance ? instance->GetCardClass() : nullptr);
  // A parent may release the grid in response to the event.
  Vyr::StrongRef<Vyr::Object> keep(this);
  SendEventToParents(&chosen);
}

Vyr::VyrGroup CardGrid::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags, Vyr::Object*) {
  return InsertObject(object, group, flags, CardGridInsertOptions{});
}

Vyr::VyrGroup CardGrid::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                     const CardGridInsertOptions& options) {
  const Vyr::VyrGroup result = CardSetWidget::InsertObject(object, group, flags, nullptr);
  auto* card = Vyr::Cast<CardWidget>(object);
  // Objects that are not cards, and cards the base did not take, leave the layout as it is.
  if (!card || result == Vyr::VYR_GROUP_NONE) return result;
  TakeCardIntoSetSpace(card);
  Layout(options.animated);
  const float smoothing = options.animated ? kSmoothing : 0;
  // Coming from rotation 0 the card spins once on its way.
  card->RotateTo(1, 1, smoothing);
  card->ZoomTo(GetCardScale(card), smoothing);
  if (flipIn) {
    // Edge-on first; cards added in a row turn one after another.
    card->RotateTo(1, 0.75f, 0);
    auto* flip = new DskCardFrameRotationAnimation("rotation");
    flip->SetDuration(kFlipSeconds);
    flip->from = 0.75f;
    flip->to = 1.0f;
    // The wait grows with the number of cards in the grid, not with those added together: at ten
    // cards it is kFlipDelay + 10 * kFlipDelayPerCard.
    flip->startDelay = kFlipDelay + kFlipDelayPerCard * static_cast<float>(Cards().size());
    flip->removeWhenFinished = true;
    card->InsertObject(flip, CardWidget::ANIMATIONS, 1);
  }
  // Uses the list for a card that was never dragged, so it can fly in from outside without being
  // cut off at the grid's edge.
  if (!options.clipped) AddReturning(card);
  return result;
}

int CardGrid::RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  return RemoveCardInPlace(object, group, flags);
}

// UpdateWidget drops only cards that are home or destroyed, so without this a card taken out on
// its way would go on being rendered.
void CardGrid::OnCardLeaving(CardWidget* card) {
  // A card that has left is no longer drawn by the grid, not even on its way home.
  std::erase_if(returning_, [card](const Vyr::WeakRef& ref) { return ref.Get() == card; });
}
