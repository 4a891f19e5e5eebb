#pragma once
// What several influences that count or answer kills share (each has a header of its own in this
// folder): raising another influence of the hero and finding a monster by id.
#include <cstdint>
#include <string>

#include "game/rules/influences/influence_hooks.h"

namespace DskKillInfluencesShared {

constexpr const char* kInfluenceName = "Influence name";

// The hero's influence of that class gets `change` more on its counter.
void RaiseHeroInfluence(DskDungeon* arena, uint32_t heroId, const std::string& name, int64_t change);
DskMonsterObj* FindMonster(DskDungeon* arena, uint32_t id);

}  // namespace DskKillInfluencesShared
