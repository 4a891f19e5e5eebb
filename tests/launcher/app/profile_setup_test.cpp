/*
 * Tests what startup does with saves before the game runs: choosing or creating a profile, backing
 * up profiles from a newer version, moving shared saves into an account folder, reporting crashes
 * and archiving language folders. The startup code works on relative paths, so most tests first
 * make the scratch folder the working folder. A fixed clock makes the backup folder's name
 * predictable. Saving happens on a thread, so tests wait for it before they look at the disk.
 * Process-wide settings changed along the way are put back in the teardown.
 */
#include <unistd.h>

#include "launcher/app/startup_config.h"
#include "launcher/app/startup_logic.h"
#include "launcher/core/profile.h"
#include "launcher/gui/version.h"
#include "tests/engine/online/local_http_server.h"
#include "tests/launcher/app/startup_fixture.h"
#include "tests/support/steam_standin.h"

namespace StartupTest {
namespace {

// Makes a folder the working folder for a scope.
class ScopedWorkingFolder {
 public:
  // The old folder is stored by the initializer, which runs before the body changes it.
  explicit ScopedWorkingFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  // Also runs when a failed ASSERT leaves the test early, so the next test starts from the usual
  // folder.
  ~ScopedWorkingFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

class ProfileSetupTest : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    // This flag is static and would carry over from the previous test.
    OrvStartupLogic::SetDefaultProfileCreated(false);
    // Stands at 2024-03-03 09:05. Months in std::tm count from 0 and years from 1900, so 2 means
    // March.
    OrvStartupLogic::SetLocalTimeSource([] {
      std::tm t{};
      t.tm_year = 2024 - 1900;
      t.tm_mon = 2;
      t.tm_mday = 3;
      t.tm_hour = 9;
      t.tm_min = 5;
      return t;
    });
  }
  void TearDown() override {
    OrvStartupLogic::SetLocalTimeSource(nullptr);
    GetOrvStartupConfig().crashReportAddress.clear();
    // Meeting a newer profile turns saving off for the whole process, so it is turned on again for
    // later tests.
    ProfileSavingEnabled = true;
    steam.reset();
    StartupFixture::TearDown();
  }
  // The platform's persona name, which the default profile is named after.
  void SetPersona(const std::string& name) {
    // Created once and reused, so a second call in the same test just changes the name.
    if (!steam) steam = std::make_unique<VyrTest::SteamStandInScope>();
    Steam::StandIn().persona = name;
  }
  std::unique_ptr<VyrTest::SteamStandInScope> steam;
  // Sets the version by letting the profile read it from a one-byte stream, the way a loaded
  // profile gets it. The manager holds the profile afterwards and the returned pointer is not
  // owning.
  OrvProfile* AddProfile(const std::string& name, uint8_t version) {
    auto* profile = new OrvProfile(name);
    FeedingSerializator feed(std::string(1, static_cast<char>(version)));
    profile->Serialize(&feed);
    EXPECT_NE(manager->InsertObject(profile), Vyr::VYR_GROUP_NONE);
    return profile;
  }
};

TEST_F(ProfileSetupTest, BackupFolderIsNamedAfterTheLocalTime) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 3;
  t.tm_hour = 9;
  t.tm_min = 5;
  // Month, day, hour and minute are padded to two digits: 9:05 becomes 0905. The leading backslash
  // lets the name be appended straight to the saves folder.
  EXPECT_EQ(OrvStartupLogic::BackupFolderName(t), "\\backup-2024-03-03-0905");
  t.tm_mon = 11;
  t.tm_mday = 31;
  t.tm_hour = 23;
  t.tm_min = 59;
  EXPECT_EQ(OrvStartupLogic::BackupFolderName(t), "\\backup-2024-12-31-2359");
}

TEST_F(ProfileSetupTest, NewerProfileMovesToBackupWithItsSlotsAndTheOtherStays) {
  ScopedWorkingFolder cwd(dir);
  AddProfile("Old", 7);
  // Version 7 is the highest accepted, so 8 counts as newer. Making this profile current also
  // forces startup to pick another one.
  OrvProfile* newer = AddProfile("Newer", 8);
  manager->SetCurProfile(newer);
  WriteBytes("saves/Newer0/profile.profile", "newer save");
  WriteBytes("saves/Newer1/clean", "clean");

  OrvStartupLogic::SetupProfile();

  EXPECT_EQ(log->Count("Profile is in newer version then supported by game. Moved to backup directory."), 1u);
  EXPECT_EQ(manager->FindObject("Newer", nullptr, Vyr::SaveManager2::PROFILES), nullptr);
  EXPECT_NE(manager->FindObject("Old", nullptr, Vyr::SaveManager2::PROFILES), nullptr);
  // The newer game's save is kept in the backup, not deleted with the profile.
  EXPECT_EQ(ReadBytes("saves/backup-2024-03-03-0905/Newer0/profile.profile"), "newer save");
  EXPECT_TRUE(Exists("saves/backup-2024-03-03-0905/Newer1/clean"));
  // The slots are moved and not copied, so the newer saves are not left where this version would
  // load them.
  EXPECT_FALSE(Exists("saves/Newer0"));
  ASSERT_NE(OrvProfile::GetCurrent(), nullptr);
  // A profile this version can read has taken over from the one that was moved.
  EXPECT_LE(OrvProfile::GetCurrent()->GetVersion(), 7);
  EXPECT_FALSE(ProfileSavingEnabled);
}

