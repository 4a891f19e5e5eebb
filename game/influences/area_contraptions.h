#pragma once
// Turn-begin contraptions that hit every monster in an area around each target: a circle around a
// random monster, or a cone from the arena centre towards the monsters nearest to it.
#include "game/influences/area/area_contraption.h"
#include "game/influences/area/damage_monsters_with_radius_influence.h"
#include "game/influences/area/damage_nearest_monsters_in_cone_influence.h"
