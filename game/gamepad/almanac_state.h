#pragma once
// The almanac's navigation over the screen below it; done once the almanac is gone.
#include "engine/core/ref_obj.h"
#include "game/gamepad/gamepad_controller.h"

class DskAlmanacGUI;

class GamepadStateAlmanac : public GamepadControllerState {
 public:
  GamepadStateAlmanac(GamepadController* owner, DskAlmanacGUI* almanac);
  void Activate() override;
  void Deactivate() override;
  bool IsFinished() override;
  DskAlmanacGUI* GetAlmanac() const;

 private:
  Vyr::WeakRef almanacGUI_;
};
