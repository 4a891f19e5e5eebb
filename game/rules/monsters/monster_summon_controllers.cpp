#include "game/rules/monsters/monster_summon_controllers.h"
