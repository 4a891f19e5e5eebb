#include "game/screens/battle_gui/cards/card_hand_mouse_input.h"

#include <array>

#include "engine/core/property.h"
#include "game/screens/battle_gui/cards/card_hand.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_widget.h"

using namespace DskCardSetMouseInputShared;

namespace {

// Windows virtual-key codes.
constexpr int kKey0 = 0x30;
constexpr int kNumpad0 = 0x60;
constexpr int kF1 = 0x70;
constexpr int kF10 = 0x79;

}  // namespace

VYR_CLASS(CardHandMouseInput, CardSetInput)
VYR_BUILDABLE_FROM_STREAMS(CardHandMouseInput)

void CardHandMouseInput::RegisterProperties(Vyr::CppClass* cls) {
  using H = CardHandMouseInput;
  constexpr uint32_t kReadOnly = Vyr::ValueProperty::FLAG_READ_ONLY;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<H, uint8_t>("State", kReadOnly, [](H& h) { return h.state; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<H, uint8_t>("Drag mode", kReadOnly, [](H& h) { return h.dragMode; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<H, std::string>("Pressed card", kReadOnly, [](H& h) {
    CardWidget* card = h.GetPressedCard();
    return card ? card->title.text : std::string();
  }));
}

int CardHandMouseInput::Update(Vyr::VyrTime elapsed) {
  CardSetWidget* set = GetCardSet();
  if (!set) return 1;
  Vyr::StrongRef<CardSetWidget> hold(set);
  const bool active = UpdateActive(*set);
  if (state == MOUSE_DRAGGING && set->GetDraggedCard() != GetPressedCard()) {
    // The drag ended elsewhere.
    state = MOUSE_IDLE;
    pressedCard_.Assign(nullptr);
    pressWaiting = false;
  }
  if (!active) return 1;

  const Vyr::InputState& input = Input();
  const bool held = input.IsKeyDown(kLeftButton);
  const bool wentDown = input.IsKeyPressed(kLeftButton);
  justPressed = false;
  bool releaseStep = true;
  switch (state) {
    case MOUSE_IDLE:
      if (wentDown) BeginPress(held);
      break;
    case MOUSE_PRESSED:
      releaseStep = false;
      if (held) {
        holdTime += elapsed;
        if (holdTime >= kDragHoldTime) {
          state = MOUSE_DRAG_STARTING;
          dragMode = DRAG_HOLD;
        }
      } else {
        state = holdTime > 0 || !tapped ? MOUSE_CLICKED : MOUSE_IDLE;
        holdTime = 0;
      }
      break;
    case MOUSE_CLICKED:
      if (!CanDrag(*set)) {
        // A click beside the cards picks nothing up: the next press is a press of its own, not the
        // drop of nothing.
        state = MOUSE_IDLE;
        if (wentDown) BeginPress(held);
        break;
      }
      state = MOUSE_DRAG_STARTING;
      dragMode = DRAG_CLICK;
      // A press this soon (a double click within two slow frames) puts the card down once it is up.
      pressWaiting = wentDown;
      break;
    case MOUSE_DRAG_STARTING:
      state = MOUSE_DRAGGING;
      if (dragMode == DRAG_CLICK && wentDown) {
        // The card is picked up in this frame: the press puts it down in the next.
        pressWaiting = true;
        break;
      }
      [[fallthrough]];
    case MOUSE_DRAGGING:
      // A held button reads as released while input is blocked.
      if (dragMode == DRAG_HOLD ? !held : wentDown || pressWaiting) {
        state = MOUSE_DROPPED;
        pressWaiting = false;
      }
      break;
    default:
      // The drop was taken last frame; a press arriving now begins the next one.
      state = MOUSE_IDLE;
      if (wentDown) BeginPress(held);
      break;
  }
  if (releaseStep && !held) holdTime = 0;

  UpdateHotkeys(*set);

  const Hits hits = HitTest(*set, false);
  CardWidget* dragged = ApplyHits(*set, hits);
  set->SetDragged(dragged);
  return 1;
}

void CardHandMouseInput::UpdateHotkeys(CardSetWidget& set) {
  auto* hand = Vyr::Cast<CardHand>(&set);
  if (!hand || !hand->AcceptsHotkeys()) return;
  const Vyr::InputState& input = Input();
  auto wentDown = [&input](int key) { return input.IsKeyPressed(key); };

  if (set.GetDraggedCard()) {
    // In click mode the next click puts the card down (the button's drop above): cancelling on it
    // would take back every card picked up by a click before it could be played.
    bool cancel = false;
    if (dragMode != DRAG_CLICK)
      for (int i = 0; i < 10 && !cancel; ++i) cancel = wentDown(kKey0 + i) || wentDown(kNumpad0 + i) || wentDown(kF1 + i);
    if (cancel) hand->CancelDrag();
  }

  std::array<int, 9> keys{};
  int tenth = 0;
  int first = 0;  // the key of card 1; the nine keys follow it
  switch (hotkeySet) {
    case 0:
      return;
    case 2:
      first = kNumpad0 + 1;
      tenth = kNumpad0;
      break;
    case 3:
      first = kF1;
      tenth = kF10;
      break;
    case 4:
      if (!wentDown(kF1) && !wentDown(kF1 + 1)) return;
      first = kF1;
      tenth = kF10;
      break;
    case 5:
      if (!wentDown(kF1 + 2) && !wentDown(kF1 + 3)) return;
      first = kF1 + 2;
      tenth = kF10;
      break;
    default:
      first = kKey0 + 1;
      tenth = kKey0;
      break;
  }
  for (int i = 0; i < 9; ++i) keys[static_cast<size_t>(i)] = first + i;

  int chosen = -1;
  if (wentDown(tenth)) {
    chosen = 9;
  } else {
    for (int i = 0; i < 9 && chosen < 0; ++i)
      if (wentDown(keys[static_cast<size_t>(i)])) chosen = i;
  }
  const auto& cards = set.Cards();
  if (chosen < 0 || static_cast<size_t>(chosen) >= cards.size()) return;
  // Card 1 is the last of the vector: the leftmost card of a fan.
  CardWidget* card = cards[cards.size() - 1 - static_cast<size_t>(chosen)];
  if (card == GetPressedCard()) return;
  pressedCard_ = card;
  state = MOUSE_CLICKED;
}
