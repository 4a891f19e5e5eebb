/*
 * Queues a heal of mana times counter on an authoritative hero, then signals use and the owner's
 * effects whether or not the hero is authoritative.
 */
#include "game/rules/influences/heal_on_mana_left_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskHealOnManaLeftInfluence, DskOnManaLeftInfluence)

void DskHealOnManaLeftInfluence::OnManaLeft(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) {
  // With 3 mana left and a counter of 4 the product is 12; multiplying in 64 bits keeps large
  // values from wrapping before the bounds call.
  if (hero->authoritative)
    QueueHP(hero, DskContentBounds::Amount(int64_t(mana) * GetCounter(), GetInfluenceClassName(), "heal"), true);
  NotifyUsed();
  TriggerOwnerEffects(arena);
}
