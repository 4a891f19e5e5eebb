#pragma once
// The character creation screen's navigation; it only takes and gives up the input so far.
#include "game/gamepad/gamepad_controller.h"

class GamepadCharacterCreate : public GamepadControllerState {
 public:
  using GamepadControllerState::GamepadControllerState;
  void Activate() override;
  void Deactivate() override;
};
