#pragma once
// Features that shape the battle around a monster: a cap on the card damage it takes, and the tile a
// floor's board starts on.
#include "game/monsters/monster_board_features/monster_feature_limit_incoming_damage.h"
#include "game/monsters/monster_board_features/monster_feature_alter_dungeon_tile_type.h"
