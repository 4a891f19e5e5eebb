/*
 * Narrows damage reports to hits on the linked hero that block absorbed at least in part, and
 * forwards them to OnBlockLeft.
 */
#include "game/rules/influences/on_block_left_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"

VYR_CLASS(DskOnBlockLeftInfluence, DskInfluenceInstanceBase, IOnCharacterDamageInfluence)

void DskOnBlockLeftInfluence::OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source,
                                                 int32_t hpLost, int32_t absorbedByBlock) {
  auto* figure = Vyr::Cast<DskCharacterObj>(hero);
  if (!figure || figure->id != GetLinkedCharacterId() || absorbedByBlock <= 0) return;
  DskCharacterDungeonComponent* piles = figure->GetBattleComponent();
  // Tests the block held at the moment of this call, so a remainder of exactly 0 is not forwarded.
  if (!piles || piles->block <= 0) return;
  OnBlockLeft(arena, hero, source, hpLost, absorbedByBlock);
}
