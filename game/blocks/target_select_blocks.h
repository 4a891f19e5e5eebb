#pragma once
// Blocks that decide which figures the blocks below them act on: a filtered, ordered and counted
// pick from a receiver list, a sort of the context's own targets by a stat, and the monsters around
// the first target. Each pick depends on the card context alone, so both passes of a play and
// every co-op peer choose alike.
#include "game/blocks/target_select_blocks/target_select_card_block.h"
#include "game/blocks/target_select_blocks/target_sort_card_block.h"
#include "game/blocks/target_select_blocks/get_targets_in_proximity_select_card_block.h"
