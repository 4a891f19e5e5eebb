#pragma once
// The battle flow's parts that need the run and its artifacts, bound to the battle's flow edges
// (game/rules/battle/battle_flow_edges.h) at start-up.
#include <cstdint>

namespace Vyr {
class Object;
}
class DskBattleControllerBase;
class DskCharacterDungeonComponent;
class DskEndBattleState;

namespace DskBattleFlowParts {

// The run half of the end state's entry: the heroes' battle values go back into the run, the run log
// gets the battle's scores and markers, the run goes on or closes (its next screen queued), and the
// hero is saved. A hero that retired during the battle is left as it is.
void EndIntoRun(DskEndBattleState& state, DskBattleControllerBase* controller);
// The artifacts' forced starting cards go to the hand (the discard pile once the hand is full);
// answers how many were found.
int32_t DrawForcedCards(Vyr::Object* hero, DskCharacterDungeonComponent* piles);

}  // namespace DskBattleFlowParts
