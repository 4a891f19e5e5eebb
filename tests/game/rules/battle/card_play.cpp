/*
 * Turns a card play, or the end of a turn, into events for a battle controller; a play is a run of
 * three, sent only after a check that can refuse it before the first goes out.
 */
#include "tests/game/rules/battle/card_play.h"

#include "game/rules/board/battle_events.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/monsters/monster_obj.h"

namespace SampleBattle {

DskCardContext AimCard(const DskBattleControllerBase* controller, DskCardInstance* card,
                       DskCharacterDungeonComponent* piles, DskMonsterObj* target) {
  DskCardContext context = controller->BuildCardContext(card, piles);
  if (target) {
    context.targets = {target};
    context.targetPosition = Vyr::Point2D<float>{target->x, target->y};
  }
  return context;
}

bool PlayCard(DskBattleControllerBase* controller, DskCardInstance* card, DskCharacterDungeonComponent* piles,
              DskMonsterObj* target) {
  // Holds a reference of its own until the drag end is sent, so the card outlives the play even if
  // the piles let go of it.
  Vyr::StrongRef<DskCardInstance> held(card);
  const DskCardContext context = AimCard(controller, card, piles, target);
  // Zero alone lets the play through.
  if (context.CheckPlayable() != 0) return false;
  DskEventCardDragBegin begin(nullptr, card, context);
  controller->ProcessEvent(&begin);
  DskEventPlayCard play(nullptr, card, context, false);
  controller->ProcessEvent(&play);
  DskEventCardDragEnd end(nullptr, card);
  controller->ProcessEvent(&end);
  return true;
}

void EndTurn(DskBattleControllerBase* controller) {
  DskEventEndTurnToggled end(nullptr, 0);
  controller->ProcessEvent(&end);
}

}  // namespace SampleBattle
