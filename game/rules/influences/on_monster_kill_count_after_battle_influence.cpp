/*
 * Counts the linked hero's kills during battle and turns them into steps on victory. Counts is the
 * shared gate: OnCardKillsMonster uses it to light the influence, OnMonsterKilled to raise the
 * counter.
 */
#include "game/rules/influences/on_monster_kill_count_after_battle_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/influences/kill_trigger_influences.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskKillTriggerInfluencesShared;

VYR_CLASS(DskOnMonsterKillCountAfterBattleInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence,
          IOnVictoryInfluence)

void DskOnMonsterKillCountAfterBattleInfluence::SetCounter(int32_t value) {
  // Setting the same value again signals nothing.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskOnMonsterKillCountAfterBattleInfluence::Counts(EmwDungObj* killer, DskMonsterObj* monster) {
  DskCharacterObj* hero = HeroWithId(killer, GetLinkedCharacterId());
  return hero && hero->authoritative && !(NonSummonedOnly() && monster && monster->IsSummoned());
}

void DskOnMonsterKillCountAfterBattleInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster,
                                                                   DskCardContext) {
  if (Counts(hero, monster)) SetActive(true);
}

void DskOnMonsterKillCountAfterBattleInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster,
                                                                EmwDungObj* killer, DskCardContextCache*) {
  if (!Counts(killer, monster)) return;
  // Holds a reference to itself, so effects that drop this influence cannot destroy it before the
  // counter is updated.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  // Stops at INT32_MAX, where adding 1 would overflow.
  if (GetCounter() < INT32_MAX) SetCounter(GetCounter() + 1);
}

void DskOnMonsterKillCountAfterBattleInfluence::OnVictory(DskDungeon* arena) {
  const int32_t perStep = KillsPerStep();
  // A threshold below 1 defines no steps: nothing is given for it.
  if (perStep < 1) return;
  // Integer division drops the unfinished step: 7 kills at 3 per step give 2. The counter itself
  // is not reduced here.
  const int32_t steps = GetCounter() / perStep;
  if (steps > 0) PerformAction(arena, steps);
}
