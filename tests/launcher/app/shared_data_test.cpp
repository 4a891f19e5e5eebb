// What a language load brings in besides the launcher's own texts (the achievement texts of every
// game the configuration lists, the supporters list), and the summary the maker's games share,
// through the program's own classes and wiring.
#include <cstdlib>

#include "launcher/achievements/achiev_manager.h"
#include "launcher/core/meta_share.h"
#include "launcher/core/profile.h"
#include "launcher/services/launcher_config_manager.h"
#include "launcher/services/supporters_manager.h"
#include "tests/launcher/app/startup_fixture.h"

namespace StartupTest {
namespace {

// Loads a language with a game folder laid out as an installed one and checks the strings that end
// up in the root's string table. The language package is looked up from the working directory, so
// the fixture moves the whole process into dir/game and has to move it back.
class SharedDataTest : public StartupFixture {
 protected:
  // The order matters. The old working directory is noted before it changes, and the files are
  // written before the configuration manager is constructed, because its constructor already reads
  // the configuration.
  void SetUp() override {
    StartupFixture::SetUp();
    previous_ = fs::current_path();
    fs::create_directories(dir / "game");
    fs::current_path(dir / "game");
    // The save directory is cached, so changing the variable has no effect until the cache is
    // dropped. TearDown does the same pair of steps in reverse.
    setenv("VYR_USER_DATA_DIR", Path("appdata").c_str(), 1);
    Vyr::ResetSaveDirectoryCache();
    OrvLauncherConfigManager::SetFolder(Path("game"));
    OrvSupportersManager::SetFolder(Path("game"));
    // The configuration lists this game on a pedestal; its achievement texts come from the English
    // language package beside the program.
    WriteBytes("game/orv_launcher_2.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orv version=\"4\"><pedestals><pedestal id=\"0\">"
               "<game id=\"2\"><name>Duskvane</name><status>released</status><codename>dsk</codename>"
               "<color>#ffffff</color></game></pedestal></pedestals></orv>");
    WriteBytes("game/lang_en/launcher.utf8", "launcher_title = \"Launcher\"\n");
    WriteBytes("game/lang_en/achievements_dsk_en.utf8",
               "achiev_1_01_1 = \"First\"\nachiev_1_01_1_max = \"3\"\nachiev_1_01_2 = \"Second\"\n"
               "achiev_1_01_2_max = \"8\"\n");
    // The second line reuses a key of the launcher's own on purpose, to show that the list cannot
    // replace a text outside its own names.
    WriteBytes("game/supporters.utf8", "supporters_001 = \"Ada\"\nlauncher_title = \"Hijacked\"\n");
    config = new OrvLauncherConfigManager("Launcher Config Manager");
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
  }
  // The application goes first, while the configuration it may look at still exists. The static
  // folders, the variable and the working directory outlive a test, so each is put back by hand.
  void TearDown() override {
    app->DetachFromParents();
    config.Reset();
    OrvLauncherConfigManager::SetFolder("");
    OrvSupportersManager::SetFolder("");
    unsetenv("VYR_USER_DATA_DIR");
    Vyr::ResetSaveDirectoryCache();
    fs::current_path(previous_);
    StartupFixture::TearDown();
  }
  bool Has(const std::string& name) { return root->GetStringTable().HasString(name); }
  const std::string& Text(const std::string& name) { return root->GetStringTable().GetString(name); }

  Vyr::StrongRef<OrvLauncherConfigManager> config;
  OrvApp* app = nullptr;

 private:
  fs::path previous_;
};

// The link between the files is the codename: the listed game has "dsk", which selects
// achievements_dsk_en.utf8.
TEST_F(SharedDataTest, ALanguageLoadTakesTheListedGamesAchievementTextsAndTheSupporters) {
  Settings().LoadLanguage(true);
  EXPECT_TRUE(Has("achiev_1_01_1"));
  EXPECT_EQ(Text("achiev_1_01_2_max"), "8");
  EXPECT_EQ(Text("supporters_001"), "Ada");
  EXPECT_EQ(Text("launcher_title"), "Launcher") << "the supporters list sets only its own texts";
  // The file holds two strings, but just supporters_001 is taken, hence a count of 1.
  EXPECT_TRUE(log->Contains("OrvSupportersManager: 1 strings of"));
  EXPECT_TRUE(log->Contains("OrvSupportersManager: Loaded supporters from"));

  // A downloaded list takes the place of the installed one, under the same rule.
  WriteBytes("game/supporters.utf8.downloaded", "supporters_002 = \"Bo\"\nachiev_1_01_1_max = \"0\"\n");
  // The installed list is not merged with the downloaded one: supporters_001 disappears. The
  // downloaded "0" for the achievement is refused, so the package's "3" stays.
  Settings().LoadLanguage(false);
  EXPECT_EQ(Text("supporters_002"), "Bo");
  EXPECT_FALSE(Has("supporters_001"));
  EXPECT_EQ(Text("achiev_1_01_1_max"), "3");
}

TEST_F(SharedDataTest, TheSummaryHasTheThresholdsAndEveryProfilesAchievements) {
  Settings().LoadLanguage(true);
  Vyr::StrongRef<OrvAchievManager> achievements(new OrvAchievManager());
  manager->InsertObject(achievements.Get(), Vyr::SaveManager2::OBSERVERS);
  OrvProfile* bob = OrvProfile::CreateProfile("Bob");
  manager->NotifyObservers();
  manager->BeginSave();
  manager->Save(14);
  manager->EndSave();
  // Level 2 and progress 9 are saved while Bob is the current profile, so they land in his file.
  achievements->entries[0] = OrvAchievEntry{2, 9, 0};
  achievements->SaveAchievements();
  OrvProfile* alice = OrvProfile::CreateProfile("Alice");
  manager->NotifyObservers();
  // Saving runs on a thread of its own; waiting here keeps the summary from reading Bob's files
  // before they are complete.
  manager->WaitForSaveThread();
  ASSERT_EQ(OrvProfile::GetCurrent(), alice);
  EXPECT_EQ(achievements->entries[0].level, 0u) << "Alice has none of Bob's achievements";

  OrvMetaShare::Synchronize();
  // LoadGame hands over an object that the caller must delete, hence the unique_ptr.
  std::unique_ptr<OrvMetaShare> shared(OrvMetaShare::LoadGame(OrvMetaShare::kThisGameCode));
  ASSERT_NE(shared, nullptr);
  const OrvMetaShare::Achievement& first = shared->achievements[0];
  EXPECT_EQ(first.level, 2u) << "Bob's achievement is read from his own file";
  EXPECT_EQ(first.progress, 9u);
  // The thresholds come from the language package, not from a profile: achiev_1_01_1_max gives 3
  // and achiev_1_01_2_max gives 8.
  EXPECT_EQ(first.max1, 3u);
  EXPECT_EQ(first.max2, 8u);
  EXPECT_FALSE(first.single);
  EXPECT_EQ(OrvProfile::GetCurrent(), alice) << "no profile was switched for it";
  EXPECT_EQ(achievements->entries[0].level, 0u) << "the current profile's entries are as they were";
  (void)bob;
}

}  // namespace
}  // namespace StartupTest
