#pragma once
// A monster's condition on the monster's strength.
#include "game/rules/monsters/param_check_operand.h"

DSK_PARAM_CHECK_OPERAND(DskMonsterStrengthOperand)
