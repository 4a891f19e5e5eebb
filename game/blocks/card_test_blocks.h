#pragma once
// Small blocks that decide whether a card can be played or which of two child lists runs: a count
// of filtered cards in a range, the played card's type, children that are only asked, and a block
// that makes its card unplayable.
#include "game/blocks/card_test_blocks/card_count_card_block.h"
#include "game/blocks/card_test_blocks/check_card_type_card_block.h"
#include "game/blocks/card_test_blocks/can_be_played_card_block.h"
#include "game/blocks/card_test_blocks/cant_play_card_block.h"
