#pragma once
// Influences that deal one total of damage in one phase by splitting it over random living monsters:
// each chosen monster takes up to its HP plus block and the rest goes on to the next. The peer that
// runs the influence draws the split and sends it, so every peer deals the same hits.
#include "game/influences/split_damage/split_damage_influence.h"
#include "game/influences/split_damage/split_damage_on_battle_begin_influence.h"
#include "game/influences/split_damage/glass_caltrops_influence.h"
