#pragma once
// A monster's condition on the monster's hit points as a percentage of its maximum (0 to 100).
#include "game/rules/monsters/param_check_operand.h"

DSK_PARAM_CHECK_OPERAND(DskMonsterHPPercentOperand)
