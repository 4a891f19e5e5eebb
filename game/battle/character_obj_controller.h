#pragma once
// The object controllers that present every change to a hero on its figure: appearance, hits, HP,
// the maxima, mana, block, the death and the melee attack. Each applies its change when it starts,
// so the numbers change in step with the animation.
#include "game/battle/character_obj_controller/character_value_controller.h"
#include "game/battle/character_obj_controller/character_obj_controller.h"
#include "game/battle/character_obj_controller/character_appear_controller.h"
#include "game/battle/character_obj_controller/character_hit_controller.h"
#include "game/battle/character_obj_controller/character_hp_controller.h"
#include "game/battle/character_obj_controller/character_max_hp_controller.h"
#include "game/battle/character_obj_controller/character_mana_controller.h"
#include "game/battle/character_obj_controller/character_block_controller.h"
#include "game/battle/character_obj_controller/character_max_block_controller.h"
#include "game/battle/character_obj_controller/character_death_controller.h"
#include "game/battle/character_obj_controller/character_melee_attack_controller.h"
