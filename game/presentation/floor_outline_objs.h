#pragma once
// Shapes outlined on the battle floor: a circle around a point and a cone (or ring sector) from an
// apex. Targeting, bombs and the arena's ring highlights put them down; each fades in by itself, lives
// as long as its owner (or until its life runs out) and removes itself from the scene once faded out.
// They grow in with an overshoot as they fade in and shrink as they fade out.
#include "game/presentation/floor_outline_objs/floor_outline_life.h"
#include "game/presentation/floor_outline_objs/circle_renderer_obj.h"
#include "game/presentation/floor_outline_objs/cone_renderer_obj.h"
