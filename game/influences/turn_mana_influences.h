#pragma once
// Influences that change the mana a hero starts its turn with, the cards it draws, whether it keeps
// its hand, or hand out mana and draws during the turn.
#include "game/influences/turn_mana/add_mana_influence.h"
#include "game/influences/turn_mana/gain_mana_and_draw_influence.h"
#include "game/influences/turn_mana/flawed_ruby_influence.h"
#include "game/influences/turn_mana/keep_mana_influence.h"
#include "game/influences/turn_mana/spring_influence.h"
#include "game/influences/turn_mana/toy_compass_influence.h"
#include "game/influences/turn_mana/salt_influence.h"
#include "game/influences/turn_mana/transmision_belt_influence.h"
#include "game/influences/turn_mana/keep_cards_influence.h"
