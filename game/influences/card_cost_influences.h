#pragma once
// Influences that change the mana cost of their hero's cards for a while and put it back: one
// rewrites some hand cards for the heroes' turn, the others raise every matching card while a
// condition holds (a stupor card in hand, a monster alive) and lower them when it ends.
#include "game/influences/card_cost/change_card_cost_influence.h"
#include "game/influences/card_cost/modify_cards_cost_influence.h"
#include "game/influences/card_cost/arcane_stupor_influence.h"
#include "game/influences/card_cost/modify_cards_cost_permanent_influence.h"
