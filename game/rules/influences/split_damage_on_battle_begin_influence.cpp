/*
 * Supplies the total, the phase and the target limit that the base class uses to split damage at a
 * turn start. The base sets the counter to 0 after dealing it, which makes ShouldBeRemoved true
 * and so keeps this to a single use.
 */
#include "game/rules/influences/split_damage_on_battle_begin_influence.h"

#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kDamage = "Damage";
constexpr const char* kMonsterCount = "Monster count";
}  // namespace

VYR_CLASS(DskSplitDamageOnBattleBeginInfluence, DskSplitDamageInfluence)

bool DskSplitDamageOnBattleBeginInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskSplitDamageInfluence::ShouldBeRemoved(arena);
}

void DskSplitDamageOnBattleBeginInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
  DeclareParam(influenceClass, new ParamObjectInt(kMonsterCount));
}

int16_t DskSplitDamageOnBattleBeginInfluence::GetTotalDamage(DskDungeon*) {
  return static_cast<int16_t>(HitAmount(GetParamInt(kDamage, 20)));
}

std::optional<int32_t> DskSplitDamageOnBattleBeginInfluence::GetMaxTargets() {
  const int32_t count = GetParamInt(kMonsterCount, 0);
  // The base takes a limit of 0 as "hit nobody", so a count of 0 or less has to become no limit
  // here. A count of 3 with five living monsters hits at most three.
  if (count > 0) return count;
  return std::nullopt;
}
