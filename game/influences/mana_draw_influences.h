#pragma once
// Hero influences that change the mana their hero gets, or reward it for mana left, damage dealt
// and cards drawn.
#include "game/influences/mana_draw/randomize_mana_influence.h"
#include "game/influences/mana_draw/cant_get_mana_influence.h"
#include "game/influences/mana_draw/lie_in_wait_influence.h"
#include "game/influences/mana_draw/pickle_jar_influence.h"
#include "game/influences/mana_draw/every_draw_card_influence.h"
