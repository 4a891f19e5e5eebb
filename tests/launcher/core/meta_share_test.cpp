/*
 * Checks how OrvMetaShare moves its record between XML files, profiles and the shared folder under
 * the user data directory. Import and Export are tested on files in the test's own folder.
 * MergeAvatar and MergeProfile are tested in memory. Synchronize joins the two: it calls the
 * registered profile readers, merges what they report and writes a record that LoadGame reads
 * back. The fixture points the data directory and the current folder into its own directory, so
 * these process-wide settings have to be put back after each test.
 */
#include "launcher/core/meta_share.h"

#include <cstdlib>
#include <memory>

#include "engine/storage/cpp_package.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/pac_mem_package.h"
#include "engine/storage/pac_package.h"
#include "engine/storage/package.h"
#include "launcher/core/profile.h"
#include "platform/steam/steam_api.h"
#include "tests/launcher/core/save_fixture.h"

namespace LauncherTest {
namespace {

// Export comparisons cover the whole file, so this declaration line has to match byte for byte,
// including the space before the closing mark.
const char kHeader[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";

// The shared folder ends up under appdata and the running game's own files under game, both inside
// the fixture's directory. Synchronize finds its source packages relative to the current folder,
// which is why the fixture changes it.
class MetaShareTest : public SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    setenv("VYR_USER_DATA_DIR", Path("appdata").c_str(), 1);
    // The variable is set first and the cache dropped second, so a directory looked up by an
    // earlier test is not used again here.
    Vyr::ResetSaveDirectoryCache();
    previousFolder_ = fs::current_path();
    fs::create_directories(dir / "game");
    fs::current_path(dir / "game");
  }
  void TearDown() override {
    // The current folder belongs to the whole process, so it goes back before the base class tears
    // down the directory it points into.
    fs::current_path(previousFolder_);
    // The reader registry is static and outlives a test. A reader left in it would keep references
    // to local variables of a test body that has already returned.
    OrvMetaShare::RemoveProfileReader("test");
    Steam::SteamAPI_Shutdown();
    Steam::ResetStandIn();
    unsetenv("VYR_STEAM_ACCOUNT");
    unsetenv("VYR_STEAM_STORE");
    unsetenv("VYR_USER_DATA_DIR");
    Vyr::ResetSaveDirectoryCache();
    SaveFixture::TearDown();
  }
  // Gives a path relative to the fixture's directory, as WriteBytes, ReadBytes and Exists expect.
  // Shared("metashare_emw.xml") is "appdata/Orv_Common_WIP1/metashare_emw.xml".
  std::string Shared(const std::string& name) const { return "appdata/Orv_Common_WIP1/" + name; }
  // Returns the record even when the import failed. The outcome goes into `imported`, which a
  // caller has to check before trusting the fields.
  std::unique_ptr<OrvMetaShare> Imported(const std::string& body) {
    WriteBytes("import.xml", body);
    auto record = std::make_unique<OrvMetaShare>();
    imported = record->Import(Path("import.xml"));
    return record;
  }

  bool imported = false;

