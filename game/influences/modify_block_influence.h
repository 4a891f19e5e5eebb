#pragma once
// Influences that give heroes block or keep it over the turn change. Most grant an amount once in
// one execution phase through the shared base; two keep the hero's block; one grants block after a
// number of plays of tagged cards.
#include "game/influences/modify_block/modify_block_influence.h"
#include "game/influences/modify_block/keep_and_modify_block_influence.h"
#include "game/influences/modify_block/tavern_sign_influence.h"
#include "game/influences/modify_block/tilted_cairn_influence.h"
#include "game/influences/modify_block/modify_block_for_one_turn_influence.h"
#include "game/influences/modify_block/origami_crane_influence.h"
#include "game/influences/modify_block/keep_block_influence.h"
#include "game/influences/modify_block/block_on_subsequent_card_play_influence.h"
