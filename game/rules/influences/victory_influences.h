#pragma once
// What several influences that answer a hit on their hero or a won battle share (each has a header
// of its own in this folder): the battle board of an arena.
#include "game/rules/influences/influence_hooks.h"

namespace DskVictoryInfluencesShared {

DskDungeon* BoardOf(EmwDungeonBase* arena);

}  // namespace DskVictoryInfluencesShared
