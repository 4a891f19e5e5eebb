/*
 * Shifts the damage of its hero's cards by an amount that depends on the ring the target stands
 * in. GetModifiedDamage_Additive first lets unrelated damage through untouched, then looks up the
 * ring's change and applies the lower limit last.
 */
#include "game/rules/influences/modify_cards_damage_by_range_influence.h"

#include <algorithm>

#include "game/rules/content/param_objects.h"
#include "game/rules/influences/health_damage_influences.h"
#include "game/rules/influences/kill_rules.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskHealthDamageInfluencesShared;

namespace {
constexpr const char* kFarChange = "Far range change";
constexpr const char* kNearChange = "Near range change";
constexpr const char* kMinimalDamage = "Minimal damage";
}  // namespace

VYR_CLASS(DskModifyCardsDamageByRangeInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)

void DskModifyCardsDamageByRangeInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kFarChange));
  DeclareParam(influenceClass, new ParamObjectInt(kNearChange));
  DeclareParam(influenceClass, new ParamObjectBool(kAttackCardsOnly));
  DeclareParam(influenceClass, new ParamObjectInt(kMinimalDamage));
}

int32_t DskModifyCardsDamageByRangeInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                                        int32_t damage) {
  if (!context.character || context.character->id != GetLinkedCharacterId() || !Vyr::Cast<DskMonsterObj>(target))
    return damage;
  // Without the parameter, cards that are not attacks are left alone.
  if (GetParamBool(kAttackCardsOnly, true) && !IsAttackCard(context)) return damage;
  int32_t change = 0;
  switch (DskKillRules::RingOf(ArenaOfContext(context), target)) {
    case DskDungeonSpace::RING_NEAR: change = GetParamInt(kNearChange, 0); break;
    case DskDungeonSpace::RING_FAR: change = GetParamInt(kFarChange, 0); break;
    // Another ring gives no change but still reaches the minimum below, so damage 0 becomes 1 by
    // default.
    default: break;
  }
  // The 64-bit sum cannot overflow before Saturate narrows it. Damage 5 with a change of -7 gives
  // -2, which the default minimum lifts to 1.
  return Saturate(std::max<int64_t>(GetParamInt(kMinimalDamage, 1), int64_t(damage) + change));
}
