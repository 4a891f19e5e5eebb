/*
 * Pays the linked hero a heal when it kills a monster that was not summoned. OnCardKillsMonster
 * only switches the influence active for such a kill, while OnMonsterKilled does the work: it
 * filters the kill, signals use, runs the owner's effects and queues the HP.
 */
#include "game/rules/influences/heal_on_monster_kill_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/influences/damage_cap_influences.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskDamageCapInfluencesShared;

VYR_CLASS(DskHealOnMonsterKillInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

void DskHealOnMonsterKillInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                                                    DskCardContextCache*) {
  DskCharacterObj* hero = LinkedHero(killer, GetLinkedCharacterId());
  // The fallback has to come before the living-monster test and the owner effects, which both work
  // on this arena.
  if (!arena) arena = DskDungeon::GetCurrentArena();
  // The kill that ends the battle heals nothing.
  if (!monster || monster->IsSummoned() || !hero || LivingMonsters(arena).empty()) return;
  NotifyUsed();
  TriggerOwnerEffects(arena);
  // Only an authoritative hero has HP queued; the notification and effects above run either way.
  if (hero->authoritative) QueueHP(hero, GetCounter(), true);
}

void DskHealOnMonsterKillInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster,
                                                       DskCardContext) {
  if (monster && !monster->IsSummoned() && hero && hero->id == GetLinkedCharacterId()) SetActive(true);
}
