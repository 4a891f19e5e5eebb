/*
 * Moves the focus through a card grid with the left stick and toggles the focused card with the A
 * button. Navigate runs before the button is read, so a press acts on the card focused in this
 * same frame. Between frames lastCard remembers where the focus was, while held and repeatTimer
 * pace a stick that stays tilted.
 */
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"

VYR_CLASS(CardGridGamepadInput, CardSetInput)
VYR_BUILDABLE_FROM_STREAMS(CardGridGamepadInput)

CardGridGamepadInput::Direction CardGridGamepadInput::StickDirection(const Vyr::VyrController& pad) {
  const float x = pad.leftStickX, y = pad.leftStickY;
  if (std::fabs(x) < kStickThreshold && std::fabs(y) < kStickThreshold) return NONE;
  // An exact diagonal counts as horizontal: x = -1, y = 1 gives LEFT.
  if (std::fabs(x) < std::fabs(y)) return y > 0 ? UP : DOWN;
  return x < 0 ? LEFT : RIGHT;
}

int CardGridGamepadInput::Update(Vyr::VyrTime dt) {
  if (!enabled) return 1;
  CardSetWidget* set = GetCardSet();
  Vyr::VyrController* pad = Vyr::Root::Get()->GetInputState().activePad;
  if (!set || !pad) return 1;
  // Toggling reports to the grid's parents, so the set is kept alive until this update is done.
  Vyr::StrongRef<CardSetWidget> hold(set);
  gamepadSeen = GamepadInUse();
  if (!gamepadSeen || !Vyr::IsMouseInRect(area)) return 1;

  Navigate(*set, *pad, static_cast<float>(dt));
  CardWidget* focused = set->GetHighlightedCard();
  CardWidgetCommonProperties* flags = GetCommonProperties(focused);
  if (flags && flags->selectable && pad->IsPressed(Vyr::VyrController::BUTTON_A)) set->ToggleSelection(focused);
  return 1;
}

void CardGridGamepadInput::Navigate(CardSetWidget& set, Vyr::VyrController& pad, float dt) {
  auto* grid = Vyr::Cast<CardGrid>(&set);
  if (!grid) return;
  const std::vector<CardWidget*>& cards = grid->Cards();
  if (cards.empty()) {
    lastCard.Assign(nullptr);
    grid->SetHighlighted(nullptr);
    return;
  }
  const Direction d = StickDirection(pad);
  // A card that has left the grid, even one still alive elsewhere, is no focus of this grid.
  auto at = std::find(cards.begin(), cards.end(), grid->GetHighlightedCard());
  // Without a valid focus, this frame only brings it in: to the remembered card if the grid still
  // has it, otherwise to the first.
  if (at == cards.end()) {
    CardWidget* last = lastCard.GetAs<CardWidget>();
    CardWidget* target = last && std::find(cards.begin(), cards.end(), last) != cards.end() ? last : cards.front();
    lastCard = target;
    grid->SetHighlighted(target);
    if (d != NONE) held = true;
    return;
  }
  if (d == NONE) {
    held = false;
    return;
  }
  if (held) {
    repeatTimer -= dt;
    // Once the timer has run out the move repeats in the next frame.
    if (repeatTimer <= 0) held = false;
    return;
  }
  held = true;
  // A tilt that is kept up moves again once this has run down; centring the stick clears held at
  // once, so quick flicks need not wait.
  repeatTimer = kRepeatSeconds;
  // Wide enough for a row count as large as an int allows.
  const int64_t i = at - cards.begin();
  const int64_t n = static_cast<int64_t>(cards.size());
  const int64_t k = grid->GetCardsPerLine();
  CardWidget* target = nullptr;
  switch (d) {
    case LEFT:
      Vyr::Log(Vyr::LOG_TRACE, "Left");
      if (i > 0) target = cards[i - 1];
      break;
    case UP:
      Vyr::Log(Vyr::LOG_TRACE, "Up");
      // With 5 cards per line, index 7 goes to 2 and index 3 stops at 0.
      if (i > 0)
        target = cards[std::max<int64_t>(i - k, 0)];
      else
        grid->SetHighlighted(nullptr);
      break;
    case RIGHT:
      Vyr::Log(Vyr::LOG_TRACE, "Right");
      if (i + 1 < n) target = cards[i + 1];
      break;
    case DOWN:
      Vyr::Log(Vyr::LOG_TRACE, "Down");
      // With 12 cards, 5 per line, index 8 stops at 11 because 13 is past the end.
      if (i + 1 < n)
        target = cards[std::min(i + k, n - 1)];
      else
        grid->SetHighlighted(nullptr);
      break;
    default:
      break;
  }
  // Left on the first card and right on the last leave no target, so the focus stays put.
  if (target) {
    lastCard = target;
    grid->SetHighlighted(target);
  }
}
