#pragma once
// Influences that react when their hero's cards move between its piles: on draws of chosen cards
// (block, strikes at the nearest monsters), on drawn status cards (more draws) and on any move
// (a new hand once the hand has been emptied during the heroes' turn). Those that change state on
// these events let the other co-op peers replay it through their state records.
#include "game/influences/on_draw_card/on_draw_card_influence.h"
#include "game/influences/on_draw_card/mindset_influence.h"
#include "game/influences/on_draw_card/grit_influence.h"
#include "game/influences/on_draw_card/conduit_aura_influence.h"
#include "game/influences/on_draw_card/status_draw_influence.h"
#include "game/influences/on_draw_card/on_move_card_influence.h"
#include "game/influences/on_draw_card/sticky_fingers_influence.h"
