#pragma once
// Blocks that make a card act on the board: the hero's melee swing that runs its children when it
// lands, killing monsters outright, and freezing or stunning monsters (or ending those states).
// Controllers are made only on the machine that decides the figure; the others see their results.
#include "game/blocks/monster_effect_blocks/attack_card_block.h"
#include "game/blocks/monster_effect_blocks/kill_card_block.h"
#include "game/blocks/monster_effect_blocks/apply_monster_effect_card_block.h"
