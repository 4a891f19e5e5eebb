/*
 * Charges the hero for a committed mana exchange by queueing one hit, sized by the missing mana,
 * that ignores block.
 */
#include "game/rules/influences/burrito_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/battle_hits.h"

VYR_CLASS(DskBurritoInfluence, DskExchangeManaInfluence)

void DskBurritoInfluence::OnExchangeCommitted(DskDungeon* arena, DskCharacterObj* hero) {
  // Without an arena the speed factor falls back to 1 when the duration is scaled.
  DskBattleHits::Queue(hero, {.amount = GetMissingMana(),
                              .flags = DskCharacterObj::kHitIgnoresBlock,
                              .swoosh = kHitKind,
                              .durationMs = DskBattleTiming::Scaled(kHitMs, arena ? arena->GetSpeedFactor() : 1.0f)});
}
