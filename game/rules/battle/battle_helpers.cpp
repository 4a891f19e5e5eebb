/*
 * Small lookups for the battle's states and arena. Both tutorial calls go through the shell edge
 * and answer false when none is bound.
 */
#include "game/rules/battle/battle_helpers.h"

#include "game/rules/board/battle_character.h"
#include "game/rules/edges/battle_edges.h"

DskCharacterInstanceBase* DskBattleHelpers::RunHeroOf(Vyr::Object* hero) {
  auto* character = Vyr::Cast<IDskBattleCharacter>(hero);
  return character ? character->GetRunHero() : nullptr;
}

// The `false` asks for a full window, which takes neither delay nor display time.
bool DskBattleHelpers::QueueFullTutorial(const char* name) {
  IDskBattleShell* shell = GetDskBattleEdges().Shell.Get();
  return shell && shell->QueueTutorial(name, false, 0, 0);
}

bool DskBattleHelpers::QueueContextualTutorial(const char* name, float delay, float display) {
  IDskBattleShell* shell = GetDskBattleEdges().Shell.Get();
  return shell && shell->QueueTutorial(name, true, delay, display);
}
