#pragma once
// Blocks that shape when and with which values other blocks run: after a random delay, at the next
// round change, with a random channel value, or with a value another card left for this frame.
// Random values are kept in the card's memo under the context's key, so a play's Execute reuses
// what its Prepare drew while the key is unchanged.
#include "game/blocks/timing_blocks/delay_card_block.h"
#include "game/blocks/timing_blocks/turn_end_card_block.h"
#include "game/blocks/timing_blocks/random_card_block.h"
#include "game/blocks/timing_blocks/global_param_card_block.h"
