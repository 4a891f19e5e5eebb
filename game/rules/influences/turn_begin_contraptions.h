#pragma once
// What several contraptions that act on monsters in a battle phase share (each has a header of its
// own in this folder): the parameter names they read alike and whether a monster shows its attack.
#include "game/rules/influences/influence_hooks.h"

namespace DskTurnBeginContraptionsShared {

constexpr const char* kCount = "Count";
constexpr const char* kDamage = "Damage";
bool ShowsAttack(DskMonsterObj* monster);

}  // namespace DskTurnBeginContraptionsShared
