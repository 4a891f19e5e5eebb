#pragma once
// A monster's condition on the hit points of the hero in the monster's sector as a percentage of its maximum.
#include "game/rules/monsters/param_check_operand.h"

DSK_PARAM_CHECK_OPERAND(DskHeroHPPercOperand)
