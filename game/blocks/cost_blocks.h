#pragma once
// Blocks that make a card cost something besides its energy: hit points, or the "screws" and
// "crystals" counters of two influences. Prepare decides whether the cost can be paid and caches
// the verdict; Execute pays on the machine that runs the hero and branches on the verdict.
#include "game/blocks/cost_blocks/hp_loss_card_block.h"
#include "game/blocks/cost_blocks/combine_card_block.h"
