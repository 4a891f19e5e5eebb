/*
 * Checks how achievement progress turns into levels, what is sent to Steam and to the game, and
 * how the state is kept per profile. Level thresholds come from strings added in SetUp, and the
 * base fixture supplies the save manager, the log and recorded Steam calls. Achievements are
 * numbered from 1 but stored from 0, so achievement 5 is entries[4]. Saving runs on a thread, so
 * tests wait for it before they read the data back or switch profiles.
 */
#include <gtest/gtest.h>

#include "tests/launcher/achievements/achievements_fixture.h"

namespace {

using AchievTest::Bytes;

class AchievManagerTest : public AchievTest::AchievementsFixture {
 protected:
  void SetUp() override {
    AchievementsFixture::SetUp();
    // Achievement 1: three counted levels; 2: single level (gold only); 3: levels without "_max".
    AddStrings(
        "achiev_1_01_1 = \"Bronze\"\nachiev_1_01_1_max = \"10\"\n"
        "achiev_1_01_2 = \"Silver\"\nachiev_1_01_2_max = \"20\"\n"
        "achiev_1_01_3 = \"Gold\"\nachiev_1_01_3_max = \"50xyz\"\n"
        "achiev_1_02_3 = \"Only\"\n"
        "achiev_1_03_1 = \"a\"\nachiev_1_03_2 = \"b\"\nachiev_1_03_3 = \"c\"\n");
    // The plain pointer is for convenience and holder keeps the manager alive. A test that
    // replaces the manager has to set both.
    achiev = new OrvAchievManager;
    holder = achiev;
  }
  void TearDown() override {
    // The manager is released before the base fixture goes down, as it works with the services set
    // up there.
    holder.Reset();
    AchievementsFixture::TearDown();
  }
  OrvAchievManager* achiev = nullptr;
  Vyr::StrongRef<OrvAchievManager> holder;
};

// The table size and game index come from the game and not from a save. A threshold is read up to
// its first non-digit, so "50xyz" gives 50, and a missing key gives 0.
TEST_F(AchievManagerTest, FreshProfileStartsEmptyWithTheGamesTable) {
  EXPECT_EQ(achiev->GetName(), "AchievementManager");
  EXPECT_EQ(OrvAchievManager::Instance(), achiev);
  EXPECT_EQ(achiev->entries.size(), 62u);
  EXPECT_EQ(achiev->gameIndex, 1);
  for (const auto& e : achiev->entries) EXPECT_EQ(e.level, 0u);
  EXPECT_EQ(achiev->GetLevelMax(1, 3), 50u);  // leading digits only
  EXPECT_EQ(achiev->GetLevelMax(2, 3), 0u);
  EXPECT_TRUE(OrvAchievManager::IsHiddenInList(26));
  EXPECT_FALSE(OrvAchievManager::IsHiddenInList(27));
  // The object-tree reader may not create a manager by name.
  EXPECT_EQ(OrvAchievManager::StaticClass()->CreateObjInstance("x"), nullptr);
}

TEST_F(AchievManagerTest, AddProgressRaisesLevelsAndCapsProgress) {
  // 25 is past the thresholds 10 and 20 but short of 50, so one call raises the level from 0 to 2
  // and keeps the full progress.
  achiev->AddProgress(1, 25);  // passes 10 and 20 at once
  EXPECT_EQ(achiev->entries[0].level, 2u);
  EXPECT_EQ(achiev->entries[0].progress, 25u);
  // Steam gets every existing level up to the new one, the game only the new ones.
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> unlocks{{1, 1, 1}, {1, 1, 2}};
  EXPECT_EQ(SteamUnlocks(), unlocks);
  EXPECT_EQ(gameUnlocks, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {1, 2}}));
  EXPECT_EQ(SteamProgress().back(), std::make_pair(1u, 25u));

  // 25 + 1000 would be 1025, but progress stops at the last threshold, 50.
  achiev->AddProgress(1, 1000);
  EXPECT_EQ(achiev->entries[0].level, 3u);
  EXPECT_EQ(achiev->entries[0].progress, 50u);
  size_t sent = SteamProgress().size();
  achiev->AddProgress(1, 5);  // at level 3 nothing changes and nothing is sent
  EXPECT_EQ(achiev->entries[0].progress, 50u);
  EXPECT_EQ(SteamProgress().size(), sent);

  achiev->AddProgress(3, 1);  // missing "_max" keys count as reached
  EXPECT_EQ(achiev->entries[2].level, 3u);
  // With thresholds of 0 a single step reaches level 3, and the cap on progress is 0 as well.
  EXPECT_EQ(achiev->entries[2].progress, 0u);
}

