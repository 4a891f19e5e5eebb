/*
 * Divides the summed counters of one named influence on the linked hero by a target count, and
 * overrides the active state to true once a whole step is held.
 */
#include "game/rules/influences/act_on_influence_count_influence.h"

#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/resource_influences.h"

using namespace DskResourceInfluencesShared;

VYR_IMPLEMENT_CLASS(DskActOnInfluenceCountInfluence, "DskActOnInfluenceCountInfluence", nullptr, nullptr, nullptr,
                    nullptr,
                    VYR_BASE(DskActOnInfluenceCountInfluence, DskInfluenceInstanceBase))

int32_t DskActOnInfluenceCountInfluence::CountSteps(DskDungeon* arena) {
  const int32_t target = GetParamInt(kTargetCount, 0);
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  // A target count of 0 or below gives nothing rather than a division by it.
  if (target <= 0 || !influences) return 0;
  // Integer division drops the remainder: with a target count of 3, summed counters of 7 give 2
  // steps, while 2 give 0 and so an inactive influence.
  return influences->CountInfluence(GetParamString(kInfluenceName, ""), GetLinkedCharacterId(),
                                    DskInfluenceController::COUNT_SUM_COUNTERS) /
         target;
}

std::optional<bool> DskActOnInfluenceCountInfluence::GetActiveOverride() {
  return CountSteps(DskDungeon::GetCurrentArena()) > 0;
}
