/*
 * Passes the menu state's activation changes on to LogActivation.
 */
#include "game/gamepad/main_menu_state.h"

void GamepadStateMainMenu::Activate() { LogActivation("GamepadStateMainMenu", true); }

void GamepadStateMainMenu::Deactivate() { LogActivation("GamepadStateMainMenu", false); }
