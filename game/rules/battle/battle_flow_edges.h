#pragma once
// What the battle's flow asks of the rules above it: the run and its artifacts take the battle's end,
// convert the heroes' artifacts at its start and hand the first turn the artifacts' forced cards; the
// start's placements (which the co-op start shares) set the figures; the player's global settings
// say how fast the monsters act.
// Each edge is bound once at start-up (DskGameLayer::BindBattleEdges) and required.
#include <cstdint>

#include "engine/core/edges.h"

namespace Vyr {
class Object;
}
class DskBattleControllerBase;
class DskBattleState;
class DskCharacterDungeonComponent;
class DskDungeon;
class DskEndBattleState;

struct DskBattleFlowEdges {
  // The end state's results go into the run: the hero's battle values and scores, whether the run
  // goes on and the screen that follows, the save.
  Vyr::Hook<void(DskEndBattleState& state, DskBattleControllerBase* controller)> EndIntoRun{
      "battle: the end into the run"};
  // The single-player state that follows the heroes' appearance: the start's artifact conversion.
  Vyr::Hook<DskBattleState*()> StartConversion{"battle: the start's artifact conversion"};
  // The hero's forced starting cards go to the hand (the discard pile once the hand is full);
  // answers how many were found.
  Vyr::Hook<int32_t(Vyr::Object* hero, DskCharacterDungeonComponent* piles)> DrawForcedCards{
      "battle: the forced starting cards"};
  // The single-player start places the heroes and the monsters (the torments' placements among
  // them) on the installed arena.
  Vyr::Hook<void(DskBattleControllerBase* controller, DskDungeon* arena)> PlaceFigures{
      "battle: the single-player placements"};
  // Whether the player's settings hurry the single-player monster turn.
  Vyr::Hook<bool()> FastMonsterTurn{"battle: fast monster turn setting"};
};

DskBattleFlowEdges& GetDskBattleFlowEdges();
