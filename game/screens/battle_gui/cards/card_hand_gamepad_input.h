#pragma once
// The stick and buttons over a card hand: the stick walks the focus from left to right, the
// confirm button picks the focused card up (and puts it down again), the back button cancels. It
// works only while the gamepad is in use and the pointer rests over the hand.
#include <string>
#include <utility>

#include "engine/core/ref_obj.h"
#include "engine/storage/input_state.h"
#include "game/screens/battle_gui/cards/card_set_input.h"

class CardHandGamepadInput : public CardSetInput {
  VYR_DECLARE_CLASS(CardHandGamepadInput)
 public:
  // The pointer must rest within this box around the centre of the hand.
  static constexpr float kPointerBoxWidth = 200, kPointerBoxHeight = 80;
  static constexpr float kStickThreshold = 0.5f;

  explicit CardHandGamepadInput(std::string name = "unnamed") : CardSetInput(std::move(name)) {}
  int Update(Vyr::VyrTime dt) override;

  // The card that had the focus before it was lost.
  Vyr::WeakRef lastCard;
  // The stick has moved the focus and must come back to the centre first.
  bool stickHeld = false;
  bool lastGamepad = false;

 private:
  void HandleButtons(CardSetWidget& set, Vyr::VyrController& pad);
  void Navigate(CardSetWidget& set, Vyr::VyrController& pad);
  // Keeps the focused card as the last one and takes the focus away.
  void DropFocus(CardSetWidget& set);
};
