#pragma once
// Influences that change a card's damage by its hero's health, the hit monster's ring or section,
// and that reward a hero below a share of its maximum HP.
#include "game/influences/health_damage/increase_damage_if_hurt_this_turn_influence.h"
#include "game/influences/health_damage/modify_card_damage_by_hp_fraction_influence.h"
#include "game/influences/health_damage/modify_cards_damage_by_section_influence.h"
#include "game/influences/health_damage/modify_cards_damage_by_range_influence.h"
#include "game/influences/health_damage/on_hp_below_threshold_influence.h"
#include "game/influences/health_damage/increase_damage_on_hp_threshold_influence.h"
#include "game/influences/health_damage/change_influence_counter_on_hp_threshold_influence.h"
#include "game/influences/health_damage/balancing_on_edge_influence.h"
