/*
 * Ties the blockless turn end base to its parent; subclasses implement OnTurnEndWithoutBlock.
 */
#include "game/rules/influences/on_turn_end_without_block_influence.h"

VYR_CLASS(DskOnTurnEndWithoutBlockInfluence, DskInfluenceInstanceBase)
