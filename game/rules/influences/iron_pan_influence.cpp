/*
 * Rewrites the damage of a monster's hit when the damage hook is asked about it. The value passes
 * through unchanged unless the target is the linked hero and the attack found in the attacker's
 * intent has the configured type. The parameters declared here are read again for each matching
 * hit, and no state is kept between calls.
 */
#include "game/rules/influences/iron_pan_influence.h"

#include <cmath>

#include "game/rules/board/character_obj.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_obj.h"

namespace {
constexpr const char* kDamageMultiplier = "Damage multiplier";
constexpr const char* kDamageAddition = "Damage addition";
constexpr const char* kAttackType = "Attack type";
}  // namespace

VYR_CLASS(DskIronPanInfluence, DskInfluenceInstanceBase, IMonsterDamageModifierInfluence)

void DskIronPanInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kDamageMultiplier));
  DeclareParam(influenceClass, new ParamObjectInt(kDamageAddition));
  DeclareParam(influenceClass, new ParamObjectMonsterAttackType(kAttackType));
}

int16_t DskIronPanInfluence::ModifyMonsterDamage(DskMonsterObj* attacker, DskCharacterObj* target, int16_t damage) {
  if (!target || target->id != GetLinkedCharacterId()) return damage;
  DskMonsterAttackAction* attack = DskMonsterAttackAction::FindAttack(attacker ? attacker->GetIntent() : nullptr);
  DskInfluenceClass* cls = GetInfluenceClass();
  const uint8_t type = cls ? cls->GetParamValue<ParamObjectMonsterAttackType>(kAttackType, 0) : 0;
  // When FindAttack returns nothing the damage stays untouched, even if the configured type is 0.
  if (!attack || attack->type != static_cast<int32_t>(type)) return damage;
  // The amount is the attack's unsigned 16-bit damage.
  const double scaled = std::floor(double(static_cast<uint16_t>(damage)) * double(GetParamFloat(kDamageMultiplier, 0.0f)));
  // Damage 10 with multiplier 1.5 and addition 3 gives 15 + 3 = 18. The sum is taken in 64 bits,
  // so a large addition cannot overflow it.
  const int64_t result = int64_t(GetParamInt(kDamageAddition, 0)) + DskSaturate<int32_t>(scaled);
  return static_cast<int16_t>(static_cast<uint16_t>(result));
}
