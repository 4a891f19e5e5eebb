#pragma once
// A monster's condition on the mana of the hero in the monster's sector.
#include "game/rules/monsters/param_check_operand.h"

DSK_PARAM_CHECK_OPERAND(DskHeroManaOperand)
