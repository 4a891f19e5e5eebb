// The questions the screens ask about saved heroes, over hero files in a temporary profile: whether a
// run was won, whether any finished hero satisfies a condition, and the endless card that a
// standard win on the last floor unlocks for good.
#include "game/screens/gui_helpers.h"

#include <filesystem>
#include <string>
#include <vector>

#include "game/screens/game_mode_gui.h"
#include "engine/gui/button.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/run/persistence_fixture.h"
#include "tools/content_builder/dsk_menu_frames.h"

namespace RunTest {
namespace {

class GuiHelpersTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    Card("strike", 3);
    Card("guard", 2);
    BuildWorld();
  }
  // A standard hero whose run ended with these outcomes (the last one closing it) on the floor.
  Vyr::StrongRef<DskCharacterInstanceSingle> Finished(std::vector<uint8_t> outcomes, int32_t floor,
                                                      int32_t creation = 1700000000) {
    auto hero = NewSingle();
    EXPECT_TRUE(hero->ReInit());
    hero->creationTime = creation;
    // Through the run's log, as descending does: a loaded hero replays it.
    hero->PushRunEvent(new DskCharParamEvent(CP_FLOOR, floor - hero->GetCharParam(CP_FLOOR), false, false));
    for (uint8_t outcome : outcomes) hero->PushRunEvent(new DskCloseRunEvent(outcome));
    return hero;
  }
  // Saved as a finished standard run (slot 4); its file name.
  std::string SaveDead(DskCharacterInstanceSingle* hero) {
    hero->SaveContinuingRun();
    hero->SaveFinishedRun();
    return hero->GetSaveId() + ".dat_dead";
  }
  static bool WonOnTheLastFloor(DskCharacterInstanceBase* hero) {
    return DskGUIHelpers::RunWasVictorius(hero) && hero->GetCharParam(CP_FLOOR) == 12;
  }
};

TEST_F(GuiHelpersTest, TheNewestCloseEventTellsWhetherTheRunWasWon) {
  struct Case {
    const char* label;
    std::vector<uint8_t> outcomes;
    bool won;
  };
  const Case cases[] = {{"won", {DskCloseRunEvent::WIN}, true},
                        {"died", {DskCloseRunEvent::DEATH}, false},
                        {"retired", {DskCloseRunEvent::RETIRE}, false},
                        {"won, then died", {DskCloseRunEvent::WIN, DskCloseRunEvent::DEATH}, false},
                        {"died, then won", {DskCloseRunEvent::DEATH, DskCloseRunEvent::WIN}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(DskGUIHelpers::RunWasVictorius(Finished(c.outcomes, 5).Get()), c.won);
  }
  EXPECT_FALSE(log->Contains("no closerunevent found"));
  EXPECT_FALSE(DskGUIHelpers::RunWasVictorius(Finished({}, 5).Get()));
  EXPECT_TRUE(log->Contains("DskGUIHelpers::RunWasVictorius -> no closerunevent found"));
}

TEST_F(GuiHelpersTest, AFirstRunAsksEveryFinishedHeroOfTheVariantUntilOneSatisfies) {
  std::vector<std::string> asked;
  auto predicate = [&asked](DskCharacterInstanceBase* hero) {
    asked.push_back(hero->GetSaveId());
    return WonOnTheLastFloor(hero);
  };
  EXPECT_TRUE(DskGUIHelpers::IsFirstRun(predicate, GAME_VARIANT_STANDARD));
  EXPECT_TRUE(asked.empty());

  // A hero who died on floor 12 and one who won on floor 11: neither counts.
  auto died = Finished({DskCloseRunEvent::DEATH}, 12, 1700000000);
  auto early = Finished({DskCloseRunEvent::WIN}, 11, 1700000100);
  SaveDead(died.Get());
  SaveDead(early.Get());
  EXPECT_TRUE(DskGUIHelpers::IsFirstRun(predicate, GAME_VARIANT_STANDARD));
  EXPECT_EQ(asked.size(), 2u);

  // The winner ends the search. A co-op folder's file that does not load as a co-op hero (here a
  // single-player one) is skipped, and a stray file there is no hero and stays where it is.
  auto winner = Finished({DskCloseRunEvent::WIN}, 12, 1700000200);
  const std::string winnerFile = SaveDead(winner.Get());
  const std::string diedFile = died->GetSaveId() + ".dat_dead";
  WriteFile("slot_2/" + diedFile, ReadFile("slot_4/" + diedFile));
  WriteFile("slot_2/notes.txt", {1, 2, 3});
  asked.clear();
  EXPECT_FALSE(DskGUIHelpers::IsFirstRun(predicate, GAME_VARIANT_STANDARD));
  ASSERT_FALSE(asked.empty());
  EXPECT_LE(asked.size(), 3u);
  EXPECT_EQ(asked.back(), winner->GetSaveId());
  EXPECT_TRUE(FileExists("slot_2/notes.txt"));

  // The endless game looks at other folders; an unknown variant looks nowhere.
  asked.clear();
  EXPECT_TRUE(DskGUIHelpers::IsFirstRun(predicate, GAME_VARIANT_ENDLESS));
  EXPECT_TRUE(DskGUIHelpers::IsFirstRun(predicate, static_cast<DskGameVariant>(2)));
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(FileExists("slot_4/" + winnerFile));
}

TEST_F(GuiHelpersTest, AStandardWinOnTheLastFloorUnlocksTheEndlessCardForGood) {
  Vyr::StrongRef<VyrTest::MemoryPackage> package(new VyrTest::MemoryPackage("test files"));
  root->InsertObject(package.Get(), Vyr::Root::PACKAGES);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Vyr::Content::BuildGameModeCard(false, bytes));
  package->Put(DskGameModeOptionWidget::kLayoutFile, bytes);
  ASSERT_TRUE(Vyr::Content::BuildGameModeCard(true, bytes));
  package->Put(DskGameModeOptionWidget::kDisabledLayoutFile, bytes);
  auto endlessPlayable = [] {
    Vyr::StrongRef<DskGameModeGUI> panel(new DskGameModeGUI("Game Mode Selection"));
    return panel->GetOptions().at(1)->GetPlayButton()->IsEnabled();
  };

  SaveDead(Finished({DskCloseRunEvent::DEATH}, 12).Get());
  game->SetPendingSave(false);
  EXPECT_FALSE(endlessPlayable());
  EXPECT_FALSE(game->GetDuskvaneData().gameModeFlag);
  EXPECT_FALSE(game->IsPendingSave());

  const std::string winner = SaveDead(Finished({DskCloseRunEvent::WIN}, 12, 1700000300).Get());
  game->SetPendingSave(false);
  EXPECT_TRUE(endlessPlayable());
  EXPECT_TRUE(game->GetDuskvaneData().gameModeFlag);
  EXPECT_TRUE(game->IsPendingSave()) << "the unlock is saved with the progress";

  // From now on the progress answers, even with the winner gone.
  std::filesystem::remove(Files() / "slot_4" / winner);
  EXPECT_TRUE(endlessPlayable());
}

}  // namespace
}  // namespace RunTest
