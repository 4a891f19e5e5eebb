#pragma once
// What several influences that let a hero pay missing mana otherwise share (each has a header of its
// own in this folder): the influence controller of an arena.
#include "game/rules/influences/influence_hooks.h"

class DskInfluenceController;

namespace DskManaExchangeInfluencesShared {

DskInfluenceController* InfluencesOf(DskDungeon* arena);

}  // namespace DskManaExchangeInfluencesShared
