/*
 * Counts monster deaths as eggs and turns the count into summoned monsters when the monsters' turn
 * ends. OnMonsterKilled adds to the counter, BeginExecute checks the phase and the count, and
 * SpawnEggs reads that same counter as the number to summon. The counter and the summon are
 * handled only where the influence is executed locally, while the use notice goes out before that
 * check.
 */
#include "game/rules/influences/laying_eggs_influence.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/kill_influences.h"
#include "game/rules/influences/kill_rules.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_summon.h"

using namespace DskInfluenceSupport;
using namespace DskKillInfluencesShared;

namespace {
constexpr const char* kEggsForSummoned = "Eggs for summoned";
constexpr const char* kEggsForNonSummoned = "Eggs for non-summoned";
constexpr const char* kMonsterType = "Monster type";
}  // namespace

VYR_CLASS(DskLayingEggsInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

void DskLayingEggsInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kEggsForSummoned));
  DeclareParam(influenceClass, new ParamObjectInt(kEggsForNonSummoned));
  DeclareParam(influenceClass, new ParamObjectString(kMonsterType));
}

void DskLayingEggsInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj*,
                                             DskCardContextCache*) {
  if (!monster || !IsExecutedLocally() || !DskKillRules::AcceptsKills(arena)) return;
  // The amount depends on whether the dead monster was itself summoned. With 1 for summoned and 2
  // for non-summoned, two summoned deaths and one other add 1 + 1 + 2 = 4 eggs.
  const int32_t eggs = GetParamInt(monster->IsSummoned() ? kEggsForSummoned : kEggsForNonSummoned, 0);
  // The sum is made in 64 bits and clamped, so a large parameter cannot overflow the counter.
  SetCounter(static_cast<int32_t>(std::clamp<int64_t>(int64_t(GetCounter()) + eggs, INT32_MIN, INT32_MAX)));
}

void DskLayingEggsInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_MONSTERS_TURN_END || GetCounter() <= 0) return;
  NotifyUsed();
  if (!IsExecutedLocally()) return;
  SpawnEggs(ArenaOf(execution.controller));
  // Cleared after SpawnEggs, which takes its amount from the counter; clearing first would ask for
  // 0 monsters. This also happens when SpawnEggs gives up early, so those eggs are not kept for
  // the next turn.
  SetCounter(0);
}

void DskLayingEggsInfluence::SpawnEggs(DskDungeon* arena) {
  const std::string type = GetParamString(kMonsterType, "");
  DskMonsterManager* monsters = DskMonsterManager::Instance();
  if (!monsters || type.empty() || !monsters->FindByName(type.c_str())) {
    return Vyr::Fail<void>("DskLayingEggsInfluence::SpawnEggs -> unknown monster type '%s'", type.c_str());
  }
  DskMonsterObj* own = FindMonster(arena, GetLinkedCharacterId());
  // Hatching needs a living layer, because its place on the board is where the summon starts from.
  if (!own || own->IsDead()) return;
  // Hatched near the layer, in its own sector, through the monsters' summon rules.
  DskSummonProperties eggs;
  eggs.monsterTypes = {type};
  eggs.SetAmount(GetCounter());
  eggs.circleMode = 1;
  if (!eggs.Summon(arena, own, nullptr))
    Vyr::Log(Vyr::LOG_ERROR, "DskLayingEggsInfluence::SpawnEggs -> didn't find any position");
}
