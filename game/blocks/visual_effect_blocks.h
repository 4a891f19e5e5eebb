#pragma once
// Blocks that put a card's effect on the board: action effects at the figures and points of the
// play, bent lightning bolts to the receivers, and projectiles that run blocks where they land.
// The two that draw random numbers seed a block-local engine from a value kept in the card's value
// cache, so every co-op peer draws the same bends and speeds.
#include "game/blocks/visual_effect_blocks/block_seed.h"
#include "game/blocks/visual_effect_blocks/simple_fx_card_block.h"
#include "game/blocks/visual_effect_blocks/lightning_card_block.h"
#include "game/blocks/visual_effect_blocks/projectile_card_block.h"
