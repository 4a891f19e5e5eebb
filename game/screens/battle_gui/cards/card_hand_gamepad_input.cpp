/*
 * Walks the focus along a set of cards with the stick, and picks up, drops or cancels a dragged
 * card with the buttons. Each update first ends a drag if the input device has changed, then
 * handles buttons, and navigates only when no card is being dragged. Whenever the focus is taken
 * away, lastCard keeps it so that Navigate can restore it.
 */
#include "game/screens/battle_gui/cards/card_hand_gamepad_input.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"

namespace {

// Callers run this before SetDragged(nullptr). In a CardHand it clears the drag without the drop
// callback; in the opposite order, a card held outside the hand would be dropped instead.
void CancelDragOf(CardSetWidget& set) {
  if (auto* control = Vyr::Cast<ICardSetDragControl>(&set)) control->CancelDrag();
}

}  // namespace

VYR_CLASS(CardHandGamepadInput, CardSetInput)
VYR_BUILDABLE_FROM_STREAMS(CardHandGamepadInput)

void CardHandGamepadInput::DropFocus(CardSetWidget& set) {
  // Runs every frame while the focus is away, so an empty highlight must not overwrite the
  // remembered card.
  if (CardWidget* focused = set.GetHighlightedCard()) lastCard = focused;
  set.SetHighlighted(nullptr);
}

int CardHandGamepadInput::Update(Vyr::VyrTime) {
  CardSetWidget* set = GetCardSet();
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  Vyr::VyrController* pad = input.activePad;
  if (!set || !pad) return 1;
  Vyr::StrongRef<CardSetWidget> hold(set);

  const bool gamepad = GamepadInUse();
  if (gamepad != lastGamepad && set->GetDraggedCard()) {
    CancelDragOf(*set);
    set->SetDragged(nullptr);
  }
  lastGamepad = gamepad;

  const float cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
  const Vyr::GUIRect box{cx - kPointerBoxWidth / 2, cy - kPointerBoxHeight / 2, cx + kPointerBoxWidth / 2,
                         cy + kPointerBoxHeight / 2};
  // A drag lifts the box condition, since the pointer has to leave the hand to drop a card
  // elsewhere.
  if (gamepad && (set->GetDraggedCard() || Vyr::IsMouseInRect(box))) {
    HandleButtons(*set, *pad);
    // Asked again because the buttons may just have picked a card up or put it down.
    if (set->GetDraggedCard()) {
      DropFocus(*set);
      return 1;
    }
    Navigate(*set, *pad);
    return 1;
  }
  DropFocus(*set);
  stickHeld = false;
  return 1;
}

void CardHandGamepadInput::HandleButtons(CardSetWidget& set, Vyr::VyrController& pad) {
  if (set.GetDraggedCard()) {
    if (pad.IsPressed(Vyr::VyrController::BUTTON_B)) {
      CancelDragOf(set);
      set.SetDragged(nullptr);
    } else if (pad.IsPressed(Vyr::VyrController::BUTTON_A)) {
      set.SetDragged(nullptr);
      // A dropped card is forgotten, while a cancelled one stays in lastCard and can regain the
      // focus.
      lastCard.Assign(nullptr);
    }
    return;
  }
  CardWidget* focused = set.GetHighlightedCard();
  CardWidgetCommonProperties* flags = GetCommonProperties(focused);
  if (flags && flags->draggable && pad.IsPressed(Vyr::VyrController::BUTTON_A)) set.SetDragged(focused);
}

void CardHandGamepadInput::Navigate(CardSetWidget& set, Vyr::VyrController& pad) {
  // Sorted as a copy, as the set's order differs from the screen's: a CardHand has its first card
  // rightmost, so three cards 0, 1, 2 are walked as 2, 1, 0.
  std::vector<CardWidget*> cards;
  for (CardWidget* card : set.Cards()) {
    CardWidgetCommonProperties* flags = GetCommonProperties(card);
    if (flags && flags->highlightable) cards.push_back(card);
  }
  // Left to right by where the layout puts them.
  std::stable_sort(cards.begin(), cards.end(),
                   [](CardWidget* a, CardWidget* b) { return a->positionTarget.x < b->positionTarget.x; });
  if (cards.empty()) {
    lastCard.Assign(nullptr);
    set.SetHighlighted(nullptr);
    return;
  }
  CardWidget* last = lastCard.GetAs<CardWidget>();
  const float x = pad.leftStickX, y = -pad.leftStickY;  // y grows downwards on screen
  if (std::fabs(x) < kStickThreshold && std::fabs(y) < kStickThreshold) {
    stickHeld = false;
    if (!set.GetHighlightedCard()) set.SetHighlighted(last ? last : cards.back());
    return;
  }
  enum { LEFT, RIGHT, UP, DOWN } direction;
  if (std::fabs(x) < std::fabs(y))
    direction = y >= 0 ? DOWN : UP;
  else
    direction = x >= 0 ? RIGHT : LEFT;
  // One tilt makes one step, with no repeat until the stick has been centred.
  if (stickHeld) return;
  stickHeld = true;

  if (CardWidget* focused = set.GetHighlightedCard()) {
    if (direction != LEFT && direction != RIGHT) return;
    lastCard = focused;
    auto at = std::find(cards.begin(), cards.end(), focused);
    // Stays null past either end, which clears the focus; lastCard still holds the end card, so
    // centring the stick brings it back.
    CardWidget* next = nullptr;
    if (at != cards.end()) {
      if (direction == LEFT && at != cards.begin()) next = *(at - 1);
      if (direction == RIGHT && at + 1 != cards.end()) next = *(at + 1);
    }
    set.SetHighlighted(next);
    return;
  }
  // Reached when the stick is already tilted as navigation starts: left enters from the right end,
  // right from the left end.
  if (direction == LEFT)
    set.SetHighlighted(cards.back());
  else if (direction == RIGHT)
    set.SetHighlighted(cards.front());
  else
    set.SetHighlighted(last ? last : cards.front());
}
