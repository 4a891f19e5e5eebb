#pragma once
// The walks by which run code reaches a hero's artifact behaviours and torment modifiers at the
// fixed points of a run, the reward and location hook kinds of artifact behaviours, and the torment
// hook the battle start calls. Every matching behaviour of
// every performing artifact runs, in "Artifacts" order and then "Behaviours" order; there is no
// early exit.
#include "game/artifacts/run_hooks/run_hooks_shared.h"
#include "game/artifacts/run_hooks/alter_rewards_behaviour.h"
#include "game/artifacts/run_hooks/alter_locations_behaviour.h"
#include "game/artifacts/run_hooks/on_reward_selected_behaviour.h"
#include "game/artifacts/run_hooks/on_rewards_selected_behaviour.h"
