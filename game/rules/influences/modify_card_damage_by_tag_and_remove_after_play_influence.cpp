/*
 * Sets the counter to 0 when the linked hero uses a matching card, which makes the inherited
 * removal check true; other cards leave it as it was.
 */
#include "game/rules/influences/modify_card_damage_by_tag_and_remove_after_play_influence.h"

#include "game/rules/influences/running_battle.h"

VYR_CLASS(DskModifyCardDamageByTagAndRemoveAfterPlayInfluence, DskModifyCardDamageInfluence)

int DskModifyCardDamageByTagAndRemoveAfterPlayInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (const DskCardContext* context = LinkedHeroUseRequest(event); context && PassesTagFilter(*context)) SetCounter(0);
  return DskModifyCardDamageInfluence::ProcessEvent(event);
}
