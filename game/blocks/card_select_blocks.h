#pragma once
// Blocks that pick cards already in a hero's piles and run their children once per picked card,
// with the context pointed at that card. Prepare picks as Execute will, so the children's values
// are computed for the right cards.
#include "game/blocks/card_select_blocks/card_select_card_block.h"
#include "game/blocks/card_select_blocks/hand_neighbour_select_card_block.h"
