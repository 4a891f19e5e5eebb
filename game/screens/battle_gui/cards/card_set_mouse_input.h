#pragma once
// Pointer input of card sets: the part every pointer component shares (what the pointer hovers,
// presses and drags this frame) and the generic component with click selection.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/ref_obj.h"
#include "engine/storage/input_state.h"
#include "game/screens/battle_gui/cards/card_set_input.h"
#include "game/screens/battle_gui/cards/card_widget.h"

class CardWidget;

// What the pointer does this frame, seen by both components.
enum CardMouseState : uint8_t {
  MOUSE_IDLE = 0,
  MOUSE_PRESSED = 1,
  MOUSE_CLICKED = 2,
  MOUSE_DRAG_STARTING = 3,
  MOUSE_DRAGGING = 4,
  MOUSE_DROPPED = 5,
};

// The pointer's part shared by both components: what it hovers, presses and drags this frame.
class CardMouseInputBase : public CardSetInput {
 public:
  // A press held this long starts a drag.
  static constexpr float kDragHoldTime = 0.2f;

  using CardSetInput::CardSetInput;

  CardWidget* GetPressedCard() const { return pressedCard_.GetAs<CardWidget>(); }

  uint8_t state = MOUSE_IDLE;
  float holdTime = 0;
  // The press went up again in the frame it went down in (a tap): no click. A press let go in a later
  // frame is a click however short the frames were, so a slow frame loses none.
  bool tapped = false;
  bool justPressed = false;
  // A press that came before the card a click picks up was carried: it puts the card down once it is.
  bool pressWaiting = false;
  bool enabled = true;
  bool wasActive = false;

 protected:
  struct Hits {
    CardWidget* hover = nullptr;
    CardWidget* press = nullptr;  // in the frame a press begins
    CardWidget* clicked = nullptr;
  };
  // Whether the pointer drives the set this frame; a change ends a drag in progress.
  bool UpdateActive(CardSetWidget& set);
  // The button went down: a press begins and takes the card under the pointer.
  void BeginPress(bool held);
  // The set and the card under the press let it be dragged.
  bool CanDrag(CardSetWidget& set) const;
  // The cards under the pointer; the clicked one only when `clicks` is set and the state is a click.
  Hits HitTest(CardSetWidget& set, bool clicks);
  // Takes the press, highlights the hovered card and answers the card to drag, or null.
  CardWidget* ApplyHits(CardSetWidget& set, const Hits& hits);

  Vyr::WeakRef pressedCard_;
};

class CardSetMouseInput : public CardMouseInputBase {
  VYR_DECLARE_CLASS(CardSetMouseInput)
 public:
  explicit CardSetMouseInput(std::string name = "unnamed") : CardMouseInputBase(std::move(name)) {}
  int Update(Vyr::VyrTime elapsed) override;
};

namespace DskCardSetMouseInputShared {

constexpr int kLeftButton = 1;
Vyr::InputState& Input();

}  // namespace DskCardSetMouseInputShared
