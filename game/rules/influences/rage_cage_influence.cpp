/*
 * Changes two values of the linked hero's cards through separate hooks: damage gets a flat bonus
 * and block a factor. Each hook hands back its input unchanged when the card, target or receiver
 * doesn't qualify, and neither keeps any state between calls. Both amounts are read from the
 * influence class on every call.
 */
#include "game/rules/influences/rage_cage_influence.h"

#include <cmath>

#include "engine/core/log_sink.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/damage_rule_influences.h"
#include "game/rules/influences/running_battle.h"

using namespace DskDamageRuleInfluencesShared;

namespace {
constexpr const char* kExtraDamage = "extra_damage";
constexpr const char* kBlockMultiplier = "block_multiplier";
}  // namespace

VYR_CLASS(DskRageCageInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence,
          ICardParamValueModifierInfluence)

int32_t DskRageCageInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                         int32_t damage) {
  // Damage to a hero is left alone, even when it comes from the linked hero's own card.
  if (Vyr::Cast<DskCharacterObj>(target) || !IsLinked(context, GetLinkedCharacterId())) return damage;
  auto* extra = GetInfluenceClass() ? GetInfluenceClass()->FindParam<ParamObjectInt>(kExtraDamage) : nullptr;
  if (!extra) {
    Vyr::Log(Vyr::LOG_ERROR, "DskRageCageInfluence::GetModifiedDamage_Additive -> missing param '%s'", kExtraDamage);
    // A missing parameter costs only the bonus; the card still deals its normal damage.
    return damage;
  }
  // With an extra damage of 3, a hit of 6 becomes 9.
  return damage + extra->value;
}

int32_t DskRageCageInfluence::GetModifiedParamValue(DskCardContext context, uint8_t kind, EmwDungObj* receiver,
                                                    int32_t value) {
  if (!IsOwnBlock(context, kind, receiver, value, GetLinkedCharacterId())) return value;
  // The class declares the multiplier as an integer; only data that stores it as a float sets it.
  auto* multiplier = GetInfluenceClass() ? GetInfluenceClass()->FindParam<ParamObjectFloat>(kBlockMultiplier) : nullptr;
  // A factor of 1 is the fallback, so a missing multiplier leaves the block as it is instead of
  // wiping it out.
  float m = 1.0f;
  if (multiplier)
    m = multiplier->value;
  else
    Vyr::Log(Vyr::LOG_ERROR, "DskRageCageInfluence::GetModifiedParamValue -> missing param '%s'", kBlockMultiplier);
  // Fractions are rounded down: 5 block times 1.5 is 7.5 and gives 7.
  return DskSaturate<int32_t>(std::floor(float(value) * m));
}

void DskRageCageInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kExtraDamage));
  DeclareParam(influenceClass, new ParamObjectInt(kBlockMultiplier));
}
