#pragma once
// Blocks between a card's channels and the figures' stats: Param changes a stat of each receiver
// through the figures' stat controllers, ReadStats copies a stat of the first receiver into a channel.
#include "game/blocks/stat_blocks/card_stat.h"
#include "game/blocks/stat_blocks/param_card_block.h"
#include "game/blocks/stat_blocks/read_stats_card_block.h"
