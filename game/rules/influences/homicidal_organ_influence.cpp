/*
 * Counts the skill cards in the owner's hand whenever damage is asked for and adds a flat bonus if
 * an enabled comparison with the wanted number holds. Nothing is cached, so the bonus follows the
 * hand as cards come and go. The counter has no part in the bonus and only decides when the
 * influence is removed.
 */
#include "game/rules/influences/homicidal_organ_influence.h"

#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;
using namespace DskCardBonusInfluenceBaseShared;

namespace {
constexpr const char* kSkillCount = "Skill count";
constexpr const char* kApplyLess = "Apply if less";
constexpr const char* kApplyEqual = "Apply if equal";
constexpr const char* kApplyMore = "Apply if more";
constexpr uint8_t kSkillType = 1;
}  // namespace

VYR_CLASS(DskHomicidalOrganInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)

void DskHomicidalOrganInfluence::SetCounter(int32_t value) {
  // Use is signalled before the new value is stored, and only for a real change.
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskHomicidalOrganInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // A counter of zero or below removes the influence whatever the base class says; above zero the
  // base class decides.
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int32_t DskHomicidalOrganInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                               int32_t damage) {
  // The same damage is returned for a card or target that does not qualify, so the caller sees no
  // change.
  if (!IsOwnersCardOnMonster(context, target)) return damage;
  DskCharacterDungeonComponent* piles = PilesOf(context.character);
  if (!piles) return damage;
  int32_t skills = 0;
  // A card without a class is passed over and does not count as a skill.
  for (DskCardInstance* card : piles->Pile(PILE_HAND))
    if (DskCardClass* cls = card->GetCardClass(); cls && cls->type == kSkillType) ++skills;
  const int32_t wanted = GetParamInt(kSkillCount, 0);
  // The three switches are independent and can be combined. With less and equal on and a wanted
  // count of 2, hands with 0, 1 or 2 skills qualify and a hand with 3 does not. With all three
  // off, which is the fallback, no hand qualifies.
  const bool applies = (GetParamBool(kApplyLess, false) && skills < wanted) ||
                       (GetParamBool(kApplyEqual, false) && skills == wanted) ||
                       (GetParamBool(kApplyMore, false) && skills > wanted);
  // With an extra of 3, a card dealing 6 deals 9.
  return applies ? damage + GetParamInt(kExtraDamage, 1) : damage;
}

void DskHomicidalOrganInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kExtraDamage));
  DeclareParam(influenceClass, new ParamObjectInt(kSkillCount));
  DeclareParam(influenceClass, new ParamObjectBool(kApplyLess));
  DeclareParam(influenceClass, new ParamObjectBool(kApplyEqual));
  DeclareParam(influenceClass, new ParamObjectBool(kApplyMore));
}
