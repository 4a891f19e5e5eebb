#pragma once
// The blocks that shape a card's program: a group run as one step, a branch on two channels, and a
// repeat of an enclosing block, which with a branch makes a loop.
#include "game/blocks/flow_blocks/group_card_block.h"
#include "game/blocks/flow_blocks/logic_card_block.h"
#include "game/blocks/flow_blocks/execute_parent_card_block.h"
