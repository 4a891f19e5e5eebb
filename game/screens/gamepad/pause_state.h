#pragma once
// The pause menu over the screen: its own pad navigation, with the hero's avatar as one more target,
// and the feedback window on the pad's View button.
#include "engine/core/ref_obj.h"
#include "game/screens/gamepad/gamepad_controller.h"

class DskPauseWindow;

class GamepadPause : public GamepadControllerState {
 public:
  GamepadPause(GamepadController* owner, DskPauseWindow* window);
  void Activate() override;
  void Deactivate() override;
  void Update(float dt) override;
  // Done once the window is gone.
  bool IsFinished() override;
  DskPauseWindow* GetWindow() const;

 private:
  Vyr::WeakRef window_;
};
