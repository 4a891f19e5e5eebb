#pragma once
// What several influences that change a card's damage by health share (each has a header of its own
// in this folder): the parameter names they read alike and the card and arena checks.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"

namespace DskHealthDamageInfluencesShared {

constexpr const char* kDamageMultiplier = "Damage multiplier";
constexpr const char* kAttackCardsOnly = "Attack cards only";
constexpr const char* kHPPercentage = "HP percentage threshold";
bool IsAttackCard(const DskCardContext& context);
DskDungeon* ArenaOfContext(const DskCardContext& context);
int32_t Saturate(int64_t value);

}  // namespace DskHealthDamageInfluencesShared
