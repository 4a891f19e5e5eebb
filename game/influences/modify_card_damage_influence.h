#pragma once
// Influences that raise or multiply the damage of a hero's cards. They add in the first pass of the
// card damage modifiers and multiply in the second, so within one computation every addition of
// every influence comes before any multiplier. The kinds differ in which cards they apply to and in
// how their counter moves.
#include "game/influences/modify_card_damage/modify_card_damage_influence.h"
#include "game/influences/modify_card_damage/modify_and_track_card_damage_influence.h"
#include "game/influences/modify_card_damage/modify_card_damage_by_type_influence.h"
#include "game/influences/modify_card_damage/modify_card_damage_by_tag_and_loop_damage_influence.h"
#include "game/influences/modify_card_damage/modify_card_damage_by_tag_and_remove_after_play_influence.h"
#include "game/influences/modify_card_damage/modify_card_damage_by_type_after_turn_influence.h"
