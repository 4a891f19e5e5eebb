#pragma once
// Blocks that act on the heroes' battle piles: drawing, adding new cards from the card pool, asking
// for the played card to end in another pile, and shuffling a pile.
#include "game/blocks/pile_blocks/draw_card_block.h"
#include "game/blocks/pile_blocks/card_add_card_block.h"
#include "game/blocks/pile_blocks/card_move_card_block.h"
#include "game/blocks/pile_blocks/shuffle_card_block.h"
