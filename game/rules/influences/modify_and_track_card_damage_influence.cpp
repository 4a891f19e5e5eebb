/*
 * Keeps the streak in the counter, which the inherited damage bonus is multiplied by: at 3, a
 * matching card makes it 4 and another makes it 1.
 */
#include "game/rules/influences/modify_and_track_card_damage_influence.h"

#include "game/rules/influences/running_battle.h"

VYR_CLASS(DskModifyAndTrackCardDamageInfluence, DskModifyCardDamageInfluence)

int DskModifyAndTrackCardDamageInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  // Null for another hero's card, so the streak survives it.
  if (const DskCardContext* context = LinkedHeroUseRequest(event)) {
    if (PassesTagFilter(*context))
      SetCounter(GetCounter() + 1);
    else
      SetCounter(1);
  }
  return DskModifyCardDamageInfluence::ProcessEvent(event);
}
