/*
 * Sends the summary state's activation changes to LogActivation.
 */
#include "game/gamepad/run_summary_state.h"

void GamepadStateRunSummary::Activate() { LogActivation("GamepadStateRunSummary", true); }

void GamepadStateRunSummary::Deactivate() { LogActivation("GamepadStateRunSummary", false); }
