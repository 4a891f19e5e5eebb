/*
 * Raises the damage of the owner's cards on monsters by a flat amount for a limited time. Init
 * loads the amount into the counter, the additive damage hook reads it from there, and the end of
 * the heroes' turn sets it to 0, which makes ShouldBeRemoved true. One number thus serves as both
 * the bonus and the sign of life.
 */
#include "game/rules/influences/salt_lamp_bonus_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"

namespace {
constexpr const char* kBonusDamage = "Bonus damage";
}  // namespace

VYR_CLASS(DskSaltLampBonusInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence, IOnMonsterDamageInfluence)

void DskSaltLampBonusInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  // Without the parameter the bonus is 1; a configured value of 0 or less makes the influence
  // removable at once.
  SetCounter(GetParamInt(kBonusDamage, 1));
}

bool DskSaltLampBonusInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskSaltLampBonusInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_HEROES_TURN_END) SetCounter(0);
}

int32_t DskSaltLampBonusInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                              int32_t damage) {
  // A counter of 3 turns 5 damage into 8. Reading it does not spend it, so later cards get the
  // same bonus.
  return IsOwnersCardOnMonster(context, target) ? damage + GetCounter() : damage;
}

void DskSaltLampBonusInfluence::OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj*, DskCardContext,
                                                     int32_t damage) {
  if (damage > 0 && hero && hero->id == GetLinkedCharacterId()) SetActive(true);
}

void DskSaltLampBonusInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBonusDamage));
}
