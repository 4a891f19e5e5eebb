/*
 * Compares the predicted monster damage on the owner with a threshold and raises the owner's turn
 * mana when the chosen comparison holds. ModifyTurnMana makes the decision and changes no state of
 * its own; BeginExecute calls it again at turn start only to learn whether to show the effect.
 */
#include "game/rules/influences/spring_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/monster_damage_prediction.h"
#include "game/rules/influences/turn_mana_influences.h"

using namespace DskInfluenceSupport;
using namespace DskTurnManaInfluencesShared;

namespace {
constexpr const char* kApplyIfMore = "Apply if more";
constexpr const char* kApplyIfEqual = "Apply if equal";
constexpr const char* kApplyIfLess = "Apply if less";
constexpr const char* kIncomingTreshold = "Incoming damage treshold";
}  // namespace

VYR_CLASS(DskSpringInfluence, DskInfluenceInstanceBase, IModifyManaInfluence)

void DskSpringInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kApplyIfMore));
  DeclareParam(influenceClass, new ParamObjectBool(kApplyIfEqual));
  DeclareParam(influenceClass, new ParamObjectBool(kApplyIfLess));
  DeclareParam(influenceClass, new ParamObjectInt(kManaBonus));
  DeclareParam(influenceClass, new ParamObjectInt(kIncomingTreshold));
}

bool DskSpringInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int32_t DskSpringInfluence::ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) {
  // Mana of other heroes, and of a dead or missing one, passes through unchanged.
  if (!IsLiving(hero) || hero->id != GetLinkedCharacterId()) return mana;
  if (!arena) arena = DskDungeon::GetCurrentArena();
  if (!arena) return mana;
  const DskPredictedDamage predicted = DskBattleHelpers::PredictMonsterDamage(arena, hero);
  // Summed in 64 bits so that several large predicted amounts cannot overflow.
  int64_t incoming = 0;
  for (int32_t amount : predicted.amounts) incoming += amount;
  const int64_t treshold = GetParamInt(kIncomingTreshold, 0);
  // The flags are independent and can be combined; with none set the bonus is not given. With
  // "less" and "equal" set, a threshold of 10 and 10 incoming, a bonus of 1 turns 3 mana into 4.
  const bool applies = (GetParamBool(kApplyIfLess, false) && incoming < treshold) ||
                       (GetParamBool(kApplyIfEqual, false) && incoming == treshold) ||
                       (GetParamBool(kApplyIfMore, false) && incoming > treshold);
  return applies ? mana + GetParamInt(kManaBonus, 0) : mana;
}

void DskSpringInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* owner = FindHero(arena, execution.linkedCharacterId);
  // Passing 0 as the mana makes the result the bonus alone, so above 0 means the condition holds
  // and there is something to show.
  if (owner && ModifyTurnMana(arena, owner, 0) > 0) {
    NotifyUsed();
    TriggerOwnerEffects(arena);
  }
}
