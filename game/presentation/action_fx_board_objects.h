#pragma once
// Action effects that each place one board object: a shockwave ring on the floor, a slash trail over
// its target, a volumetric light.
#include "game/presentation/action_fx_board_objects/action_fx_shockwave.h"
#include "game/presentation/action_fx_board_objects/action_fx_swist.h"
#include "game/presentation/action_fx_board_objects/action_fx_volume_light.h"
