#pragma once
// The first state of a co-op battle. The peers open their connection pools and connect to each
// other; then every step is closed by a barrier: the server sends the arena description and every
// peer generates the same arena from it, the server sends the heroes' and then the monsters'
// placements and every peer builds the same figures, and the appear state follows only once every
// peer has confirmed each step.
#include <utility>
#include <vector>

#include "game/rules/coop_net/battle_placements.h"

class DskBattleControllerMulti;

// The heroes' placements the server sent, and their creation on this peer's arena.
class DskCharactersInitHelper {
 public:
  explicit DskCharactersInitHelper(std::vector<DskCharacterPlacement> placements)
      : placements_(std::move(placements)) {}
  // Each placement's hero gets its start slot, sector colour and figure, in the order of the list so
  // that every peer gives the figures the same ids. A placement for a player outside the battle, a
  // slot past the arena's sectors or a facing past 16 is skipped with a line.
  void CreateAndInsertCharacterObjects(DskBattleControllerMulti* controller);
  bool IsApplied() const { return applied_; }
  const std::vector<DskCharacterPlacement>& GetPlacements() const { return placements_; }

 private:
  std::vector<DskCharacterPlacement> placements_;
  bool applied_ = false;
};

// The monsters' placements the server sent, and their figures on this peer's arena.
class DskMonsterPlacementHelper {
 public:
  explicit DskMonsterPlacementHelper(std::vector<DskMonsterPlacement> placements)
      : placements_(std::move(placements)) {}
  // The monsters are run by the server.
  void Apply(DskBattleControllerMulti* controller);
  bool IsProcessed() const { return processed_; }
  const std::vector<DskMonsterPlacement>& GetPlacements() const { return placements_; }

 private:
  std::vector<DskMonsterPlacement> placements_;
  bool processed_ = false;
};
