/*
 * Counts the linked hero's monster kills during a turn and, on the kill that reaches the
 * threshold, changes the count of a named influence for that hero. The influence's own counter
 * holds the tally, and the reset at the turn start makes the next change possible.
 */
#include "game/rules/influences/change_influence_count_on_monsters_threshold_kill_influence.h"

#include <cstdint>
#include <string>

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/kill_influences.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskKillInfluencesShared;

namespace {
constexpr const char* kMonstersThreshold = "Monsters threshold";
constexpr const char* kInfluenceCountChange = "Influence count change";
constexpr const char* kDefaultKillTarget = "sacrifice_patience";
}  // namespace

VYR_CLASS(DskChangeInfluenceCountOnMonstersThresholdKillInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)
VYR_FORMER_NAME(DskChangeInfluenceCountOnMonstersThresholdKillInfluence,
                "DskChangeInfleunceCountOnMonstersThresholdKillInfluence")

void DskChangeInfluenceCountOnMonstersThresholdKillInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) SetCounter(0);
}

void DskChangeInfluenceCountOnMonstersThresholdKillInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectInt(kMonstersThreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kInfluenceCountChange));
}

void DskChangeInfluenceCountOnMonstersThresholdKillInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*,
                                                                              EmwDungObj* killer,
                                                                              DskCardContextCache*) {
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  const int32_t threshold = GetParamInt(kMonstersThreshold, 10);
  // Kills count only for the linked hero, and only where that hero is authoritative. The threshold
  // test stops the tally: with a threshold of 3, the third kill raises the influence and the
  // fourth returns here. From a counter of 0, a threshold of 0 or less lets no kill through.
  if (!hero || hero->id != GetLinkedCharacterId() || !hero->authoritative || GetCounter() >= threshold) return;
  SetCounter(GetCounter() + 1);
  if (GetCounter() != threshold) return;
  std::string name = GetParamString(kInfluenceName, kDefaultKillTarget);
  // A name that is present but empty falls back to the same target as a missing one.
  if (name.empty()) name = kDefaultKillTarget;
  RaiseHeroInfluence(arena, hero->id, name, GetParamInt(kInfluenceCountChange, 0));
}
