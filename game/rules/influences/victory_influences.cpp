/*
 * Finds the battle board for an arena, falling back to the current one when the cast yields null.
 */
#include "game/rules/influences/victory_influences.h"

#include "game/rules/board/dungeon.h"

namespace DskVictoryInfluencesShared {

DskDungeon* BoardOf(EmwDungeonBase* arena) {
  auto* board = Vyr::Cast<DskDungeon>(arena);
  return board ? board : DskDungeon::GetCurrentArena();
}

}  // namespace DskVictoryInfluencesShared
