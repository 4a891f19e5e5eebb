#pragma once
// Changes one channel of the card's parameter block by an operation with a second channel, clamps
// the result and, when asked, undoes the change at the card's next play or the next round.
#include "game/blocks/modify_card_block/modify_card_card_block.h"
#include "game/blocks/modify_card_block/restore_card_param_logic_obj.h"
