#include "game/screens/battle_gui/cards/card_set_mouse_input.h"

#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"

namespace DskCardSetMouseInputShared {

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

}  // namespace DskCardSetMouseInputShared

using namespace DskCardSetMouseInputShared;

VYR_CLASS(CardSetMouseInput, CardSetInput)
VYR_BUILDABLE_FROM_STREAMS(CardSetMouseInput)

void CardMouseInputBase::BeginPress(bool held) {
  state = MOUSE_PRESSED;
  tapped = !held;
  // The press takes the card under the pointer where it went down, once: a drag that moves on at
  // once has left the card by the next frame.
  justPressed = true;
}

bool CardMouseInputBase::UpdateActive(CardSetWidget& set) {
  const bool active = enabled && !GamepadInUse();
  if (active != wasActive) {
    wasActive = active;
    if (set.GetDraggedCard()) {
      if (auto* control = Vyr::Cast<ICardSetDragControl>(&set)) control->CancelDrag();
      set.SetDragged(nullptr);
      state = MOUSE_IDLE;
      justPressed = false;
      pressWaiting = false;
    }
  }
  return active;
}

CardMouseInputBase::Hits CardMouseInputBase::HitTest(CardSetWidget& set, bool clicks) {
  Hits hits;
  const Vyr::InputState& input = Input();
  if (input.blocked || !Vyr::IsMouseInRect(area)) return hits;
  const float x = static_cast<float>(input.cursorX) - area.left - origin.x;
  const float y = static_cast<float>(input.cursorY) - area.top - origin.y;
  for (CardWidget* card : set.Cards()) {
    if (!card->HitTest(x, y)) continue;
    CardWidgetCommonProperties* flags = GetCommonProperties(card);
    if (!hits.hover && flags && flags->highlightable) hits.hover = card;
    if (!hits.press && justPressed) hits.press = card;
    if (clicks && !hits.clicked && state == MOUSE_CLICKED && flags && flags->selectable) hits.clicked = card;
  }
  return hits;
}

CardWidget* CardMouseInputBase::ApplyHits(CardSetWidget& set, const Hits& hits) {
  if (justPressed) pressedCard_ = hits.press;
  CardWidget* dragged = state == MOUSE_DRAGGING ? set.GetDraggedCard() : nullptr;
  CardWidget* pressed = GetPressedCard();
  if (state == MOUSE_DRAG_STARTING && pressed) {
    CardWidgetCommonProperties* flags = GetCommonProperties(pressed);
    if (flags && flags->draggable) dragged = pressed;
  }
  set.SetHighlighted(dragged ? nullptr : hits.hover);
  return dragged;
}

bool CardMouseInputBase::CanDrag(CardSetWidget& set) const {
  CardWidget* pressed = GetPressedCard();
  CardWidgetCommonProperties* flags = pressed ? GetCommonProperties(pressed) : nullptr;
  return set.draggable && flags && flags->draggable;
}

int CardSetMouseInput::Update(Vyr::VyrTime elapsed) {
  CardSetWidget* set = GetCardSet();
  if (!set) return 1;
  Vyr::StrongRef<CardSetWidget> hold(set);
  if (!UpdateActive(*set)) return 1;

  const Vyr::InputState& input = Input();
  const bool held = input.IsKeyDown(kLeftButton);
  const bool wentDown = input.IsKeyPressed(kLeftButton);
  justPressed = false;
  switch (state) {
    case MOUSE_IDLE:
      if (wentDown) BeginPress(held);
      if (!held) holdTime = 0;
      break;
    case MOUSE_PRESSED:
      if (held) {
        holdTime += elapsed;
        // A held press drags only what can be dragged: on a card that cannot (a picker's), or on none,
        // it stays a press and its release clicks, however long it was held.
        if (holdTime >= kDragHoldTime && CanDrag(*set)) state = MOUSE_DRAG_STARTING;
      } else {
        state = holdTime > 0 || !tapped ? MOUSE_CLICKED : MOUSE_IDLE;
        holdTime = 0;
      }
      break;
    case MOUSE_DRAG_STARTING:
      state = MOUSE_DRAGGING;
      [[fallthrough]];
    case MOUSE_DRAGGING:
      if (!held) {
        state = MOUSE_DROPPED;
        holdTime = 0;
      }
      break;
    default:
      // The click or drop was taken last frame; a press arriving now begins the next one.
      state = MOUSE_IDLE;
      if (wentDown) BeginPress(held);
      if (!held) holdTime = 0;
      break;
  }

  const Hits hits = HitTest(*set, true);
  CardWidget* dragged = ApplyHits(*set, hits);
  if (dragged) {
    set->ToggleSelection(nullptr);
    set->SetDragged(dragged);
  } else {
    if (hits.clicked) set->ToggleSelection(hits.clicked);
    set->SetDragged(nullptr);
  }
  return 1;
}
