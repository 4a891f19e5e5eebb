#pragma once
// The card triggers the battle controllers run (battle_controller_base.h, battle_controller_single.h).
#include <cstdint>

// Which block list of a card class a trigger runs.
enum DskCardTriggerKind : uint8_t { TRIGGER_PLAYED = 0, TRIGGER_DRAWN = 1, TRIGGER_DISCARDED = 2, TRIGGER_EXHAUSTED = 3 };
