#pragma once
// Abstract intermediate bases of concrete influences. Neither is ever created by name; they exist so
// that their families share code and the registry knows them.
#include "game/influences/bases/increase_monsters_strength_influence.h"
#include "game/influences/bases/on_block_left_influence.h"