// Achievement 2 has text for level 3 only, so levels 1 and 2 are passed over and a single unlock
// is sent.
TEST_F(AchievManagerTest, UnlockLevelSkipsMissingLevelsAndNeedsTheGame) {
  achiev->UnlockLevel(2, 3);
  EXPECT_EQ(SteamUnlocks(), (std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{{1, 2, 3}}));
  EXPECT_TRUE(log->Contains("Achievement 2 unlocked at level 3"));
  EXPECT_TRUE(log->Contains("Steam achievement 02 level 3 unlocked: 1"));

  StopGame();
  // Drops the unlock recorded above, so that the empty list below speaks only for the time the
  // game is stopped.
  Steam::StandIn().achievementsSet.clear();
  achiev->UnlockLevel(3, 1);
  EXPECT_EQ(achiev->entries[2].level, 1u);  // stored, but nothing sent
  EXPECT_TRUE(SteamUnlocks().empty());
  EXPECT_TRUE(log->Contains("OrvAchievManager: Game is not running"));
  StartGame();
  achiev->SyncSteamAchievements();  // the next start sends it
  const auto unlocked = SteamUnlocks();
  // Looked up in the list and not compared with all of it, as the sync may send other stored
  // levels too.
  EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), std::make_tuple(1u, 3u, 1u)), unlocked.end());
}

// Being disabled stops the change itself and not just the sending, so nothing is left over to be
// sent by a later sync.
TEST_F(AchievManagerTest, DisabledAchievementsRecordNothing) {
  SetEnabled(0);
  achiev->UnlockLevel(1, 2);
  achiev->AddProgress(1, 30);
  achiev->SyncSteamAchievements();
  EXPECT_EQ(achiev->entries[0].level, 0u);
  EXPECT_EQ(achiev->entries[0].progress, 0u);
  EXPECT_TRUE(SteamUnlocks().empty());
  EXPECT_TRUE(SteamProgress().empty());
}

TEST_F(AchievManagerTest, SaveAndLoadGiveBackEntriesAndStats) {
  // The first and the last of the 62 entries are used, so a loop that is off by one at either end
  // would show.
  achiev->entries[0] = {2, 15, 0};
  achiev->entries[61] = {3, 7, 9};
  for (uint32_t i = 0; i < OrvAchievManager::kStatCount; ++i) achiev->stats[i] = 100 + i;
  achiev->SaveAchievements();
  // The file is written on another thread, and loading before it is done could miss the new data.
  manager->WaitForSaveThread();
  // Empties the manager in memory, so the values checked below can only have come from the file.
  achiev->Reset();
  achiev->LoadAchievements();
  EXPECT_EQ(achiev->entries[0].level, 2u);
  EXPECT_EQ(achiev->entries[0].progress, 15u);
  EXPECT_EQ(achiev->entries[61].unlockTag, 9u);
  for (uint32_t i = 0; i < OrvAchievManager::kStatCount; ++i) EXPECT_EQ(achiev->stats[i], 100 + i);
}

