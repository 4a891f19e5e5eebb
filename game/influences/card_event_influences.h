#pragma once
// Hero influences that react to what happens to their hero's cards (a use asked for, a play, an
// exhaust, a discard) or trade the hero's "screws" and "crystals" at a turn boundary.
#include "game/influences/card_event/on_play_card_influence.h"
#include "game/influences/card_event/on_exhaust_card_influence.h"
#include "game/influences/card_event/occult_ritual_influence.h"
#include "game/influences/card_event/trowel_influence.h"
#include "game/influences/card_event/flambeau_influence.h"
#include "game/influences/card_event/block_on_tagged_card_influence.h"
#include "game/influences/card_event/hot_potato_influence.h"
#include "game/influences/card_event/modify_tinkerer_resources_every_turn_influence.h"
