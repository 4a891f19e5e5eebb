#pragma once
#include <cstdint>
#include <string>

#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

class DskMonsterObj;

namespace DskMarks {
// The first influence of that class name in any group of the battle, or null.
DskInfluenceInstanceBase* FindMark(DskDungeon* arena, const std::string& markName);
// A monster neither dead nor dying, other than `excluded`, chosen with the shared generator; null
// when there is none.
DskMonsterObj* RandomMonster(DskDungeon* arena, DskMonsterObj* excluded);
// A mark of the class linked to the monster with that counter, added last to the global group
// (where a stacking mark merges into the one there). False when the class is unknown.
bool CreateMark(DskDungeon* arena, const std::string& markName, DskMonsterObj* monster, int32_t counter);
}  // namespace DskMarks
