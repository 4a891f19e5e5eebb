/*
 * Reports activation and deactivation to LogActivation under the state's own name.
 */
#include "game/gamepad/character_create_state.h"

void GamepadCharacterCreate::Activate() { LogActivation("GamepadCharacterCreate", true); }

void GamepadCharacterCreate::Deactivate() { LogActivation("GamepadCharacterCreate", false); }
