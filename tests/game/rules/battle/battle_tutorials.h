#pragma once
// What a battle's tutorials need around them: the game object, whose record tells which were shown, and
// a tutorial manager holding full tutorials of the given names; and the names the common screen queued.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "game/screens/common/tutorial_class.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/game_common_gui.h"

namespace BattleTest {

struct BattleTutorials {
  explicit BattleTutorials(std::initializer_list<const char*> full) {
    for (const char* name : full) tutorials->InsertObject(new DskTutorialClass(name), DskTutorialManager::FULL, 1);
  }
  // The names in the common screen's queue, in order; each must be queued as a full tutorial.
  static std::vector<std::string> QueuedFull(const DskGameCommonGUI& common) {
    std::vector<std::string> names;
    for (const TutorialQueueEntry& entry : common.GetTutorialQueue()) {
      EXPECT_EQ(entry.kind, DskTutorialManager::FULL) << entry.tutorial->GetName();
      names.push_back(entry.tutorial->GetName());
    }
    return names;
  }
  std::set<std::string>& Seen() { return game->GetDuskvaneData().tutorialsSeen; }

  Vyr::StrongRef<DuskvaneGame> game{new DuskvaneGame("game")};
  Vyr::StrongRef<DskTutorialManager> tutorials{new DskTutorialManager("Tutorials")};
};

}  // namespace BattleTest
