#pragma once
// Influences that act when their hero kills a monster: tagged cards fetched or new cards added,
// random cards discarded, block given, and kills counted into healing after a won battle.
#include "game/influences/kill_trigger/on_monster_kill_influence.h"
#include "game/influences/kill_trigger/demonic_revenge_influence.h"
#include "game/influences/kill_trigger/thriftness_influence.h"
#include "game/influences/kill_trigger/block_on_kill_influence.h"
#include "game/influences/kill_trigger/on_monster_kill_count_after_battle_influence.h"
#include "game/influences/kill_trigger/heal_for_kill_count_after_battle_influence.h"
