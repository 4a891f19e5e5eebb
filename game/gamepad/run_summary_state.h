#pragma once
// The run summary screen's navigation; it only takes and gives up the input so far.
#include "game/gamepad/gamepad_controller.h"

class GamepadStateRunSummary : public GamepadControllerState {
 public:
  using GamepadControllerState::GamepadControllerState;
  void Activate() override;
  void Deactivate() override;
};
