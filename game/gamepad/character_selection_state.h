#pragma once
// The character selection screens' navigation (hero select in single player and co-op, hero
// change); it holds the screen it was built for and only takes and gives up the input so far.
#include "engine/core/ref_obj.h"
#include "game/gamepad/gamepad_controller.h"

class ICharacterSelectGUI;

class GamepadCharacterSelection : public GamepadControllerState {
 public:
  // `screen` is a selection screen or the hero change screen.
  GamepadCharacterSelection(GamepadController* owner, Vyr::Object* screen);
  void Activate() override;
  void Deactivate() override;

  // The screen while it lives, or null.
  Vyr::Object* GetScreen() const { return screen_.GetAs<Vyr::Object>(); }
  ICharacterSelectGUI* GetSelectGUI() const;

 private:
  Vyr::WeakRef screen_;
};
