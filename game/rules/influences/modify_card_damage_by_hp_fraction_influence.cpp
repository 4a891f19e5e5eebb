/*
 * Multiplies card damage in the second modifier pass once the hero's hit points have fallen to a
 * share of the maximum. Every condition that fails returns the damage unchanged, and the counter
 * plays no part in the result.
 */
#include "game/rules/influences/modify_card_damage_by_hp_fraction_influence.h"

#include <cmath>

#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/health_damage_influences.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskHealthDamageInfluencesShared;

namespace {
constexpr const char* kHpFraction = "Hp fraction threshold";
}  // namespace

VYR_CLASS(DskModifyCardDamageByHpFractionInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)

void DskModifyCardDamageByHpFractionInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kHpFraction));
  DeclareParam(influenceClass, new ParamObjectInt(kDamageMultiplier));
  DeclareParam(influenceClass, new ParamObjectBool(kAttackCardsOnly));
}

int32_t DskModifyCardDamageByHpFractionInfluence::GetModifiedDamage_Multiplicative(DskCardContext context,
                                                                                  EmwDungObj* target, int32_t damage) {
  // The card must belong to the linked hero and the target must be a monster.
  if (!context.character || context.character->id != GetLinkedCharacterId() || !Vyr::Cast<DskMonsterObj>(target))
    return damage;
  if (GetParamBool(kAttackCardsOnly, true) && !IsAttackCard(context)) return damage;
  DskCharacterDungeonComponent* piles = PilesOf(context.character);
  if (!piles) return damage;
  // The threshold is rounded down: with 25 maximum hit points and a fraction of 0.5 the limit is
  // 12, so a hero at 12 gets the multiplier and one at 13 does not.
  const double limit = std::floor(double(piles->maxHitPoints) * GetParamFloat(kHpFraction, 0.5f));
  if (double(piles->hitPoints) > limit) return damage;
  // The product is formed in 64 bits, so it cannot overflow before Saturate brings it back to the
  // 32-bit result.
  return Saturate(int64_t(damage) * GetParamInt(kDamageMultiplier, 2));
}
