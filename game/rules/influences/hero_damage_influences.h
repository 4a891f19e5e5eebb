#pragma once
// What several influences that answer a hit on their hero share (each has a header of its own in
// this folder): the stamina they give and the strike back on the attacker.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

namespace DskHeroDamageInfluencesShared {

constexpr const char* kStamina = "stamina";
DskDungeon* BoardOf(EmwDungeonBase* arena);
void GiveStamina(DskDungeon* arena, EmwDungObj* hero, int32_t amount);

// The effects of a strike back on a monster attacker, then the hit where the monster is decided.
void StrikeBack(DskInfluenceInstanceBase* influence, EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source,
                int32_t amount);

}  // namespace DskHeroDamageInfluencesShared
