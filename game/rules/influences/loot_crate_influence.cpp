/*
 * Rewards a kill by the linked hero with mana and cards, then ends. OnMonsterKilled does the work
 * and sets the counter to 0, which both blocks a second reward and makes ShouldBeRemoved return
 * true. OnCardKillsMonster only sets the active state.
 */
#include "game/rules/influences/loot_crate_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/damage_cap_influences.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskDamageCapInfluencesShared;

namespace {
constexpr const char* kDrawAmount = "Draw amount";
constexpr const char* kManaAmount = "Mana amount";
}  // namespace

VYR_CLASS(DskLootCrateInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

void DskLootCrateInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDrawAmount));
  DeclareParam(influenceClass, new ParamObjectInt(kManaAmount));
}

bool DskLootCrateInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskLootCrateInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj* killer,
                                            DskCardContextCache*) {
  DskCharacterObj* hero = LinkedHero(killer, GetLinkedCharacterId());
  // The counter is tested here as well as in ShouldBeRemoved, so that a further kill before the
  // removal gives nothing.
  if (GetCounter() == 0 || !hero) return;
  if (!arena) arena = DskDungeon::GetCurrentArena();
  NotifyUsed();
  TriggerOwnerEffects(arena);
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  // Mana and cards are given only on the side with authority over the hero; the notice, the
  // effects and the counter reset do not depend on it.
  if (hero->authoritative && piles) {
    DskInfluenceSupport::PushCharacterMana(GetParamInt(kManaAmount, 1), piles, true);
    piles->DrawCards(GetParamInt(kDrawAmount, 1));
  }
  // Outside the branch above, so the kill uses the influence up even where the hero is not
  // authoritative.
  SetCounter(0);
}

void DskLootCrateInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj*, DskCardContext) {
  if (hero && hero->id == GetLinkedCharacterId()) SetActive(true);
}
