/*
 * Filters what reaches two families of influences. Dead monsters and those this peer does not
 * decide for are left out of a strength change, and a hit goes on to OnBlockLeft just when block
 * soaked some of it and some remains, so derived classes need not repeat these checks.
 */
#include "game/rules/influences/influence_bases.h"

#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

VYR_IMPLEMENT_INTERFACE(IOnCharacterDamageInfluence, "IOnCharacterDamageInfluence", nullptr)

VYR_CLASS(DskIncreaseMonstersStrengthInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskOnBlockLeftInfluence, DskInfluenceInstanceBase, IOnCharacterDamageInfluence)

int32_t DskIncreaseMonstersStrengthInfluence::BuffLivingMonsters(DskDungeon* arena, int32_t change, bool showEffect) {
  if (!arena) return 0;
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  int32_t buffed = 0;
  for (DskMonsterObj* monster : monsters) {
    if (!monster || monster->IsDead() || !monster->authoritative) continue;
    DskInfluenceSupport::QueueStrength(monster, change, showEffect);
    ++buffed;
  }
  return buffed;
}

void DskOnBlockLeftInfluence::OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source,
                                                 int32_t hpLost, int32_t absorbedByBlock) {
  auto* figure = Vyr::Cast<DskCharacterObj>(hero);
  // Hits on other heroes or on non-hero figures end here, since the influence follows one linked
  // character.
  if (!figure || figure->id != GetLinkedCharacterId() || absorbedByBlock <= 0) return;
  DskCharacterDungeonComponent* piles = figure->GetBattleComponent();
  // With 5 absorbed, 3 block left passes the hit on and 0 ends it here.
  if (!piles || piles->block <= 0) return;
  OnBlockLeft(arena, hero, source, hpLost, absorbedByBlock);
}
