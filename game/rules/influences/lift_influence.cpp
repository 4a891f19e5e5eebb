/*
 * Turns damage dealt by the linked hero into stacks of another influence. OnMonsterDamaged adds a
 * hit to the counter, keeps the remainder there and pushes the influence for the full thresholds.
 * Its counter writes go through the overridden SetCounter, which sends the use notice when the
 * value changes. OnCardDamagesMonster stands apart from this and only sets the active state.
 */
#include "game/rules/influences/lift_influence.h"

#include <string>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/damage_cap_influences.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskDamageCapInfluencesShared;

namespace {
constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kInfluenceGain = "Influence gain";
constexpr const char* kDamageTreshold = "Damage treshold";
}  // namespace

VYR_CLASS(DskLiftInfluence, DskInfluenceInstanceBase, IOnMonsterDamageInfluence)

void DskLiftInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectInt(kInfluenceGain));
  DeclareParam(influenceClass, new ParamObjectInt(kDamageTreshold));
}

void DskLiftInfluence::SetCounter(int32_t value) {
  // An unchanged value sends no notice. With threshold 8, counter 3 and a hit of 16, the remainder
  // is 3 again, so nothing is announced here while two grants still follow.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

void DskLiftInfluence::OnMonsterDamaged(DskDungeon* arena, DskMonsterObj*, EmwDungObj* source, int32_t damage,
                                        int32_t, uint32_t) {
  DskCharacterObj* hero = LinkedHero(source, GetLinkedCharacterId());
  if (!IsExecutedLocally() || !hero || damage <= 0) return;
  const int64_t total = int64_t(damage) + GetCounter();
  const int32_t threshold = GetParamInt(kDamageTreshold, 8);
  // Has to come before the remainder and the division below, which a threshold of 0 would make
  // undefined.
  if (threshold < 1) {
    // No whole threshold can be counted: the damage stays in the counter until the data is fixed.
    if (!badThresholdLogged_)
      Vyr::Log(Vyr::LOG_ERROR, "DskLiftInfluence::OnMonsterDamaged -> \"%s\" is %d, below 1", kDamageTreshold,
               threshold);
    badThresholdLogged_ = true;
    SetCounter(ClampI32(total));
    return;
  }
  // With threshold 8, a counter of 5 and a hit of 12 make 17: 1 stays in the counter and 2 grants
  // are due, which at a gain of 3 push 6.
  SetCounter(static_cast<int32_t>(total % threshold));
  const int64_t grants = total / threshold;
  if (grants < 1) return;
  const std::string name = GetParamString(kInfluenceName, "stamina");
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* cls = manager ? manager->FindByName(name.c_str()) : nullptr;
  if (!cls) {
    return Vyr::Fail<void>("DskLiftInfluence::OnMonsterDamaged -> Cannot find influence: %s", name.c_str());
  }
  if (!arena) arena = DskDungeon::GetCurrentArena();
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  if (!influences) return;
  DskInfluenceSupport::PushNewInfluence(cls, hero, influences,
                                        ClampI32(int64_t(GetParamInt(kInfluenceGain, 1)) * grants));
}

void DskLiftInfluence::OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext,
                                            int32_t damage) {
  // The block must be exceeded, not just met: against 5 block, 5 damage does nothing here and 6
  // sets the influence active.
  if (hero && monster && hero->id == GetLinkedCharacterId() && monster->block < damage) SetActive(true);
}
