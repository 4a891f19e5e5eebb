/*
 * Adds flat damage to the linked hero's card hits on monsters while the hero's two predicted
 * attack values sum to less than 1. The counter does not affect the bonus, only how long the
 * influence lasts.
 */
#include "game/rules/influences/best_pal_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/damage_cap_influences.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskDamageCapInfluencesShared;

namespace {
constexpr const char* kExtraDamage = "Extra damage";
}  // namespace

VYR_CLASS(DskBestPalInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)

void DskBestPalInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kExtraDamage));
}

// An unchanged value returns early, so it neither signals a use nor reaches the base class.
void DskBestPalInfluence::SetCounter(int32_t value) {
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskBestPalInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int32_t DskBestPalInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) {
  DskCharacterObj* hero = context.character;
  if (!hero || hero->id != GetLinkedCharacterId() || !Vyr::Cast<DskMonsterObj>(target))
    return damage;
  // Only the monsters' chosen attacks count; the extra damage influences add does not.
  const int64_t attacks = int64_t(hero->predicted[0]) + hero->predicted[1];
  // The sum is taken in 64 bits and clamped, so large damage cannot overflow. With "Extra damage"
  // 2, a hit of 6 becomes 8 when no attack is predicted.
  return attacks < 1 ? ClampI32(int64_t(damage) + GetParamInt(kExtraDamage, 2)) : damage;
}
