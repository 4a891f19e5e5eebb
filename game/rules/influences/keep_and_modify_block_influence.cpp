/*
 * Answers the block-keeping query with yes for its linked hero while alive; the rest comes from
 * DskModifyBlockInfluence.
 */
#include "game/rules/influences/keep_and_modify_block_influence.h"

#include "game/rules/board/character_obj.h"

VYR_CLASS(DskKeepAndModifyBlockInfluence, DskModifyBlockInfluence, IKeepPlayerBlockInfluence)

bool DskKeepAndModifyBlockInfluence::KeepsBlock(DskCharacterObj* hero) {
  if (!hero || hero->IsDead() || hero->id != GetLinkedCharacterId()) return false;
  NotifyUsed();
  return true;
}
