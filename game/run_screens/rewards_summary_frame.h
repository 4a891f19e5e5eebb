#pragma once
// The small frame that lists a battle's rewards, one row per reward, with a skip (or continue)
// button: a row asks the reward screen to take its reward, the button ends the rewards. The frame
// only shows a copy of the list; every decision is the reward screen's.
#include "game/run_screens/rewards_summary_frame/reward_widget.h"
#include "game/run_screens/rewards_summary_frame/battle_ended_frame.h"
