/*
 * Says yes to keeping block only for the linked, living hero, and reports a use with each yes.
 */
#include "game/rules/influences/keep_block_influence.h"

#include "game/rules/board/character_obj.h"

VYR_CLASS(DskKeepBlockInfluence, DskInfluenceInstanceBase, IKeepPlayerBlockInfluence)

bool DskKeepBlockInfluence::KeepsBlock(DskCharacterObj* hero) {
  if (!hero || hero->IsDead() || hero->id != GetLinkedCharacterId()) return false;
  NotifyUsed();
  return true;
}
