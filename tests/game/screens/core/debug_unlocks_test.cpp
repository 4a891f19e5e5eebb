// The debug unlock commands over a small set of content: two hero classes, their cards and
// artifacts, torments, companions and cosmetics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/property.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/screens/run_screens/debug_unlocks.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "tests/support/fresh_root.h"

namespace {

// Runs the debug unlock commands by their names over a small set of content and checks what they
// leave in the game's unlock data and class progress. The fixture builds the game and six content
// managers, giving the classes different experience amounts so that an expected total points to
// its source. Run finds a command among the tool's function properties and invokes it, and Unlocks
// reads the result from the game. Add inserts a new object into its manager and returns the same
// pointer, so a field can be set in the same statement.
template <class T, class M>
T* Add(M* manager, T* object, Vyr::VyrGroup group = 0) {
  manager->InsertObject(object, group, 1);
  return object;
}

class DebugUnlocksTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    game = new DuskvaneGame("game");
    characters = new DskCharacterManager("Characters");
    // The knight is open from the start and the rogue is not, which is what tells them apart after
    // everything is locked again.
    Add(characters.Get(), new DskCharacterClass("knight"))->SetUnlockedFromStart(true);
    Add(characters.Get(), new DskCharacterClass("rogue"));
    artifacts = new DskArtifactManager("Artifacts");
    // No class name is set, so the ring counts for both heroes; its 3 is all the experience the
    // rogue needs.
    Add(artifacts.Get(), new DskArtifactClass("shared_ring"))->unlockExp = 3;
    auto* sword = Add(artifacts.Get(), new DskArtifactClass("sword"));
    sword->className = "knight";
    sword->unlockExp = 7;
    cards = new DskCardManager("Cards");
    auto* group = Add(cards.Get(), new DskCardGroup("knight_cards"));
    group->className = "knight";
    auto* bash = Add(group, new DskCardClass("bash"));
    bash->unlockExp = 9;
    // A card of weight 0 is left out of the unlocks: the expected list holds "bash" but not this
    // one.
    Add(group, new DskCardClass("unused"))->weight = 0;
    torments = new DskTormentManager("Torments");
    Add(torments.Get(), new DskTormentClass("pain"), DskTormentManager::REGULAR)->tormentPoints = 2;
    // The points of the two torments, 2 and 3, add up to the highest won torment of 5 expected
    // after unlocking.
    Add(torments.Get(), new DskTormentClass("dread"), DskTormentManager::REGULAR)->tormentPoints = 3;
    companions = new DskCompanionManager("Companions");
    AddCompanion("wolf", "knight", 1, 40);
    AddCompanion("hawk", "rogue", 2, 120);
    AddCompanion("ghost", "nobody", 3, 500);  // its class does not exist
    emotes = new DskEmoticonManager("Emoticons");
    // Rarity 0 marks the emote that needs no unlocking; only "bow" shows up among the cosmetics.
    Add(emotes.Get(), new DskEmoticonClass("wave"))->rarity = 0;
    Add(emotes.Get(), new DskEmoticonClass("bow"))->rarity = 2;
  }
  void TearDown() override {
    emotes.Reset();
    companions.Reset();
    torments.Reset();
    cards.Reset();
    artifacts.Reset();
    characters.Reset();
    game.Reset();
    FreshRootTest::TearDown();
  }
  void AddCompanion(const char* name, const char* cls, uint8_t rarity, uint32_t exp) {
    auto* companion = Add(companions.Get(), new DskCompanionClass(name));
    companion->className = cls;
    companion->rarity = rarity;
    companion->SetUnlockExp(exp);
  }
  // Invokes the first function property with this name on the tool. An unknown command is reported
  // as a failure, since otherwise a test expecting empty lists could pass without anything having
  // run.
  void Run(const std::string& command) {
    for (Vyr::FunctionPropertyBase* property : DskDebugUnlocks::StaticClass()->FunctionProperties())
      if (property->GetName() == command) return property->Invoke(tool.Get());
    ADD_FAILURE() << "no command " << command;
  }
  DskUnlockData& Unlocks() { return game->GetDuskvaneData().unlockData; }

  Vyr::StrongRef<DskDebugUnlocks> tool{new DskDebugUnlocks("debug")};
  Vyr::StrongRef<DuskvaneGame> game;
  Vyr::StrongRef<DskCharacterManager> characters;
  Vyr::StrongRef<DskArtifactManager> artifacts;
  Vyr::StrongRef<DskCardManager> cards;
  Vyr::StrongRef<DskTormentManager> torments;
  Vyr::StrongRef<DskCompanionManager> companions;
  Vyr::StrongRef<DskEmoticonManager> emotes;
};

