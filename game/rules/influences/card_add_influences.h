#pragma once
// What several influences that add random cards to heroes share (each has a header of its own in
// this folder): the effect a hero shows, the living heroes, the pick of one, and plain card pointers.
#include <vector>

#include "engine/core/ref_obj.h"

class DskCardInstance;
class DskCharacterObj;
class DskDungeon;

namespace DskCardAddInfluencesShared {

// The common effect a hero shows when it receives cards.
constexpr const char* kDrawEffect = "draw";
std::vector<DskCharacterObj*> LivingHeroes(DskDungeon* arena);
DskCharacterObj* PickOne(const std::vector<DskCharacterObj*>& heroes);
std::vector<DskCardInstance*> Raw(const std::vector<Vyr::StrongRef<DskCardInstance>>& cards);

}  // namespace DskCardAddInfluencesShared
