#pragma once
// Action effects that hand one request to the board: a sound file at a point, one of the board's
// numbered sound types, a decal, a shake of the whole board. Each stands at its target, at the arena
// centre without one, or at the given point, plus the spawn offset.
#include "game/presentation/action_fx_scene_requests/action_fx_at_point.h"
#include "game/presentation/action_fx_scene_requests/action_fx_sound.h"
#include "game/presentation/action_fx_scene_requests/action_fx_emw_sound.h"
#include "game/presentation/action_fx_scene_requests/action_fx_decal.h"
#include "game/presentation/action_fx_scene_requests/action_fx_ground_shake.h"
