/*
 * Answers a counted kill by queueing counter block. Counts decides for both hooks whose kills
 * matter: OnCardKillsMonster merely marks the influence active, and OnMonsterKilled gives the
 * block.
 */
#include "game/rules/influences/block_on_kill_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kSelfKillOnly = "Block on self kill only";
constexpr const char* kSelfOnly = "Block self only";
}  // namespace

VYR_CLASS(DskBlockOnKillInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

bool DskBlockOnKillInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskBlockOnKillInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kSelfKillOnly));
  DeclareParam(influenceClass, new ParamObjectBool(kSelfOnly));
}

bool DskBlockOnKillInfluence::Counts(EmwDungObj* killer) {
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  // With "Block on self kill only" off, a kill by any hero counts; a killer that is no hero never
  // does.
  return hero && (!GetParamBool(kSelfKillOnly, true) || hero->id == GetLinkedCharacterId());
}

void DskBlockOnKillInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj*, DskCardContext) {
  if (Counts(hero)) SetActive(true);
}

void DskBlockOnKillInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj* killer,
                                              DskCardContextCache*) {
  if (!Counts(killer)) return;
  // Holds the influence while the notifications below run, as they may lead to its removal.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  auto* hero = static_cast<DskCharacterObj*>(Vyr::Cast<DskCharacterObj>(killer));
  // The block goes to the killer, who need not be the linked hero when other heroes' kills count.
  if (GetParamBool(kSelfOnly, true)) {
    if (hero->authoritative) QueueBlock(hero, GetCounter(), true);
    return;
  }
  // Each machine serves only the heroes it has authority over, so no hero gets the block twice.
  if (arena)
    for (DskCharacterObj* each : arena->GetCharacters())
      if (each->authoritative) QueueBlock(each, GetCounter(), true);
}