TEST_F(DebugUnlocksTest, ClassUnlocksAndTheirReversal) {
  Run("Unlock all character unlocks");
  EXPECT_TRUE(log->Contains("DskDebugUnlocks::UnlockAllCharacterUnlocks -> Scope opened"));
  EXPECT_TRUE(log->Contains("DskDebugUnlocks::UnlockAllCharacterUnlocks -> Scope closed"));
  EXPECT_EQ(Unlocks().characterUnlocks, (std::vector<std::string>{"shared_ring", "sword", "bash"}));
  // The experience is the highest level needed and not a sum: of 3, 7 and 9 the knight gets 9, not
  // 19.
  EXPECT_EQ(game->GetClassProgress("knight").experience, 9u);  // the card's level beats the sword's
  EXPECT_EQ(game->GetClassProgress("rogue").experience, 3u);   // only the shared ring
  EXPECT_TRUE(game->GetClassProgress("rogue").classUnlocked);
  EXPECT_EQ(Unlocks().maxWonTorment, 5);
  EXPECT_TRUE(game->IsPendingSave());

  Run("Unlock all character unlocks");  // the card list stays, torment names repeat
  EXPECT_EQ(Unlocks().characterUnlocks.size(), 3u);
  EXPECT_EQ(Unlocks().unlockedTorments, (std::vector<std::string>{"pain", "dread", "pain", "dread"}));

  // Emptied so that the warning checked next is known to come from the lock command, which lowers
  // the value from 5 to 0.
  log->Clear();
  Run("Lock all character unlocks");
  EXPECT_TRUE(log->Contains("DskUnlockData::SetMaxWonTorment -> Setting: 0, current: 5, investigate"));
  EXPECT_EQ(Unlocks().maxWonTorment, 0);
  EXPECT_TRUE(game->GetClassProgress("knight").classUnlocked);  // available from the start
  EXPECT_FALSE(game->GetClassProgress("rogue").classUnlocked);
  EXPECT_EQ(game->GetClassProgress("knight").experience, 0u);
  EXPECT_TRUE(Unlocks().characterUnlocks.empty());
  EXPECT_TRUE(Unlocks().unlockedTorments.empty());
}

TEST_F(DebugUnlocksTest, CompanionsShareTheHighestUnlockExperience) {
  Run("Unlock all companions");
  EXPECT_EQ(Unlocks().unlockedCompanions, (std::vector<std::string>{"wolf", "hawk"}));
  // Both classes get the highest score among the companions that count: 120 from the hawk,
  // although the knight's own wolf needs only 40. The ghost's 500 is ignored, because its class is
  // unknown.
  EXPECT_EQ(game->GetClassProgress("knight").companionScore, 120u);
  EXPECT_EQ(game->GetClassProgress("rogue").companionScore, 120u);
  Run("Lock all companions");
  EXPECT_TRUE(Unlocks().unlockedCompanions.empty());
  EXPECT_EQ(game->GetClassProgress("rogue").companionScore, 0u);
}

TEST_F(DebugUnlocksTest, CosmeticsAreAddedOnceAndClearedTogether) {
  Run("Unlock all cosmetics");
  Run("Unlock all cosmetics");  // nothing is still locked the second time
  EXPECT_EQ(Unlocks().unlocks, (std::vector<DskUnlockEntry>{{UNLOCK_EMOTE, "bow"}}));
  // Set by hand, so that the lock command has a pending unlock to clear besides the list.
  Unlocks().pendingUnlock = DskUnlockEntry{UNLOCK_OUTFIT, "cape"};
  // Lowered first, so that the flag being true at the end can only come from the lock command.
  game->SetPendingSave(false);
  Run("Lock all cosmetics");
  EXPECT_TRUE(Unlocks().unlocks.empty());
  EXPECT_FALSE(Unlocks().pendingUnlock.has_value());
  EXPECT_TRUE(game->IsPendingSave());
}

}  // namespace
