/*
 * Rewards the linked hero's kills of monsters that were not summoned. OnCardKillsMonster only
 * marks the influence active ahead of time, and OnMonsterKilled later grants the block and the
 * cards. Effects play on each machine that gets the call, while the rewards are given only where
 * the hero is authoritative.
 */
#include "game/rules/influences/block_and_draw_on_non_summoned_kill_influence.h"

#include <cstdint>

#include "game/rules/board/character_block_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/monster_kill_influences.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMonsterKillInfluencesShared;

namespace {
constexpr const char* kDrawCount = "Draw count";
}  // namespace

VYR_CLASS(DskBlockAndDrawOnNonSummonedKillInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)
VYR_FORMER_NAME(DskBlockAndDrawOnNonSummonedKillInfluence, "DskBlockAndDrawOnNonSummondKillInfluence")

void DskBlockAndDrawOnNonSummonedKillInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskInfluenceInstanceBase::DeclareParams(influenceClass);
  auto* draw = new ParamObjectInt(kDrawCount);
  // Matches the fallback of 1 used when the count is read in OnMonsterKilled.
  draw->value = 1;
  DeclareParam(influenceClass, draw);
}

void DskBlockAndDrawOnNonSummonedKillInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster,
                                                                EmwDungObj* killer, DskCardContextCache*) {
  // A null monster is not treated as summoned and still counts, but a kill without a killer does
  // not.
  if ((monster && monster->IsSummoned()) || !killer) return;
  DskCharacterObj* hero = LinkedKiller(killer, GetLinkedCharacterId());
  if (!hero) return;
  // Keeps this influence alive to the end of the call, even if a reaction to the notifications
  // removes it.
  Vyr::StrongRef<DskBlockAndDrawOnNonSummonedKillInfluence> self(this);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  if (!hero->authoritative) return;
  Vyr::StrongRef<DskCharacterBlockController> block(new DskCharacterBlockController());
  block->Setup(GetCounter(), true, nullptr, false);
  // Starts the block after the controllers the hero already has queued.
  block->startTime = hero->GetControllersEndTime();
  block->sourceId = hero->id;
  hero->PushController(block.Get());
  const int32_t draw = GetParamInt(kDrawCount, 1);
  // A count of 0 or less turns the drawing off and leaves the block in place.
  if (draw > 0)
    if (DskCharacterDungeonComponent* piles = hero->GetBattleComponent()) piles->DrawCards(draw);
}

// Told while the killing card's damage is computed, before the monster dies.
void DskBlockAndDrawOnNonSummonedKillInfluence::OnCardKillsMonster(DskCharacterObj* killer, DskMonsterObj* monster,
                                                                   DskCardContext) {
  if (monster && monster->IsSummoned()) return;
  if (DskCharacterObj* hero = LinkedKiller(killer, GetLinkedCharacterId()); hero && hero->authoritative)
    SetActive(true);
}
