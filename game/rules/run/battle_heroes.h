#pragma once
// The list of a battle's heroes, the local one first.
#include <vector>

class DskBattleControllerBase;
class DskCharacterInstanceBase;

// The heroes of the battle, the local one first and then the others in the controller's order; none
// without a controller.
std::vector<DskCharacterInstanceBase*> DskListBattleHeroes(DskBattleControllerBase* controller);
