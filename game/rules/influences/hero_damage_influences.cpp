/*
 * Turns the general dungeon and object pointers of a hit into the types these rules need, then
 * gives stamina or strikes back. Both actions change the game only where the figure concerned is
 * authoritative.
 */
#include "game/rules/influences/hero_damage_influences.h"

#include <cstdint>

#include "game/rules/board/dungeon.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace DskHeroDamageInfluencesShared {

DskDungeon* BoardOf(EmwDungeonBase* arena) {
  // When the cast yields null, the current arena stands in for it.
  auto* board = Vyr::Cast<DskDungeon>(arena);
  return board ? board : DskDungeon::GetCurrentArena();
}

void GiveStamina(DskDungeon* arena, EmwDungObj* hero, int32_t amount) {
  auto* figure = Vyr::Cast<DskCharacterObj>(hero);
  if (!figure || !figure->authoritative) return;
  DskCardContext context;
  context.dungeon = arena;
  context.character = figure;
  DskInfluenceSupport::AddInfluence(kStamina, figure, context, amount);
}

void StrikeBack(DskInfluenceInstanceBase* influence, EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source,
                int32_t amount) {
  auto* monster = Vyr::Cast<DskMonsterObj>(source);
  // A source that is not a monster ends here, before use is signalled or an effect is shown.
  if (!monster) return;
  DskDungeon* board = BoardOf(arena);
  influence->NotifyUsed();
  influence->TriggerOwnerEffects(board);
  influence->TriggerTargetEffects(board, {monster});
  // The effects above also run for a monster that is not authoritative; only the hit is held back.
  if (monster->authoritative) DskInfluenceSupport::PushMonsterHit(monster, hero, HitAmount(amount));
}

}  // namespace DskHeroDamageInfluencesShared
