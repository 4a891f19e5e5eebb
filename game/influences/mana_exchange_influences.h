#pragma once
// Influences that let a hero play a card it lacks the mana for, paying what is missing otherwise:
// with its own HP or with stacks of another influence. The exchange follows the dragged card: the
// drag lowers the card's cost to the hero's mana, the use pays, the drag's end restores the cost.
#include "game/influences/mana_exchange/exchange_mana_influence.h"
#include "game/influences/mana_exchange/burrito_influence.h"
#include "game/influences/mana_exchange/vigor_influence.h"