TEST_F(AchievManagerTest, PayloadsOfOtherVersionsAndSizes) {
  struct Case {
    const char* name;
    uint8_t version;
    uint8_t games;
    uint32_t count;
    bool accepted;
    const char* warning;
  };
  const Case cases[] = {
      {"version 1 has no stats", 1, 1, 62, true, nullptr},
      {"more entries are trimmed", 2, 1, 70, true, "Count in file is greater than in exe (70 vs 62, game 0)"},
      {"fewer entries leave zeros", 2, 1, 40, true, nullptr},
      {"more games are trimmed", 2, 3, 62, true, "Number of games in file is greater than in exe (3 vs 1)"},
      {"later versions are refused", 3, 1, 62, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    achiev->Reset();
    // A mark that tells a refused payload from an accepted one: after a refusal it must still be
    // there.
    achiev->entries[50] = {1, 1, 1};
    log->Clear();
    Bytes b;
    b.U8(c.version).U8(c.games);
    // Only versions from 2 on carry stats, ten for each game. The first game gets 7 and the others
    // 99, so stats taken from the wrong game would be seen.
    if (c.version >= 2)
      for (uint32_t g = 0; g < c.games; ++g)
        for (uint32_t i = 0; i < 10; ++i) b.U32(g == 0 ? 7 : 99);
    b.U32(c.count);
    // Entry i gets progress i + 1, so the last entry loaded has a progress equal to the number of
    // entries loaded.
    for (uint32_t i = 0; i < c.count; ++i) b.U32(3).U32(i + 1).U32(0);
    b.U32(0xDEADBEEF);  // whatever follows the first game is left alone
    EXPECT_EQ(ReadPayload(achiev, b.data), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(achiev->entries[50].level, 1u);  // nothing changed
      continue;
    }
    EXPECT_EQ(achiev->stats[0], c.version >= 2 ? 7u : 0u);
    EXPECT_EQ(achiev->stats[9], c.version >= 2 ? 7u : 0u);
    // 70 stored entries are cut to 62, while 40 stay 40; in that case entry 40 is the first one
    // the file did not fill and must be zero.
    uint32_t loaded = std::min<uint32_t>(c.count, 62);
    EXPECT_EQ(achiev->entries[loaded - 1].progress, loaded);
    if (loaded < 62) {
      EXPECT_EQ(achiev->entries[loaded].level, 0u);
    }
    if (c.warning) {
      EXPECT_TRUE(log->Contains(c.warning));
    }
  }
}

// The count claims over four billion entries but the data holds one. Reading ends with the data,
// keeps that entry (1, 2, 3) and still succeeds, so the stored count must never be used as a size.
TEST_F(AchievManagerTest, HugeEntryCountStopsAtTheEndOfTheData) {
  Bytes b;
  b.U8(2).U8(1);
  for (int i = 0; i < 10; ++i) b.U32(0);
  b.U32(0xFFFFFFFF).U32(1).U32(2).U32(3);
  EXPECT_TRUE(ReadPayload(achiev, b.data));
  EXPECT_EQ(achiev->entries[0].progress, 2u);
}

// A change nobody saved yet goes to the disk with the next save of the profile, and a manager made
// afterwards (the next start) reads it back; no profile switch is needed.
TEST_F(AchievManagerTest, AChangeIsWrittenWithTheNextSaveOfTheProfileAndKeptForTheNextStart) {
  // As an observer the manager is told about profile saves, which is how the unlock reaches the
  // disk without a call to SaveAchievements.
  manager->InsertObject(achiev, Vyr::SaveManager2::OBSERVERS);
  achiev->UnlockLevel(5, 2);
  EXPECT_TRUE(manager->SaveBlock(Vyr::SaveManager2::SAVE_CURRENT_PROFILE));
  manager->WaitForSaveThread();
  manager->Update(0);  // the observers hear of the write
  // The second wait is for the achievement file, whose writing starts only when the observers are
  // told.
  manager->WaitForSaveThread();
  // The save manager's list would otherwise go on holding the old manager after the holder is
  // reset.
  manager->RemoveObject(achiev, Vyr::SaveManager2::OBSERVERS);
  holder.Reset();
  // No load is called after this, so the new manager has to read the profile's file while it is
  // being made.
  achiev = new OrvAchievManager;
  holder = achiev;
  EXPECT_EQ(achiev->entries[4].level, 2u);
}

TEST_F(AchievManagerTest, ProfileEventsSaveAndLoadThroughTheSaveManager) {
  manager->InsertObject(achiev, Vyr::SaveManager2::OBSERVERS);
  EXPECT_EQ(manager->FindObject("AchievementManager", nullptr, Vyr::SaveManager2::OBSERVERS), achiev);
  achiev->entries[4] = {1, 3, 0};
  manager->BeginSave();
  manager->Save(Vyr::SaveManager2::SAVE_CURRENT_PROFILE);
  manager->EndSave();
  // Puts the first profile's entries on disk before the switch, so that they can be found again at
  // the end.
  achiev->SaveAchievements();
  manager->WaitForSaveThread();

  // Switching to a new profile: its events arrive after the switch. Alice's entries must not be
  // written into Bob's file, and Bob starts empty.
  OrvProfile::CreateProfile("Bob");
  // Delivers the waiting events now, when the new profile is already the current one.
  manager->NotifyObservers();
  manager->WaitForSaveThread();
  EXPECT_EQ(achiev->entries[4].level, 0u);
  achiev->entries[7] = {2, 0, 0};
  achiev->SaveAchievements();
  manager->WaitForSaveThread();

  manager->SetCurProfile(profile);
  manager->NotifyObservers();
  manager->WaitForSaveThread();
  EXPECT_EQ(achiev->entries[4].level, 1u);
  // The level set under the other profile must not show up here, so loading replaces all entries
  // and does not merge them.
  EXPECT_EQ(achiev->entries[7].level, 0u);
}

}  // namespace
