#pragma once
// Influences that change the battlefield when the heroes' turn starts: monsters pushed away from or
// pulled towards a hero, devourers switching between devouring and their attack, heals after a
// hero lost HP and a one-off heal.
#include "game/influences/turn_start/move_monster_influence.h"
#include "game/influences/turn_start/devour_influence.h"
#include "game/influences/turn_start/heal_influence.h"
#include "game/influences/turn_start/red_cap_influence.h"
