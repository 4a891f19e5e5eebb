/*
 * Has LogActivation record when the statistics state starts and stops.
 */
#include "game/gamepad/statistics_state.h"

void GamepadStateStatistics::Activate() { LogActivation("GamepadStateStatistics", true); }

void GamepadStateStatistics::Deactivate() { LogActivation("GamepadStateStatistics", false); }
