#pragma once
// Influences that act in the turn phases on the hero's resources ("screws", "crystals", "cores"),
// mana and draw: they add resource influences, pay contraptions with them, convert them, change
// the cards added to piles and freeze cards.
#include "game/influences/resource/modify_card_draw_contraption.h"
#include "game/influences/resource/add_random_influence_each_turn_influence.h"
#include "game/influences/resource/add_mana_when_deck_is_shuffled_influence.h"
#include "game/influences/resource/brain_juice_influence.h"
#include "game/influences/resource/act_on_influence_count_influence.h"
#include "game/influences/resource/gain_mana_on_influence_count_influence.h"
#include "game/influences/resource/gain_mana_and_draw_card_on_influence_count_influence.h"
#include "game/influences/resource/on_mana_left_influence.h"
#include "game/influences/resource/heal_on_mana_left_influence.h"
#include "game/influences/resource/fruits_of_labour_influence.h"
#include "game/influences/resource/clippings_influence.h"
#include "game/influences/resource/converter_influence.h"
#include "game/influences/resource/jack_influence.h"
#include "game/influences/resource/exponentiation_influence.h"
#include "game/influences/resource/frozen_influence.h"
#include "game/influences/resource/frozen_revert_invisible_influence.h"
#include "game/influences/resource/add_and_replace_added_card_influence.h"
#include "game/influences/resource/dummy_global_influence.h"
