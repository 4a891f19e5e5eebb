/*
 * Registers the always-refusing block so that streams can build it.
 */
#include "game/rules/blocks/cant_play_card_block.h"

VYR_CLASS(DskCantPlayCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCantPlayCardBlock)
