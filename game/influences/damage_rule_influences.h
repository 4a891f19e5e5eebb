#pragma once
// Influences with a rule of their own on card damage or on the block a card gives: extra damage and
// multiplied self-block, a damage change in the middle range ring, damage that grows each turn
// ended without block, and block a hero cannot give itself.
#include "game/influences/damage_rule/rage_cage_influence.h"
#include "game/influences/damage_rule/shaky_hands_influence.h"
#include "game/influences/damage_rule/on_turn_end_without_block_influence.h"
#include "game/influences/damage_rule/increase_damage_on_no_block_on_turn_end_influence.h"
#include "game/influences/damage_rule/cant_block_influence.h"
