/*
 * Follows a details screen it does not own: the weak reference neither keeps the screen alive nor
 * dangles, and its turning null ends the state.
 */
#include "game/gamepad/character_details_state.h"

#include "game/run_screens/character_details_gui.h"

GamepadCharacterDetails::GamepadCharacterDetails(GamepadController* owner, DskCharacterDetailsGUI* details)
    : GamepadControllerState(owner), detailsGUI_(details) {}

// Null once the screen is destroyed, so look it up afresh for each use.
DskCharacterDetailsGUI* GamepadCharacterDetails::GetDetails() const {
  return detailsGUI_.GetAs<DskCharacterDetailsGUI>();
}

void GamepadCharacterDetails::Activate() { LogActivation("GamepadCharacterDetails", true); }

void GamepadCharacterDetails::Deactivate() { LogActivation("GamepadCharacterDetails", false); }

bool GamepadCharacterDetails::IsFinished() { return GetDetails() == nullptr; }
