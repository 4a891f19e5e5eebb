#pragma once
// Blocks that act on influences already in play: take them off a figure (whole, or one stack),
// set off the hero's activatable ones, and move some of the hero's to the front or back of its
// group, which reorders the bar and the order they run in.
#include "game/blocks/influence_edit_blocks/remove_influence_card_block.h"
#include "game/blocks/influence_edit_blocks/activate_influence_card_block.h"
#include "game/blocks/influence_edit_blocks/influence_move_card_block.h"
