#pragma once
// The concrete heroes: the single-player hero, and the co-op heroes of the player at this computer
// and of the other players (kept in step from their state and never saved).
#include "game/run/character_variants/character_variants_shared.h"
#include "game/run/character_variants/character_instance_single.h"
#include "game/run/character_variants/character_instance_multi.h"
#include "game/run/character_variants/character_instance_multi_local.h"
#include "game/run/character_variants/character_instance_multi_remote.h"
#include "game/run/character_variants/local_hero.h"
