#pragma once
// The battle figures: the synchronised figure shared by heroes and monsters (its id, the object
// controllers queued on it on the battle clock and the copy of its whole state that co-op peers
// exchange) and the hero's figure, which plays the controllers that present every change to the
// hero, takes hits and dies.
#include "game/battle/battle_figures/character_obj.h"
#include "game/battle/battle_figures/dungeon_obj_controller.h"
#include "game/battle/battle_figures/monster_obj_controller.h"
#include "game/battle/battle_figures/multiplayer_obj.h"