 private:
  fs::path previousFolder_;
};

// Each refused achievement breaks one rule: id 1000 is out of range, level 4 is above 3, progress
// is negative, single is neither 0 nor 1, max3 is absent, or the id does not fit an int. A refused
// element is skipped and the import still succeeds, so ids 1, 7 and 120 remain.
TEST_F(MetaShareTest, ImportTakesOnlyValidRecords) {
  auto record = Imported(
      "<meta>\n"
      " <achievements badges1=\"2\" badges2=\"0\" badges3=\"-4\" stars=\"x\" score=\"7junk\">\n"
      "  <a id=\"1\" level=\"2\" prog=\"5\" max1=\"1\" max2=\"2\" max3=\"3\" single=\"1\" />\n"
      "  <a id=\"1000\" level=\"1\" prog=\"5\" max1=\"1\" max2=\"2\" max3=\"3\" single=\"0\" />\n"
      "  <a id=\"3\" level=\"4\" prog=\"5\" max1=\"1\" max2=\"2\" max3=\"3\" single=\"0\" />\n"
      "  <a id=\"4\" level=\"1\" prog=\"-5\" max1=\"1\" max2=\"2\" max3=\"3\" single=\"0\" />\n"
      "  <a id=\"5\" level=\"1\" prog=\"5\" max1=\"1\" max2=\"2\" max3=\"3\" single=\"2\" />\n"
      "  <a id=\"6\" level=\"1\" prog=\"5\" max1=\"1\" max2=\"2\" single=\"0\" />\n"
      "  <a id=\"7\" level=\"1\" prog=\"1\" max1=\"1\" max2=\"2\" max3=\"3\" single=\"0\" />\n"
      "  <a id=\"7\" level=\"0\" prog=\"9\" max1=\"4\" max2=\"5\" max3=\"6\" single=\"1\" />\n"
      "  <a id=\"99999999999\" level=\"1\" prog=\"1\" max1=\"1\" max2=\"2\" max3=\"3\" single=\"0\" />\n"
      "  <a id=\"120\" level=\"3\" prog=\"1\" max1=\"1\" max2=\"2\" max3=\"3\" single=\"0\" />\n"
      " </achievements>\n"
      " <avatars>\n"
      "  <a id=\"3\" state=\"2\" type=\"1\" tex=\"t.tex\" sprite=\"4\" />\n"
      "  <a id=\"5\" state=\"2\" type=\"1\" tex=\"t.tex\" />\n"
      "  <a id=\"6\" state=\"1\" sprite=\"0\" />\n"
      "  <a id=\"3\" state=\"1\" type=\"2\" tex=\"u.tex\" sprite=\"8\" />\n"
      " </avatars>\n"
      "</meta>\n");
  ASSERT_TRUE(imported);
  EXPECT_EQ(record->badges1, 2u);
  EXPECT_EQ(record->badges2, 0u);
  EXPECT_EQ(record->badges3, 0u) << "a negative counter is ignored";
  // The value "x" has no leading digit, so the counter keeps its starting 0.
  EXPECT_EQ(record->stars, 0u);
  EXPECT_EQ(record->score, 7u) << "reading stops at the first non-digit";
  std::vector<int> present;
  // Slots are visited in index order, and id n sits in slot n - 1, so the ids come out ascending
  // whatever their order in the file.
  for (const auto& a : record->achievements)
    if (a.present) present.push_back(a.id);
  EXPECT_EQ(present, (std::vector<int>{1, 7, 120}));
  // A new record has 80 slots, as the merge test shows. Id 120 makes the list grow to 120, and the
  // slots that no element filled stay marked as not present.
  EXPECT_EQ(record->achievements.size(), 120u);
  EXPECT_TRUE(record->achievements[0].single);
  EXPECT_EQ(record->achievements[0].level, 2u);
  const OrvMetaShare::Achievement& seven = record->achievements[6];
  EXPECT_EQ(seven.progress, 9u) << "a later element of the same id wins";
  EXPECT_EQ(seven.max3, 6u);
  // An avatar needs its sprite: id 5 has none and is dropped. Type and tex may be missing, so id 6
  // stays with type -1 and an empty texture. The second element with id 3 replaces the first one
  // completely.
  std::vector<OrvMetaShare::Avatar> avatars = record->GetAvatars();
  ASSERT_EQ(avatars.size(), 2u);
  EXPECT_EQ(avatars[0].id, 3);
  EXPECT_EQ(avatars[0].texture, "u.tex");
  EXPECT_EQ(avatars[0].sprite, 8);
  EXPECT_EQ(avatars[1].id, 6);
  EXPECT_EQ(avatars[1].texture, "");
  EXPECT_EQ(avatars[1].type, -1);
}

TEST_F(MetaShareTest, ImportFailures) {
  struct Case {
    const char* body;
    const char* error;
  };
  // The root name is matched with its case, so "Meta" counts as no root at all, just like text
  // that is not XML.
  const Case cases[] = {
      {"<Meta><achievements /><avatars /></Meta>", "Metashare Import: missing root"},
      {"not xml at all", "Metashare Import: missing root"},
      {"<meta><avatars /></meta>", "Metashare Import: missing achievements"},
      {"<meta><achievements /></meta>", "Metashare Import: missing avatars"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // The first two cases expect the same message. Without clearing, the second could pass on the
    // line left by the first.
    log->Clear();
    Imported(c.body);
    EXPECT_FALSE(imported);
    EXPECT_TRUE(log->Contains(c.error));
  }
}

TEST_F(MetaShareTest, ExportWritesOnlyPresentRecordsAndReadsBack) {
  OrvMetaShare record;
  record.badges1 = 1;
  record.stars = 3;
  record.score = 0xFFFFFFFFu;
  // The exported id comes from the slot and not from the entry: slot 1 is written as id 2 and slot
  // 4 as id 5. The last value marks the entry as present, and slots without it are left out of the
  // file.
  record.achievements[1] = {1, 5, 5, 10, 20, 0, false, true};
  record.achievements[4] = {3, 20, 5, 10, 20, 0, true, true};
  record.MergeAvatar({7, 2, 1, "textures\\av.tex", 3});
  std::string path = Path("out.xml");
  ASSERT_TRUE(record.Export(path));
  EXPECT_EQ(ReadBytes("out.xml"),
            std::string(kHeader) +
                "<meta>\n"
                "    <achievements badges1=\"1\" badges2=\"0\" badges3=\"0\" stars=\"3\" score=\"-1\">\n"
                "        <a id=\"2\" level=\"1\" prog=\"5\" max1=\"5\" max2=\"10\" max3=\"20\" single=\"0\" />\n"
                "        <a id=\"5\" level=\"3\" prog=\"20\" max1=\"5\" max2=\"10\" max3=\"20\" single=\"1\" />\n"
                "    </achievements>\n"
                "    <avatars>\n"
                "        <a id=\"7\" state=\"2\" type=\"1\" tex=\"textures\\av.tex\" sprite=\"3\" />\n"
                "    </avatars>\n"
                "</meta>\n");
  OrvMetaShare back;
  ASSERT_TRUE(back.Import(path));
  // 0xFFFFFFFF is printed as a signed -1, and Import ignores negative counters, so this one value
  // does not survive the round trip.
  EXPECT_EQ(back.score, 0u) << "a counter past the signed range was written as -1";
  // Setting the score by hand lets the Print comparison cover all the other fields.
  back.score = record.score;
  EXPECT_EQ(back.Print(), record.Print());

  // Even an empty record writes both child elements, since Import refuses a file that lacks either
  // of them.
  OrvMetaShare empty;
  ASSERT_TRUE(empty.Export(path));
  EXPECT_EQ(ReadBytes("out.xml"), std::string(kHeader) +
                                      "<meta>\n    <achievements badges1=\"0\" badges2=\"0\" badges3=\"0\" stars=\"0\" "
                                      "score=\"0\" />\n    <avatars />\n</meta>\n");
}

TEST_F(MetaShareTest, AnExportThatFailsPartWayLeavesThePreviousFileWhole) {
  OrvMetaShare record;
  // Forty entries make the file far longer than the 300 bytes allowed below, so the second export
  // has to fail.
  for (int i = 0; i < 40; ++i) record.achievements[i] = {1, 1, 1, 1, 1, 0, false, true};
  std::string path = Path("out.xml");
  ASSERT_TRUE(record.Export(path));
  std::string before = ReadBytes("out.xml");
  // The changed score makes the new text differ from the old one, so an overwritten file would be
  // noticed.
  record.score = 12;
  {
    FileSizeLimit limit(300);
    EXPECT_FALSE(record.Export(path));
  }
  EXPECT_EQ(ReadBytes("out.xml"), before);
}

// Each field of an avatar merges by its own rule. State goes 1, 2, 1 and stays at 2, type follows
// the latest call to 6, and texture and sprite keep the values of the first call.
TEST_F(MetaShareTest, MergingAvatarsAndProfiles) {
  OrvMetaShare record;
  record.MergeAvatar({4, 1, 1, "a.tex", 2});
  record.MergeAvatar({4, 2, 5, "b.tex", 9});
  record.MergeAvatar({4, 1, 6, "c.tex", 1});
  ASSERT_EQ(record.avatars.size(), 1u);
  EXPECT_EQ(record.avatars[4].state, 2) << "unlocked stays unlocked";
  EXPECT_EQ(record.avatars[4].type, 6);
  EXPECT_EQ(record.avatars[4].texture, "a.tex");
  EXPECT_EQ(record.avatars[4].sprite, 2);

  OrvMetaShare::ProfileData first;
  first.badges1 = 5;
  first.score = 10;
  // Entries belong to achievements by position: the first is id 1, the second id 2. Their own
  // present flag is false, yet merging marks the slot as present.
  first.achievements = {{2, 3, 1, 1, 1, 0, false, false}, {1, 9, 1, 1, 1, 0, false, false}};
  OrvMetaShare::ProfileData second;
  second.badges1 = 2;
  second.stars = 4;
  second.achievements = {{2, 5, 1, 1, 1, 0, false, false}, {1, 2, 1, 1, 1, 0, false, false},
                         {0, 0, 7, 8, 9, 0, true, false}};
  record.MergeProfile(first);
  record.MergeProfile(second);
  // Counters take the larger value and are not summed: 5 and 2 give 5, 0 and 4 give 4, 10 and 0
  // give 10.
  EXPECT_EQ(record.badges1, 5u);
  EXPECT_EQ(record.stars, 4u);
  EXPECT_EQ(record.score, 10u);
  EXPECT_EQ(record.achievements[0].progress, 5u) << "same level, higher progress wins";
  // Here the lower progress arrives second, 2 after 9, and must not replace the higher one.
  EXPECT_EQ(record.achievements[1].progress, 9u);
  EXPECT_TRUE(record.achievements[2].present);
  EXPECT_EQ(record.achievements[2].id, 3);
  EXPECT_TRUE(record.achievements[2].single);
  // Merging three entries keeps the initial 80 slots; the list is not cut to the length of the
  // profile's list.
  EXPECT_EQ(record.achievements.size(), 80u);
}

TEST_F(MetaShareTest, SynchronizeReadsEveryProfileWithoutSwitchingTheCurrentOne) {
  OrvProfile* ann = OrvProfile::CreateProfile("Ann");
  OrvProfile* bob = OrvProfile::CreateProfile("Bob");
  manager->SetCurProfile(ann);
  manager->NotifyObservers();
  // Creating and selecting profiles raises events of its own. They are cleared after
  // NotifyObservers, so the counts below cover only what Synchronize causes.
  events->kinds.clear();
  std::vector<std::string> visited;
  // The reader gets the profile as an argument, while the current profile has to remain Ann even
  // when Bob is being read.
  OrvMetaShare::AddProfileReader("test", [&](OrvProfile* profile, OrvMetaShare::ProfileData& out) {
    visited.push_back(profile->GetName());
    EXPECT_EQ(manager->GetCurProfile(), ann);
    if (profile == bob) {
      out.stars = 2;
      out.achievements = {{1, 4, 5, 10, 20, 0, false, false}};
      out.avatars = {{3, 2, 1, "t.tex", 0}};
    } else {
      out.stars = 1;
      out.achievements = {{1, 9, 5, 10, 20, 0, false, false}};
    }
  });
  OrvMetaShare::Synchronize();
  manager->NotifyObservers();
  std::vector<Vyr::Object*> order;
  manager->EnumObjects(Vyr::SaveManager2::PROFILES, order);
  ASSERT_EQ(order.size(), 2u);
  // The expected order is taken from the save manager, so the test does not depend on how it sorts
  // its profiles.
  EXPECT_EQ(visited, (std::vector<std::string>{order[0]->GetName(), order[1]->GetName()}));
  EXPECT_EQ(manager->GetCurProfile(), ann);
  EXPECT_EQ(events->Count(Vyr::SaveEventProfileChanging), 0u);
  EXPECT_EQ(events->Count(Vyr::SaveEventProfileChanged), 0u);

  // LoadGame returns a raw pointer that the caller owns, so it goes straight into a unique_ptr.
  std::unique_ptr<OrvMetaShare> shared(OrvMetaShare::LoadGame("dsk"));
  ASSERT_NE(shared, nullptr);
  // Stars are the larger of 2 and 1, not 3. Progress is Ann's 9 over Bob's 4 at the same level.
  EXPECT_EQ(shared->stars, 2u);
  EXPECT_EQ(shared->achievements[0].progress, 9u);
  EXPECT_EQ(shared->GetAvatars().size(), 1u);
  // The game folder holds no packed package in this test, so there is nothing to copy.
  EXPECT_FALSE(Exists(Shared("common_shared_dsk.pac")));
}

TEST_F(MetaShareTest, SynchronizeCopiesTheSharedPackage) {
  WriteBytes("game/common_shared_dsk/strings/a.utf8", "a = \"b\"");
  // The platform client's user: the account level of the shared folder, printed signed.
  setenv("VYR_STEAM_ACCOUNT", "4294967291", 1);
  setenv("VYR_STEAM_STORE", Path("steam").c_str(), 1);
  ASSERT_TRUE(Steam::SteamAPI_Init());
  // The account wraps into a signed 32-bit number: 4294967291 - 4294967296 = -5. The same text
  // names the subfolder checked below.
  EXPECT_EQ(OrvMetaShare::GetAccount(), std::optional<int32_t>(-5));
  OrvMetaShare::Synchronize();
  EXPECT_TRUE(Exists(Shared("-5/metashare_dsk.xml")));
  EXPECT_EQ(ReadBytes(Shared("-5/common_shared_dsk/strings/a.utf8")), "a = \"b\"");

  WriteBytes("game/common_shared_dsk.pac", "packed");
  // With both the loose folder and the packed file present, another run copies the packed file
  // too, so copying is not limited to the first run.
  OrvMetaShare::Synchronize();
  EXPECT_EQ(ReadBytes(Shared("-5/common_shared_dsk.pac")), "packed");
}

TEST_F(MetaShareTest, OtherGamesAreReadAndMountedFromTheSharedFolder) {
  log->Clear();
  // A game without a file is an ordinary case and gives null without a load message. A file that
  // exists but cannot be imported, as below, is logged.
  EXPECT_EQ(OrvMetaShare::LoadGame("emw"), nullptr);
  EXPECT_TRUE(log->lines.empty() || !log->Contains("Metashare load"));
  WriteBytes(Shared("metashare_emw.xml"), "<other />");
  EXPECT_EQ(OrvMetaShare::LoadGame("emw"), nullptr);
  EXPECT_TRUE(log->Contains("Metashare load (emw): failed"));
  WriteBytes(Shared("metashare_emw.xml"), "<meta><achievements stars=\"3\" /><avatars /></meta>");
  std::unique_ptr<OrvMetaShare> other(OrvMetaShare::LoadGame("emw"));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->stars, 3u);

  // Codes come from downloaded configuration: none may lead out of the shared folder.
  WriteBytes("appdata/metashare_x.xml", "<meta><achievements /><avatars /></meta>");
  EXPECT_EQ(OrvMetaShare::LoadGame("../x"), nullptr);
  // An empty code is refused in the same way, and so is a path written with backslashes in the
  // next line.
  EXPECT_EQ(OrvMetaShare::LoadGame(""), nullptr);
  EXPECT_FALSE(OrvMetaShare::MountGamePackage("..\\x"));

  // Mounting fails until the game's package exists in the shared folder. The same call succeeds
  // once the folder is there.
  EXPECT_FALSE(OrvMetaShare::MountGamePackage("emw"));
  WriteBytes(Shared("common_shared_emw/texts/emw.utf8"), "x = \"y\"");
  EXPECT_TRUE(OrvMetaShare::MountGamePackage("emw"));
  // The file is opened through the root by its path inside the package, so finding it proves that
  // the mount took effect.
  Vyr::StrongRef<Vyr::File> mounted(root->OpenFile("texts\\emw.utf8"));
  EXPECT_NE(mounted.Get(), nullptr);
}

TEST(MetaShareNamesTest, FileNamesAndJoining) {
  EXPECT_EQ(OrvMetaShare::GetFileName("dsk"), "metashare_dsk.xml");
  EXPECT_EQ(OrvMetaShare::JoinFolderAndName("a\\b\\\\", "\\c\\"), "a\\b\\c");
}

}  // namespace
}  // namespace LauncherTest
