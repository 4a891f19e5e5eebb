#pragma once
// The main menu's navigation; it only takes and gives up the input so far.
#include "game/gamepad/gamepad_controller.h"

class GamepadStateMainMenu : public GamepadControllerState {
 public:
  using GamepadControllerState::GamepadControllerState;
  void Activate() override;
  void Deactivate() override;
};
