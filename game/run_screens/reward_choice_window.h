#pragma once
// The card and companion offers of the reward choice window: each grows in, swells when hovered, is
// taken with the mouse or its digit hotkey and reports the choice to the window.
#include "game/run_screens/reward_choice_window/card_reward_widget.h"
#include "game/run_screens/reward_choice_window/companion_reward_widget.h"
