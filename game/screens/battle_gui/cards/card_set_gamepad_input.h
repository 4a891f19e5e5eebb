#pragma once
// The stick and buttons over card sets. Over a hand the stick walks the focus from left to right,
// the confirm button picks the focused card up (and puts it down again), the back button cancels.
// Over a grid the stick walks the focus row by row, repeating while held, and the confirm button
// clicks the focused card. Both work only while the gamepad is in use and the pointer rests over
// the set.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/storage/controller.h"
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

class CardGridGamepadInput : public CardSetInput {
  VYR_DECLARE_CLASS(CardGridGamepadInput)
 public:
  static constexpr float kStickThreshold = 0.5f;
  // A held stick moves the focus again after this long.
  static constexpr float kRepeatSeconds = 0.2f;
  // The stick's direction: none, or the way it is pushed.
  enum Direction : int32_t { NONE = 0, LEFT = 1, UP = 2, RIGHT = 3, DOWN = 4 };

  explicit CardGridGamepadInput(std::string name = "unnamed") : CardSetInput(std::move(name)) {}
  int Update(Vyr::VyrTime dt) override;
  // The left stick's direction; a stick pushed up has a positive y.
  static Direction StickDirection(const Vyr::VyrController& pad);

  // The card that had the focus last.
  Vyr::WeakRef lastCard;
  float repeatTimer = 0;
  // A move happened and the next one waits for the repeat timer.
  bool held = false;
  bool gamepadSeen = false;
  bool enabled = true;

 private:
  void Navigate(CardSetWidget& set, Vyr::VyrController& pad, float dt);
};
