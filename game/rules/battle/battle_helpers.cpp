#include "game/rules/battle/battle_helpers.h"

#include "game/rules/edges/battle_edges.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/edges/game_edges.h"

bool DskBattleHelpers::QueueFullTutorial(const char* name) {
  IDskBattleShell* shell = GetDskBattleEdges().Shell.Get();
  return shell && shell->QueueTutorial(name, false, 0, 0);
}

bool DskBattleHelpers::QueueContextualTutorial(const char* name, float delay, float display) {
  IDskBattleShell* shell = GetDskBattleEdges().Shell.Get();
  return shell && shell->QueueTutorial(name, true, delay, display);
}

bool DskBattleHelpers::WasTutorialShown(const char* name) {
  IDskGame* game = DskGameEdges::Game();
  return game && game->GetDuskvaneData().tutorialsSeen.count(name) != 0;
}
