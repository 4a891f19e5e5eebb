#pragma once
// Contraptions that strengthen their hero: one that pays at every turn start and scales the hero's
// card damage to monsters and the block its cards give, and one that turns each paid activation into
// block.
#include "game/influences/opus/magnum_opus_influence.h"
#include "game/influences/opus/mechatronic_influence.h"
