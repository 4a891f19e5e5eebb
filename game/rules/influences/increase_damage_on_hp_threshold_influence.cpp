/*
 * Adds multiplier times counter to cards played on monsters while the inherited threshold test
 * holds. The test is made anew at each damage query, so the bonus starts and stops with its answer
 * and no state is kept here.
 */
#include "game/rules/influences/increase_damage_on_hp_threshold_influence.h"

#include "game/rules/content/param_objects.h"
#include "game/rules/influences/health_damage_influences.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskHealthDamageInfluencesShared;

namespace {
constexpr const char* kIncludeOthers = "Include others";
}  // namespace

VYR_CLASS(DskIncreaseDamageOnHpThresholdInfluence, DskOnHPBelowThresholdInfluence, ICardDamageModifierInfluence)

void DskIncreaseDamageOnHpThresholdInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kHPPercentage));
  DeclareParam(influenceClass, new ParamObjectInt(kDamageMultiplier));
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeOthers));
}

int32_t DskIncreaseDamageOnHpThresholdInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                                           int32_t damage) {
  if (!context.character || !Vyr::Cast<DskMonsterObj>(target)) return damage;
  // Another hero's card counts only with the parameter on; its fallback is false.
  if (context.character->id != GetLinkedCharacterId() && !GetParamBool(kIncludeOthers, false)) return damage;
  if (!IsBelowThreshold(ArenaOfContext(context))) return damage;
  // With multiplier 3 and counter 2, 6 damage becomes 12. The sum is made in 64 bits and clamped,
  // so it cannot wrap.
  return Saturate(int64_t(damage) + int64_t(GetParamInt(kDamageMultiplier, 3)) * GetCounter());
}
