#pragma once
// Influences that count or answer kills and damage dealt to monsters: monster strength for a
// neighbour's death or an unharmed chief, random strength changes, new influences for kills and
// damage, a first-kill heal and eggs laid for every death.
#include "game/influences/kill/amok_influence.h"
#include "game/influences/kill/buffalo_influence.h"
#include "game/influences/kill/change_infleunce_count_on_monsters_threshold_kill_influence.h"
#include "game/influences/kill/increase_influence_count_on_total_damage_dealt_influence.h"
#include "game/influences/kill/first_blood_influence.h"
#include "game/influences/kill/laying_eggs_influence.h"
#include "game/influences/kill/chieftain_influence.h"
#include "game/influences/kill/modify_random_monster_strength_influence.h"
