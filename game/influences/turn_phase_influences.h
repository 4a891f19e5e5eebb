#pragma once
// Influences whose work happens in the phases of the turn cycle, each with a small rule of its own:
// a reward for an exact count of card uses, turn draw and mana changes, free cards, webs, block
// after bolt cards, damage turned into mana and HP, unspent mana turned into block, and a countdown
// that ends in a meteor storm.
#include "game/influences/turn_phase/on_tracked_cards_played_this_turn_influence.h"
#include "game/influences/turn_phase/push_influence_on_tracked_cards_count_met_this_turn_influence.h"
#include "game/influences/turn_phase/modify_card_draw_influence.h"
#include "game/influences/turn_phase/modify_mana_influence.h"
#include "game/influences/turn_phase/kielbasa_influence.h"
#include "game/influences/turn_phase/stone_mask_influence.h"
#include "game/influences/turn_phase/web_cards_influence.h"
#include "game/influences/turn_phase/starting_missile_influence.h"
#include "game/influences/turn_phase/starting_damage_influence.h"
#include "game/influences/turn_phase/unripe_banana_influence.h"
#include "game/influences/turn_phase/armageddon_influence.h"