TEST_F(ProfileSetupTest, WithoutProfilesADefaultProfileIsCreatedAndSaved) {
  ScopedWorkingFolder cwd(dir);
  SetPersona("Ann");
  OrvStartupLogic::SetupProfile();
  // The save is written on another thread; without the wait general.dat might not exist yet.
  manager->WaitForSaveThread();
  ASSERT_NE(OrvProfile::GetCurrent(), nullptr);
  EXPECT_EQ(OrvProfile::GetCurrent()->GetName(), "Ann");
  EXPECT_TRUE(OrvStartupLogic::GetDefaultProfileCreated());
  EXPECT_TRUE(Exists("saves/general.dat"));
}

TEST_F(ProfileSetupTest, CrashReportIsPostedUnlessNoFeedbackFileOrNoAddress) {
  ScopedWorkingFolder cwd(dir);
  VyrTest::LocalHttpServer server([](const VyrTest::HttpRequest&) { return VyrTest::LocalHttpServer::Response(200, ""); });
  OrvStartupLogic::SetupProfile();
  EXPECT_TRUE(server.Requests().empty()) << "no address configured, nothing is sent";

  GetOrvStartupConfig().crashReportAddress = server.Url("/report");
  // Setup runs again in the same test; the address is the one thing that changed since the call
  // that sent nothing.
  OrvStartupLogic::SetupProfile();
  ASSERT_TRUE(server.WaitForRequests(1));
  std::vector<VyrTest::HttpRequest> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/report");
  const std::string& body = requests[0].body;
  // The body is a form with named fields, so the test searches for the names and does not compare
  // the whole text.
  EXPECT_NE(body.find("name=\"v\""), std::string::npos) << body;
  EXPECT_NE(body.find(OrvVersion::GetVersionString()), std::string::npos) << body;
  EXPECT_NE(body.find("name=\"crashed\""), std::string::npos) << body;

  // An empty file is enough: its presence is what counts.
  WriteBytes("nofeedback.txt", "");
  OrvStartupLogic::SetupProfile();
  ASSERT_TRUE(server.WaitForRequests(1));
  // The server's list still holds the earlier report, so a count of one means this call added
  // none.
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(ProfileSetupTest, DefaultProfileTakesTheNameChosenAfterTheLanguage) {
  ScopedWorkingFolder cwd(dir);
  OrvStartupLogic::SetupProfile();
  manager->WaitForSaveThread();
  // Without a persona the default profile falls back to "Player".
  ASSERT_EQ(OrvProfile::GetCurrent()->GetName(), "Player");

  SetPersona("_Global");  // refused by the name check: stays "Player"
  OrvStartupLogic::RenameDefaultProfile();
  manager->WaitForSaveThread();
  EXPECT_EQ(OrvProfile::GetCurrent()->GetName(), "Player");

  SetPersona("Spieler");
  OrvStartupLogic::RenameDefaultProfile();
  manager->WaitForSaveThread();
  ASSERT_NE(OrvProfile::GetCurrent(), nullptr);
  EXPECT_EQ(OrvProfile::GetCurrent()->GetName(), "Spieler");
  // The profile is renamed and not duplicated: the old name is gone from the manager.
  EXPECT_EQ(manager->FindObject("Player", nullptr, Vyr::SaveManager2::PROFILES), nullptr);
}

// Adds nothing to the fixture; it gives the migration tests a suite name of their own.
class MigrationTest : public ProfileSetupTest {};

// The account folder lies inside the shared one and already holds logs. Logs are not profile
// slots, so it still counts as having no profiles and gets the copy.
TEST_F(MigrationTest, CopiesTheSharedFolderIntoAnAccountFolderWithoutProfiles) {
  WriteBytes("shared/general.dat", "Bob");
  WriteBytes("shared/Bob0/profile.profile", "bob");
  WriteBytes("shared/777/other.txt", "another account");
  WriteBytes("shared/123/logs/old_log.txt", "log");
  WriteBytes("shared/123/logs/duskvane_log.txt", "open log");

  EXPECT_EQ(OrvStartupLogic::MigrateSaveFolder(Path("shared"), Path("shared/123")), 0);

  EXPECT_EQ(ReadBytes("shared/123/general.dat"), "Bob");
  EXPECT_EQ(ReadBytes("shared/123/Bob0/profile.profile"), "bob");
  EXPECT_EQ(ReadBytes("shared/123/777/other.txt"), "another account");
  // The target is left out of its own copy; otherwise the folder would be copied into itself.
  EXPECT_FALSE(Exists("shared/123/123"));
  EXPECT_EQ(ReadBytes("shared/123/logs/duskvane_log.txt"), "open log") << "nothing of the account folder is deleted";
  EXPECT_EQ(ReadBytes("shared/general.dat"), "Bob") << "the shared folder stays as it was";
}

// One profile slot in the account folder stops the whole migration, so not even the absent
// general.dat is filled in.
TEST_F(MigrationTest, NeverTouchesAnAccountFolderThatHoldsProfiles) {
  WriteBytes("shared/general.dat", "Bob");
  WriteBytes("shared/Bob0/profile.profile", "old bob");
  WriteBytes("shared/123/Bob0/profile.profile", "new bob");
  WriteBytes("shared/123/Bob0/clean", "clean");

  EXPECT_EQ(OrvStartupLogic::MigrateSaveFolder(Path("shared"), Path("shared/123")), 0);

  EXPECT_EQ(ReadBytes("shared/123/Bob0/profile.profile"), "new bob");
  EXPECT_FALSE(Exists("shared/123/general.dat"));
  EXPECT_TRUE(OrvStartupLogic::HasProfileSlots(Path("shared/123")));
  // A folder that does not exist simply has no slots.
  EXPECT_FALSE(OrvStartupLogic::HasProfileSlots(Path("shared/777")));
}

TEST(LanguageEntryTest, NamesThatShadowLanguagePackages) {
  struct Case {
    const char* path;
    bool entry;
  };
  // The last path component decides, after a trailing slash is dropped: "a\b\lang_pl" is judged as
  // "lang_pl", while "lang_de/sub" is judged as "sub". It must start with "lang_", or with a
  // product prefix such as "dsk_" before it, in lower case.
  const Case cases[] = {
      {"lang_de", true},        {"./lang_de.pac", true},   {"lang_de/", true},      {"a\\b\\lang_pl", true},
      {"dsk_lang_de", true},    {"emw_lang_fr.pac", true}, {"Lang_de", false},      {"xlang_de", false},
      {"dsk_lang", false},      {"DSK_lang_de", false},    {"lang_de/sub", false},  {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(OrvStartupLogic::IsLanguageEntry(c.path), c.entry) << c.path;
}

TEST_F(ProfileSetupTest, LanguageArchiveRenamesOnlyFoldersThatShadowAPackage) {
  fs::create_directories(dir / "lang_de");
  WriteBytes("lang_de.pac", "pac");
  fs::create_directories(dir / "lang_fr");
  // The target name is already taken, so archiving lang_de has to cope with an existing folder.
  fs::create_directories(dir / "lang_de_old");
  fs::create_directories(dir / "lang_a.pac");
  WriteBytes("lang_a.pac.pac", "pac");
  fs::create_directories(dir / "dsk_lang_pl");
  WriteBytes("dsk_lang_pl.pac", "pac");
  {
    // The inner scope restores the working folder before the checks, which use paths built from
    // dir.
    ScopedWorkingFolder cwd(dir);
    OrvStartupLogic::ArchiveLanguageFolders();
  }
  EXPECT_TRUE(fs::is_directory(dir / "lang_de_old"));
  EXPECT_FALSE(Exists("lang_de"));
  // There is no lang_fr.pac for this folder to shadow, so it stays.
  EXPECT_TRUE(fs::is_directory(dir / "lang_fr"));
  EXPECT_TRUE(fs::is_directory(dir / "lang_a.pac")) << "the name of lang_a.pac.pac keeps both extensions";
  EXPECT_TRUE(fs::is_directory(dir / "dsk_lang_pl_old"));
}

TEST_F(ProfileSetupTest, LanguageListingFailureIsReported) {
  // A nonzero result from the lister means failure, which gives an empty list and a log line.
  auto failing = [](const std::string&, std::vector<std::string>&) { return 1; };
  EXPECT_TRUE(OrvStartupLogic::ListLanguageEntries(failing).empty());
  EXPECT_TRUE(log->Contains("LangArch: Failed to list directories"));
  auto listing = [](const std::string& folder, std::vector<std::string>& out) {
    EXPECT_EQ(folder, ".");
    out = {"./lang_de", "./readme.txt", "./dsk_lang_de.pac", "./common"};
    return 0;
  };
  // Entries keep their order and their "./" prefix, and both folders and .pac files pass the
  // filter.
  EXPECT_EQ(OrvStartupLogic::ListLanguageEntries(listing),
            (std::vector<std::string>{"./lang_de", "./dsk_lang_de.pac"}));
}

}  // namespace
}  // namespace StartupTest
