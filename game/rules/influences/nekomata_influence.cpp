/*
 * Counts plays of the tracked card and leaves the one that completes the count to the parent
 * class, which handles it as a replay. The parent also receives every event that is not counted
 * here.
 */
#include "game/rules/influences/nekomata_influence.h"

#include "game/rules/board/battle_events.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/edges/game_edges.h"

namespace {
constexpr const char* kRepeatCount = "Repeat count";
}  // namespace

VYR_CLASS(DskNekomataInfluence, DskPlaySpecificCardMultipleInfluence)

int DskNekomataInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventPlayCard::kKind) {
    auto* use = static_cast<DskEventPlayCard*>(event);
    // Uses short of the repeat count only count up; the one that reaches it queues the replay.
    if (GetCounter() + 1 < GetParamInt(kRepeatCount, 10) && IsLinkedHero(use->context) && Queue().empty() &&
        use->card && use->card == GetTrackedCard()) {
      SetCounter(GetCounter() + 1);
      // Returning here keeps the counted use from the parent's own handling.
      return 1;
    }
  }
  return DskPlaySpecificCardMultipleInfluence::ProcessEvent(event);
}

void DskNekomataInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskPlaySpecificCardMultipleInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kRepeatCount));
}
