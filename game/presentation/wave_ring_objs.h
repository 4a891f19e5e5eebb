#pragma once
// Expanding rings on the floor: the shockwave, a textured band that grows to its maximum radius,
// coloured and scrolled by element, with a glow for the fire, ice and poison waves; and the finer
// sound wave of four colour types. Ring parts that are not over floor fade out.
#include "game/presentation/wave_ring_objs/shockwave_obj.h"
#include "game/presentation/wave_ring_objs/soundwave_obj.h"
