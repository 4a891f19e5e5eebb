#pragma once
// Blocks that change what the blocks below them see, or mark the board while a card is aimed:
// held targets, removed targets, a moved effect origin, a chosen subsector number and highlights.
// A subsector number is sector x 10 + range ring.
#include "game/blocks/target_edit_blocks/hold_target_card_block.h"
#include "game/blocks/target_edit_blocks/remove_target_card_block.h"
#include "game/blocks/target_edit_blocks/set_origin_card_block.h"
#include "game/blocks/target_edit_blocks/get_subsector_id_card_block.h"
#include "game/blocks/target_edit_blocks/highlight_targets_card_block.h"
