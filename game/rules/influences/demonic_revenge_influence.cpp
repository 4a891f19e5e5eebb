/*
 * Makes a hero pay for kills with cards from the hand. OnCardKillsMonster only marks the influence
 * as active, while OnMonsterKilled does the discarding. Both act only for a hero that is
 * authoritative on this machine, so the random picks are made in one place.
 */
#include "game/rules/influences/demonic_revenge_influence.h"

#include <cstdint>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/kill_trigger_influences.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskKillTriggerInfluencesShared;

VYR_CLASS(DskDemonicRevengeInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

void DskDemonicRevengeInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj*, DskCardContext) {
  if (hero && hero->authoritative) SetActive(true);
}

void DskDemonicRevengeInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj* killer,
                                                 DskCardContextCache*) {
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  if (!hero || !hero->authoritative || !MonstersRemain(arena)) return;
  // Holds a reference to this influence so that it outlives the calls below, even if one of them
  // leads to its removal.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!piles) return;
  for (int32_t i = 0, runs = CounterRuns(); i < runs; ++i) {
    // The hand is copied afresh on each run because the move changes it. The empty check also
    // guards the modulo: with 2 runs and 1 card, the first run discards it and the second stops.
    const std::vector<DskCardInstance*> hand = piles->Pile(PILE_HAND);
    if (hand.empty()) break;
    piles->MoveCardFromAnyPile(hand[Vyr::SharedRandomEngine().Next() % hand.size()], PILE_DISCARD, INSERT_BOTTOM,
                               Vyr::SharedRandomEngine());
  }
}
