#pragma once
// A monster's condition on whether the monster is a boss (1) or not (0).
#include "game/rules/monsters/param_check_operand.h"

DSK_PARAM_CHECK_OPERAND(DskMonsterBossOperand)
