#pragma once
// Action effects that drop something heavy onto the board: a meteor or rock, or a boulder that
// crumbles or explodes. Each lands at its target, at the arena centre without one, plus the spawn
// offset; spawned at a board position it lands on the position itself.
#include "game/presentation/action_fx_heavy_drop/action_fx_heavy_drop.h"
#include "game/presentation/action_fx_heavy_drop/action_fx_meteor.h"
#include "game/presentation/action_fx_heavy_drop/action_fx_avalange.h"
