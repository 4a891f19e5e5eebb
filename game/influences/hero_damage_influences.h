#pragma once
// Influences that answer a hit on their hero: strike back, stamina or block when block is left
// after the hit, block at the next turn start for the HP lost, part of a large hit reflected, and
// more maximum HP after a battle won without a wound.
#include "game/influences/hero_damage/third_law_influence.h"
#include "game/influences/hero_damage/padded_shield_influence.h"
#include "game/influences/hero_damage/snap_back_influence.h"
#include "game/influences/hero_damage/counter_strike_influence.h"
#include "game/influences/hero_damage/iron_snowflake_influence.h"
#include "game/influences/hero_damage/on_character_hit_influence.h"
#include "game/influences/hero_damage/tsantsa_influence.h"
#include "game/influences/hero_damage/mask_of_stone_influence.h"
