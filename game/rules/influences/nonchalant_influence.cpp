/*
 * Exhausts the card behind a qualifying kill, as long as another monster is still alive. One rule,
 * Qualifies, serves both the check made when a card kills a monster, which sets the active state,
 * and the kill itself, which moves the card. The card is found through the id in the card context
 * cache, so a kill without a cache is ignored.
 */
#include "game/rules/influences/nonchalant_influence.h"

#include <cstdint>

#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kIncludeBosses = "Include Bosses";
constexpr const char* kIncludeMinibosses = "Include Minibosses";
constexpr const char* kIncludeCommon = "Include common monsters";
// The floor of the final boss: its range is exactly this floor.
constexpr uint16_t kFinalBossFloor = 12;
}  // namespace

VYR_CLASS(DskNonchalantInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

void DskNonchalantInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeBosses));
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeMinibosses));
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeCommon));
}

// Non-bosses depend on the common flag. A boss whose floor range is 12 to 12 depends on the boss
// flag, while one with a range of 10 to 12 falls under the miniboss flag. A null monster or one
// without a class does not qualify.
bool DskNonchalantInfluence::Qualifies(DskMonsterObj* monster) const {
  DskMonsterClass* cls = monster ? monster->GetMonsterClass() : nullptr;
  if (!cls) return false;
  if (!cls->boss) return GetParamBool(kIncludeCommon, false);
  if (cls->floorRange.x == kFinalBossFloor && cls->floorRange.y == kFinalBossFloor)
    return GetParamBool(kIncludeBosses, false);
  return GetParamBool(kIncludeMinibosses, false);
}

void DskNonchalantInfluence::OnCardKillsMonster(DskCharacterObj*, DskMonsterObj* monster, DskCardContext) {
  // Sets the state both ways, so a kill that does not qualify switches it off again.
  SetActive(Qualifies(monster));
}

void DskNonchalantInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                                             DskCardContextCache* cache) {
  if (!Qualifies(monster) || !cache) return;
  bool othersAlive = false;
  // The killed monster is left out by pointer, so it does not count as a survivor even if it is
  // still in the list.
  for (DskMonsterObj* other : LivingMonsters(arena)) othersAlive |= other != monster;
  if (!othersAlive) return;
  // The use is announced before the authority check, so copies without authority report it too,
  // although they do not move the card.
  NotifyUsed();
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  if (!hero || !hero->authoritative) return;
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  // The cached id is narrowed to the 16 bits that the lookup takes.
  DskCardInstance* card = piles ? piles->FindCardInstance(static_cast<uint16_t>(cache->cardInstanceId)) : nullptr;
  if (!card) {
    Vyr::Log(Vyr::LOG_WARNING, "DskNonchalantInfluence::OnMonsterKilled -> Card %d not found", cache->cardInstanceId);
    return;
  }
  // The card may be in any pile by now, so the move does not assume a source pile.
  piles->MoveCardFromAnyPile(card, PILE_EXHAUST, INSERT_BOTTOM, Vyr::SharedRandomEngine());
}
