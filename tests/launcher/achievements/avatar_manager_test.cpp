/*
 * Runs the avatar manager against a small avatar table and a scratch save folder, from first start
 * through unlocking, saving and loading again. The fixture puts the table into the package before
 * a manager is created, and Create() stands for a program start: it drops the old manager and
 * builds a new one from the table and whatever was saved. Some tests write save records by hand to
 * reach older, damaged or later formats. The last ones cover the summary shared between games,
 * picture export and share addresses.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "launcher/achievements/avatar_utils.h"
#include "tests/launcher/achievements/achievements_fixture.h"

namespace {

using AchievTest::Bytes;

// Holds both managers by strong reference, so that a test can replace them and teardown decides
// when they go.
class AvatarManagerTest : public AchievTest::AchievementsFixture {
 protected:
  // The base SetUp() creates the package, so the table can only be added after it, and it must be
  // there before the first Create().
  void SetUp() override {
    AchievementsFixture::SetUp();
    // Avatars 1 and 2 free, 3 and 4 priced; 9 belongs to another game; columns in any order.
    package->Put("data\\launcher_avatars.csv",
        "type;id;origin;price\r\n0;1;2;0\r\n1;2;2;0\r\n0;3;2;100\r\n0;4;2;250\r\n0;9;1;0");
  }
  void TearDown() override {
    avatars.Reset();
    achievements.Reset();
    AchievementsFixture::TearDown();
  }
  OrvAvatarManager* Create() {
    // Released before the new one is built, so that two managers never exist side by side behind
    // Instance().
    avatars.Reset();
    avatars = new OrvAvatarManager;
    return avatars.Get();
  }
  // Returns the raw bytes of the avatars file, or nothing when it can't be opened. Waiting for the
  // save thread comes first, as a save may still be under way.
  std::vector<uint8_t> SavedFile() {
    manager->WaitForSaveThread();
    std::vector<uint8_t> bytes;
    Vyr::SaveFile* file = manager->OpenGlobalFile("avatars.dat", "rb");
    if (!file) return bytes;
    // A negative size is treated as empty; cast directly, it would become a huge length.
    bytes.resize(static_cast<size_t>(std::max(file->GetSize(), 0)));
    if (!bytes.empty()) file->Read(bytes.data(), static_cast<int>(bytes.size()));
    file->Release();
    return bytes;
  }
  static int32_t State(OrvAvatarManager* m, int32_t id) { return m->GetAvatar(id).second.state; }

  Vyr::StrongRef<OrvAvatarManager> avatars;
  Vyr::StrongRef<OrvAchievManager> achievements;
};

// The state values as they stand in the manager and in the shared summary.
constexpr int32_t kLocked = 1;
constexpr int32_t kUnlocked = 2;

TEST_F(AvatarManagerTest, FirstStartUnlocksTheFreeAvatars) {
  OrvAvatarManager* m = Create();
  EXPECT_EQ(m->GetName(), "AvatarManager");
  EXPECT_EQ(OrvAvatarManager::Instance(), m);
  EXPECT_EQ(State(m, 1), kUnlocked);
  EXPECT_EQ(State(m, 2), kUnlocked);
  EXPECT_EQ(State(m, 3), kLocked);
  EXPECT_EQ(State(m, 4), kLocked);
  EXPECT_FALSE(m->GetAvatar(9).first);  // rows of other games are not taken
  // The lowest id that is still locked, here the first priced avatar.
  EXPECT_EQ(m->nextLockedAvatarId, 3);
  EXPECT_EQ(m->currentAvatarId, 1);
  EXPECT_EQ(profile->GetAvatarId(), 1);
  EXPECT_EQ(m->metascore, 0u);
  EXPECT_EQ(synchronisations->count, 1);  // avatar 1 unlocked and synchronised
  auto [found, info] = m->GetAvatar(2);
  EXPECT_TRUE(found);
  // Avatar 2 has type 1 in its table row. The columns are found by their header, as the table
  // starts with type and not with id.
  EXPECT_EQ(info.type, 1);
  EXPECT_EQ(info.gameId, 2);
  EXPECT_EQ(m->GetGameAvatars(2).size(), 4u);
  // Numbers are padded to two digits, and longer ones are kept whole.
  EXPECT_EQ(OrvAvatarManager::TextureName(7), "textures\\avatar_07.tex");
  EXPECT_EQ(OrvAvatarManager::TextureName(123), "textures\\avatar_123.tex");
}

// The game offers each avatar it grants; the main menu takes the offers oldest first.
TEST_F(AvatarManagerTest, OffersOfGrantedAvatarsWaitInOrderUnlessTheProfileSwitchedTheWindowOff) {
  OrvAvatarManager* m = Create();
  // The second 3 is a duplicate, 9 belongs to another game and 77 is in no table, so just 3 and 4
  // are queued.
  for (int32_t id : {3, 4, 3, 9, 77}) m->OfferUnlockedWindow(id);
  EXPECT_EQ(m->GetUnlockedOffers(), (std::vector<int32_t>{3, 4})) << "once each, only this game's known avatars";
  EXPECT_EQ(m->TakeUnlockedOffer(), 3);
  EXPECT_EQ(m->TakeUnlockedOffer(), 4);
  // 0 means that no offer is waiting.
  EXPECT_EQ(m->TakeUnlockedOffer(), 0);
  profile->SetShowAvatarUnlockedWindow(false);
  m->OfferUnlockedWindow(4);
  EXPECT_TRUE(m->GetUnlockedOffers().empty());
}

TEST_F(AvatarManagerTest, GrantingAnAvatarSavesItAndReloadRecomputesTheMetascore) {
  // Created before the avatar manager, because Load() also hands the metascore on to its
  // statistics.
  achievements = new OrvAchievManager;
  OrvAvatarManager* m = Create();
  // The game's unlock sequence.
  int32_t next = m->nextLockedAvatarId;
  ASSERT_EQ(next, 3);
  // The price of avatar 3, 100, becomes the score that is saved.
  m->metascore = static_cast<uint32_t>(m->GetAvatar(next).second.price);
  EXPECT_TRUE(m->UnlockAvatar(next, true));
  m->Save();
  EXPECT_EQ(m->nextLockedAvatarId, 4);

  std::vector<uint8_t> file = SavedFile();
  Bytes expected;
  // Format version 2, a count of 3, the unlocked ids 1, 2 and 3, then the metascore. Searched for
  // within the file because the record is wrapped in a header.
  expected.U8(2).U32(3).U16(1).U16(2).U16(3).U32(100);
  EXPECT_NE(std::search(file.begin(), file.end(), expected.data.begin(), expected.data.end()), file.end());

  // Cleared so that the 100 below can only come from Load().
  m->metascore = 0;
  m->Load();
  EXPECT_EQ(m->metascore, 100u);
  EXPECT_EQ(achievements->stats[OrvAchievManager::metascore], 100u);
  EXPECT_EQ(State(m, 3), kUnlocked);

  // Every avatar unlocked: nothing left to grant.
  m->UnlockAvatar(4, false);
  // 0 stands for no locked avatar left.
  EXPECT_EQ(m->nextLockedAvatarId, 0);
}

TEST_F(AvatarManagerTest, UnlockRefusesOtherGamesAndUnknownIds) {
  OrvAvatarManager* m = Create();
  m->LoadOtherGameAvatars(1, {{50, 2, 0, "", 0}});
  // Cleared before each call, so that the last check proves an unknown id is refused without a
  // message.
  log->Clear();
  EXPECT_FALSE(m->UnlockAvatar(50, false));
  EXPECT_TRUE(log->Contains("UnlockAvatar: cannot unlock avatar from different game (id:50, game:1)"));
  log->Clear();
  EXPECT_FALSE(m->UnlockAvatar(777, false));
  EXPECT_TRUE(log->lines.empty());
}

TEST_F(AvatarManagerTest, OtherGamesAvatarsAreCheckedAndKept) {
  OrvAvatarManager* m = Create();
  // One unlocked avatar, one locked, one with a state beyond the two known values and one with id
  // 0. The last two are dropped and the others kept.
  std::vector<OrvMetaShare::Avatar> entries = {{60, 2, 1, "", 0}, {61, 1, 0, "", 0}, {62, 3, 0, "", 0}, {0, 2, 0, "", 0}};
  m->LoadOtherGameAvatars(3, entries);
  EXPECT_TRUE(log->Contains("Load other game's avatars: wrong state 3 (avatar 62)"));
  EXPECT_TRUE(log->Contains("Load other game's avatars: wrong id 0"));
  EXPECT_EQ(m->GetGameAvatars(3).size(), 2u);
  EXPECT_EQ(m->GetAvatar(60).second.type, 1);
  EXPECT_EQ(m->GetAvatar(60).second.price, 0);
  log->Clear();
  // Ids already known count as wrong the second time, so a repeated load changes nothing.
  m->LoadOtherGameAvatars(3, entries);
  EXPECT_TRUE(log->Contains("Load other game's avatars: wrong id 60"));
  EXPECT_TRUE(log->Contains("Load other game's avatars: wrong id 61"));
  EXPECT_EQ(State(m, 61), kLocked);
}

TEST_F(AvatarManagerTest, VersionTwoPayloadWithUnknownIdLoadsTheRest) {
  OrvAvatarManager* m = Create();
  Bytes b;
  // Version 2, two ids, then a metascore of 5. The unknown 88 is skipped, and reading must still
  // go on to the score behind it.
  b.U8(2).U32(2).U16(4).U16(88).U32(5);
  EXPECT_TRUE(ReadPayload(m, b.data));
  EXPECT_TRUE(log->Contains("Load avatars: unknown avatar 88"));
  EXPECT_EQ(State(m, 4), kUnlocked);
  EXPECT_EQ(m->metascore, 5u);

  // A count beyond the data stops at the record's end.
  Bytes huge;
  huge.U8(2).U32(0xFFFFFFFF).U16(3);
  ReadPayload(m, huge.data);
  // The one id that was really there is applied before the data runs out.
  EXPECT_EQ(State(m, 3), kUnlocked);

  Bytes later;
  later.U8(3).U32(0);
  // Version 3 is newer than the reader knows, so the whole record is refused.
  EXPECT_FALSE(ReadPayload(m, later.data));
}

TEST_F(AvatarManagerTest, LegacyPayloadNeverLocksAnUnlockedAvatar) {
  OrvAvatarManager* m = Create();
  m->UnlockAvatar(2, false);
  m->metascore = 7;
  Bytes b;
  // The version 1 layout has one character per avatar, starting with avatar 1: "101" unlocks 1 and
  // 3 and leaves 2 as it is. The current avatar, 3, follows the string, and the metascore, 40,
  // comes last.
  b.U8(1).U8(253).Str("101").U32(3).U32(12345).U32(40);
  EXPECT_TRUE(ReadPayload(m, b.data));
  EXPECT_EQ(State(m, 1), kUnlocked);
  EXPECT_EQ(State(m, 2), kUnlocked);  // "0" but already unlocked
  EXPECT_EQ(State(m, 3), kUnlocked);
  EXPECT_EQ(State(m, 4), kLocked);  // beyond the string
  EXPECT_EQ(m->currentAvatarId, 3);
  EXPECT_EQ(profile->GetAvatarId(), 3);
  EXPECT_TRUE(profile->IsDirty());
  EXPECT_EQ(m->metascore, 40u);

  Bytes wrong;
  // The string would unlock avatar 4, but the count differs from 253, so the record is refused
  // before any of it is applied.
  wrong.U8(1).U8(200).Str("1111");
  EXPECT_FALSE(ReadPayload(m, wrong.data));
  EXPECT_TRUE(log->Contains("Number of avatars in file is different than in exe (200 vs 253)"));
  EXPECT_EQ(State(m, 4), kLocked);
}

TEST_F(AvatarManagerTest, UnknownProfileAvatarIsReplacedByTheLowestUnlocked) {
  // 42 is not in the table, as if the profile had been saved with an avatar that no longer exists.
  profile->SetAvatarId(42);
  OrvAvatarManager* m = Create();
  m->Load();
  EXPECT_EQ(m->currentAvatarId, 1);
  EXPECT_EQ(profile->GetAvatarId(), 1);
}

TEST_F(AvatarManagerTest, AnUnlockIsWrittenWithTheNextSaveOfTheProfileAndKeptForTheNextStart) {
  OrvAvatarManager* m = Create();
  // As an observer the manager takes part in the profile's save; the test never calls its Save()
  // directly.
  manager->InsertObject(m, Vyr::SaveManager2::OBSERVERS);
  m->UnlockAvatar(4, false);
  EXPECT_TRUE(manager->SaveBlock(Vyr::SaveManager2::SAVE_CURRENT_PROFILE));
  manager->WaitForSaveThread();
  manager->Update(0);
  manager->WaitForSaveThread();
  // Taken out of the observers before Create() replaces it, so the old manager no longer gets
  // events.
  manager->RemoveObject(m, Vyr::SaveManager2::OBSERVERS);
  // Avatar 4 has a price and is not unlocked by a first start, so its state must come from the
  // file.
  EXPECT_EQ(State(Create(), 4), kUnlocked);
}

TEST_F(AvatarManagerTest, SaveManagerEventsReachTheManagerInGroupTwo) {
  OrvAvatarManager* m = Create();
  EXPECT_NE(manager->InsertObject(m, Vyr::SaveManager2::OBSERVERS), Vyr::VYR_GROUP_NONE);
  m->UnlockAvatar(4, false);
  OrvProfile* bob = OrvProfile::CreateProfile("Bob");
  manager->NotifyObservers();  // changing: saves; changed: loads again
  manager->WaitForSaveThread();
  EXPECT_EQ(State(m, 4), kUnlocked);  // the avatars file is shared by every profile
  EXPECT_EQ(bob->GetAvatarId(), 1);
}

}  // namespace

namespace {

// Points the user data folder into the scratch folder, so that the shared summary is written and
// read there. The variable is process-wide and has to be removed again for the tests that follow.
class SharedSummaryTest : public AvatarManagerTest {
 protected:
  void SetUp() override {
    AvatarManagerTest::SetUp();
    setenv("VYR_USER_DATA_DIR", Path("user").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VYR_USER_DATA_DIR");
    AvatarManagerTest::TearDown();
  }
};

TEST_F(SharedSummaryTest, SynchronizeExportsTheCurrentProfilesAchievementsAndTheAvatars) {
  // Achievement 1 has a first level with a maximum of 4. Achievement 2 has only a third level,
  // which makes it a single one in the summary.
  AddStrings("achiev_1_01_1 = \"a\"\nachiev_1_01_1_max = \"4\"\nachiev_1_02_3 = \"b\"\n");
  achievements = new OrvAchievManager;
  achievements->entries[0] = {1, 5, 0};
  achievements->stats[OrvAchievManager::stars] = 3;
  OrvAvatarManager* m = Create();
  m->UnlockAvatar(3, false);
  OrvMetaShare::Synchronize();
  std::unique_ptr<OrvMetaShare> shared(OrvMetaShare::LoadGame("dsk"));
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->stars, 3u);
  ASSERT_GE(shared->achievements.size(), 2u);
  EXPECT_EQ(shared->achievements[0].level, 1u);
  // The progress is exported as stored, 5, even though the maximum is 4.
  EXPECT_EQ(shared->achievements[0].progress, 5u);
  EXPECT_EQ(shared->achievements[0].max1, 4u);
  EXPECT_TRUE(shared->achievements[1].single);
  ASSERT_TRUE(shared->avatars.count(3));
  EXPECT_EQ(shared->avatars[3].state, 2);
  EXPECT_EQ(shared->avatars[4].state, 1);
}

TEST_F(AvatarManagerTest, StoringAnAvatarPictureNeedsTheAvatarAndItsTexture) {
  Create();
  std::string target = Path("avatar.tga");
  EXPECT_FALSE(OrvUtils::StoreAvatarImage(77, target));
  EXPECT_TRUE(log->Contains("Cannot store avatar image (77): no avatar"));
  // Without a graphics device the avatar's texture never exists.
  EXPECT_FALSE(OrvUtils::StoreAvatarImage(1, target));
  EXPECT_TRUE(log->Contains("Cannot store avatar image (1): missing texture"));
  EXPECT_FALSE(std::filesystem::exists(target));
  // A failed export leaves neither the picture nor its temporary file behind.
  EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
}

TEST_F(AvatarManagerTest, ShareAddressesCarryTheEncodedAvatarPageAndAreOffUntilConfigured) {
  // A reference to settings shared by the whole program, so they are reset here and again at the
  // end.
  OrvAvatarShareSettings& share = GetOrvAvatarShareSettings();
  share = OrvAvatarShareSettings{};
  EXPECT_EQ(OrvUtils::AvatarShareAddress("https://share.example/dialog?u=", 5), "");
  share.avatarPage = "https://maker.example/avatar?id=";
  EXPECT_EQ(OrvUtils::AvatarShareAddress("", 5), "");
  // The id is appended to the avatar page first and the whole address is then encoded, so its
  // colon, slashes, question mark and equals sign can't be taken for parts of the outer address.
  EXPECT_EQ(OrvUtils::AvatarShareAddress("https://share.example/dialog?u=", 42),
            "https://share.example/dialog?u=https%3A%2F%2Fmaker.example%2Favatar%3Fid%3D42");
  share = OrvAvatarShareSettings{};
}

}  // namespace
