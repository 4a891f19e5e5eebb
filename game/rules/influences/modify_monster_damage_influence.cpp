/*
 * Raises monster damage against the linked hero, by percent, by a flat amount or by both from the
 * same counter. The percentage is applied and rounded down first, then the addition, and the final
 * step guarantees a visible increase.
 */
#include "game/rules/influences/modify_monster_damage_influence.h"

#include <algorithm>
#include <cmath>

#include "game/rules/board/character_obj.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/monsters/monster_obj.h"

namespace {
constexpr const char* kPercent = "Use counter as percent multiplier";
constexpr const char* kAddition = "Use counter as addition";
}  // namespace

VYR_CLASS(DskModifyMonsterDamageInfluence, DskInfluenceInstanceBase, IMonsterDamageModifierInfluence)

void DskModifyMonsterDamageInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kPercent));
  DeclareParam(influenceClass, new ParamObjectBool(kAddition));
}

int16_t DskModifyMonsterDamageInfluence::ModifyMonsterDamage(DskMonsterObj*, DskCharacterObj* target, int16_t damage) {
  if (!target || target->id != GetLinkedCharacterId()) return damage;
  // Keeps a hit of zero at zero, which the minimum increase below would otherwise turn into 1.
  if (damage == 0) return 0;
  // Counter 50 means 150 percent: damage 7 becomes 10.5 and is floored to 10.
  const int32_t percent = GetParamBool(kPercent, false) ? GetCounter() + 100 : 100;
  const int32_t addition = GetParamBool(kAddition, false) ? GetCounter() : 0;
  const float scaled = std::floor(float(damage) / 100.0f * float(percent)) + float(addition);
  // Held at 32767: a raised hit must not wrap into a small or negative one.
  const int16_t raised = DskSaturate<int16_t>(scaled);
  // With counter 5 as percent, damage 4 gives 4.2, floored to 4, so 5 is returned instead.
  return raised > damage ? raised : static_cast<int16_t>(std::min<int32_t>(damage + 1, 32767));
}
