#pragma once
// A hero's details over the screen below them; done once the details screen is gone.
#include "engine/core/ref_obj.h"
#include "game/gamepad/gamepad_controller.h"

class DskCharacterDetailsGUI;

class GamepadCharacterDetails : public GamepadControllerState {
 public:
  GamepadCharacterDetails(GamepadController* owner, DskCharacterDetailsGUI* details);
  void Activate() override;
  void Deactivate() override;
  bool IsFinished() override;
  DskCharacterDetailsGUI* GetDetails() const;

 private:
  Vyr::WeakRef detailsGUI_;
};
