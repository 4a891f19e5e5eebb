/*
 * Checks how the launcher's settings are loaded, bounded, written and moved between folders. The
 * settings are a single shared object that reads its file when first asked for, so a test prepares
 * files, folder or environment first and then calls Instance(). DestroyCurrent() drops the object,
 * and the next Instance() reads the disk again, which is how a restart of the launcher is played
 * out. Results are checked through the getters, the sound manager, the log, and the file itself,
 * read as text or through a separate FileRegistry. A second fixture gives up the fixed folder and
 * lets the environment choose it, one folder per user.
 */
#include <climits>
#include <cstdlib>
#include <map>

#include "engine/storage/text_utils.h"
#include "launcher/core/file_registry.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/settings.h"
#include "engine/audio/sound_manager.h"
#include "tests/support/steam_standin.h"
#include "tests/launcher/gui/gui_fixture.h"

namespace LauncherGuiTest {
namespace {

class SettingsTest : public GuiTest {};

// The sound manager's volume of each of the settings' three groups.
std::map<int, float> GroupVolumes() {
  // One map lets a single comparison cover the three groups and show their values together when it
  // fails.
  std::map<int, float> volumes;
  for (int group = 0; group < 3; ++group) volumes[group] = Vyr::SoundManager::Instance()->GetGroupVolume(group);
  return volumes;
}

// With no file the store keeps its construction values, which differ from those a file with
// missing keys gives: window mode 2 here but 0 there, screen prop scaling on here but off there,
// and no network values here but seven there.
TEST_F(SettingsTest, FreshStoreHasConstructionValuesAndRefusesToSave) {
  OrvSettings* settings = OrvSettings::Instance();
  EXPECT_EQ(settings, OrvSettings::Instance());
  EXPECT_TRUE(settings->IsIncomplete());
  EXPECT_EQ(settings->GetResolutionWidth(), -1);
  EXPECT_EQ(settings->GetFullscreen(), 2);
  EXPECT_TRUE(settings->GetScreenPropScaling());
  EXPECT_FALSE(settings->GetBigUI());
  EXPECT_TRUE(settings->GetRazerSupport());
  EXPECT_EQ(settings->GetMainLanguage(), "en");
  EXPECT_EQ(settings->GetLastNews(), INT32_MIN);
  EXPECT_EQ(settings->GetUserId(), "0");
  EXPECT_TRUE(settings->GetNetworkValues().empty());
  EXPECT_EQ(GroupVolumes(), (std::map<int, float>{{0, 0.8f}, {1, 0.8f}, {2, 0.8f}}));

  // The resolution is still -1x-1, so the save is refused before a file appears. A half-filled
  // file would later be loaded as if it were a real one.
  EXPECT_FALSE(settings->Save());
  EXPECT_TRUE(log->Contains("Settings: Failed to save (resolution: -1x-1)"));
  EXPECT_FALSE(fs::exists(dir / OrvSettings::kFileName));
}

// The setters given a trailing false change only the value in memory; Save() is what must bring
// them to the file.
TEST_F(SettingsTest, SaveAndLoadRoundTrip) {
  OrvSettings* settings = OrvSettings::Instance();
  // The list has to be in place before SetMainLanguage, which refuses a language that is not
  // supported.
  settings->SetSupportedLanguages({"en", "de"});
  settings->SetResolution(1600, 900, false);
  settings->SetFullscreen(1, false);
  settings->SetScreenPropScaling(false, false);
  settings->SetVSync(false, false);
  settings->SetPauseOutOfFocus(false);
  settings->SetRefreshRate(144);
  settings->SetSfxVolume(35);
  // The volume setters take percent and clamp it: 250 ends as 1.0 and -4 as 0.0, while 35 becomes
  // 0.35.
  settings->SetMusicVolume(250);
  settings->SetVoiceVolume(-4);
  settings->SetMainLanguage("de", false);
  settings->SetLastNews(17, false);
  settings->SetSteelseriesSupport(false);
  // The locale map is keyed by game number and the getter gives access to the map itself, so this
  // edit is what Save() writes. Number 2 is stored under the element name dsk.
  settings->GetGameLocales()[2] = "de-de";
  settings->GetNetworkValues()["viewer_name"] = "0";
  ASSERT_TRUE(settings->Save());
  EXPECT_NE(ReadFile(OrvSettings::kFileName).find("<SfxVolume val=\"35\""), std::string::npos);
  EXPECT_NE(ReadFile(OrvSettings::kFileName).find("<dsk val=\"de-de\""), std::string::npos);

  // Without dropping the object the checks below would only see the values still in memory, not
  // those read back from the file.
  OrvSettings::DestroyCurrent();
  settings = OrvSettings::Instance();
  EXPECT_FALSE(settings->IsIncomplete());
  EXPECT_EQ(settings->GetResolutionWidth(), 1600);
  EXPECT_EQ(settings->GetResolutionHeight(), 900);
  EXPECT_EQ(settings->GetFullscreen(), 1);
  EXPECT_FALSE(settings->GetScreenPropScaling());
  EXPECT_FALSE(settings->GetVSync());
  EXPECT_FALSE(settings->GetPauseOutOfFocus());
  EXPECT_EQ(settings->GetRefreshRate(), 144);
  EXPECT_FLOAT_EQ(settings->GetGroupVolume(0), 0.35f);
  EXPECT_FLOAT_EQ(settings->GetGroupVolume(1), 1.0f);
  EXPECT_FLOAT_EQ(settings->GetGroupVolume(2), 0.0f);
  EXPECT_EQ(settings->GetMainLanguage(), "de");
  EXPECT_EQ(settings->GetLastNews(), 17);
  EXPECT_FALSE(settings->GetSteelseriesSupport());
  EXPECT_EQ(settings->GetGameLocales().at(2), "de-de");
  EXPECT_EQ(settings->GetNetworkValues().at("viewer_name"), "0");
  // This key was not set above: loading fills in the default network values beside the stored
  // ones.
  EXPECT_EQ(settings->GetNetworkValues().at("viewer_influence"), "2");
}

// A file that exists but lacks a key takes that key's own fallback, not the construction value.
// The last news id and the language happen to be the same in both cases.
TEST_F(SettingsTest, FileWithOnlyResolutionTakesMissingKeyValues) {
  WriteRegistry("<ScreenResolution val=\"1920x1080\" />");
  OrvSettings* settings = OrvSettings::Instance();
  EXPECT_TRUE(settings->IsIncomplete());  // no main language
  EXPECT_EQ(settings->GetResolutionWidth(), 1920);
  EXPECT_EQ(settings->GetFullscreen(), 0);
  EXPECT_FALSE(settings->GetScreenPropScaling());
  EXPECT_TRUE(settings->GetVSync());
  EXPECT_TRUE(settings->GetPauseOutOfFocus());
  EXPECT_FALSE(settings->GetRazerSupport());
  EXPECT_FALSE(settings->GetLogitechSupport());
  EXPECT_TRUE(settings->GetSteelseriesSupport());
  EXPECT_TRUE(settings->GetBigUiPC());
  EXPECT_TRUE(settings->GetBigUiHandheld());
  EXPECT_EQ(settings->GetRefreshRate(), -1);
  EXPECT_EQ(settings->GetLastNews(), INT32_MIN);
  EXPECT_EQ(settings->GetCompilation(), "");
  EXPECT_EQ(settings->GetMainLanguage(), "en");
  EXPECT_EQ(settings->GetNetworkValues().size(), 7u);
}

// An unreadable resolution or language falls back and also marks the settings incomplete. An
// unreadable window mode falls back to 0 but leaves them complete.
TEST_F(SettingsTest, UnreadableValuesFallBack) {
  struct Case {
    const char* elements;
    int32_t width, height;
    uint8_t mode;
    std::string language;
    bool incomplete;
  };
  // A resolution counts only as a whole: with a missing height, a width that is no number or no
  // separator, both sides become -1, and the readable half is not kept. The window mode 258 would
  // turn into the valid mode 2 if it were cut to eight bits before the range check (258 - 256 =
  // 2), so the expected 0 shows that the full number is checked.
  const Case cases[] = {
      {"<ScreenResolution val=\"1920x\" /><MainLanguage val=\"en\" />", -1, -1, 0, "en", true},
      {"<ScreenResolution val=\"ax1080\" /><MainLanguage val=\"en\" />", -1, -1, 0, "en", true},
      {"<ScreenResolution val=\"19201080\" /><MainLanguage val=\"en\" />", -1, -1, 0, "en", true},
      {"<ScreenResolution val=\"800x600\" /><MainLanguage val=\"pl\" /><Fullscreen val=\"1\" />", 800, 600, 1, "pl",
       false},
      // Only the three window modes exist; a stray number must not become a fourth.
      {"<ScreenResolution val=\"800x600\" /><MainLanguage val=\"pl\" /><Fullscreen val=\"258\" />", 800, 600, 0,
       "pl", false},
      // The language names a package folder, so path characters are refused.
      {"<ScreenResolution val=\"800x600\" /><MainLanguage val=\"..\\..\\x\" />", 800, 600, 0, "en", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elements);
    // The old object goes before the new file is written, so that the Instance() call below loads
    // this case and not the previous one.
    OrvSettings::DestroyCurrent();
    WriteRegistry(c.elements);
    OrvSettings* settings = OrvSettings::Instance();
    EXPECT_EQ(settings->GetResolutionWidth(), c.width);
    EXPECT_EQ(settings->GetResolutionHeight(), c.height);
    EXPECT_EQ(settings->GetFullscreen(), c.mode);
    EXPECT_EQ(settings->GetMainLanguage(), c.language);
    EXPECT_EQ(settings->IsIncomplete(), c.incomplete);
  }
}

// Loading treats the two ends differently: 150 is cut to 100 percent, but -5 is taken as
// unreadable, like abc, and gives the default 0.8. The setter, in contrast, turns a negative
// volume into 0.
TEST_F(SettingsTest, StoredVolumesAreBoundedAndSavedAsPercent) {
  WriteRegistry(
      "<ScreenResolution val=\"800x600\" /><MainLanguage val=\"en\" /><SfxVolume val=\"150\" />"
      "<MusicVolume val=\"-5\" /><VoiceVolume val=\"abc\" />");
  // Loading the settings is what hands the volumes to the sound manager, so this must come before
  // GroupVolumes() reads them there.
  OrvSettings* settings = OrvSettings::Instance();
  std::map<int, float> volumes = GroupVolumes();
  EXPECT_FLOAT_EQ(volumes[0], 1.0f);
  EXPECT_FLOAT_EQ(volumes[1], 0.8f);
  EXPECT_FLOAT_EQ(volumes[2], 0.8f);
  ASSERT_TRUE(settings->Save());
  std::string file = ReadFile(OrvSettings::kFileName);
  EXPECT_NE(file.find("<SfxVolume val=\"100\""), std::string::npos);
  EXPECT_NE(file.find("<MusicVolume val=\"80\""), std::string::npos);

  // While the sound manager is silenced all three are written as 0.
  Vyr::SoundManager::Instance()->SetMuted(true);
  ASSERT_TRUE(settings->Save());
  file = ReadFile(OrvSettings::kFileName);
  EXPECT_NE(file.find("<SfxVolume val=\"0\""), std::string::npos);
  EXPECT_NE(file.find("<MusicVolume val=\"0\""), std::string::npos);
  EXPECT_NE(file.find("<VoiceVolume val=\"0\""), std::string::npos);
  // The settings keep their own volumes: unmuted, the next save writes them again.
  Vyr::SoundManager::Instance()->SetMuted(false);
  ASSERT_TRUE(settings->Save());
  EXPECT_NE(ReadFile(OrvSettings::kFileName).find("<SfxVolume val=\"100\""), std::string::npos);
}

// With a trailing true a setter writes its own key at once, so the file can be checked without a
// call to Save(). A refused value changes neither memory nor file.
TEST_F(SettingsTest, SettersWriteTheirKeysAndRefuseBadValues) {
  OrvSettings* settings = OrvSettings::Instance();
  // One bad side is enough to refuse the pair: the height of 1080 is not taken either, and the
  // write that was asked for does not happen.
  settings->SetResolution(0, 1080, true);
  EXPECT_TRUE(log->Contains("Settings: denied to set incorrect resolution (0x1080)"));
  EXPECT_EQ(settings->GetResolutionWidth(), -1);
  EXPECT_FALSE(fs::exists(dir / OrvSettings::kFileName));

  settings->SetResolution(1280, 720, true);
  settings->SetScreenPropScaling(false, true);
  settings->SetVSync(false, true);
  settings->SetOSLanguageSeen();
  settings->SetCompilation("community");
  settings->SetMainLanguage("xx", true);
  EXPECT_TRUE(log->Contains("Settings: unsupported language"));
  EXPECT_EQ(settings->GetMainLanguage(), "en");

  // A registry of its own reads what is on the disk, independent of the values the settings hold
  // in memory.
  FileRegistry registry(OrvSettings::FilePath());
  EXPECT_EQ(registry.GetValue("ScreenResolution", "global", ""), "1280x720");
  EXPECT_EQ(registry.GetValue("ScreenPropScalling", "global", ""), "0");
  EXPECT_EQ(registry.GetValue("VSync", "global", ""), "0");
  EXPECT_EQ(registry.GetValue("OSLanguageSeen", "global", ""), "1");
  EXPECT_EQ(registry.GetValue("Compilation", "global", ""), "community");
  // The third argument is returned when the key is absent, so getting "none" back proves that the
  // refused language was not written.
  EXPECT_EQ(registry.GetValue("MainLanguage", "global", "none"), "none");
}

// A failed write differs from a refused value: the setter logs the failure, yet the new value
// stays in force for the running launcher.
TEST_F(SettingsTest, FailedWritesAreLoggedAndKeepTheValue) {
  // The settings folder lies below a plain file: nothing can be written.
  WriteFile("blocker", "x");
  // The folder is redirected before the settings are first asked for. No directory can be created
  // below a plain file, so this fails even for a user with full rights, where a read-only folder
  // might not.
  OrvSettings::SetFolder((dir / "blocker" / "sub").string());
  OrvSettings* settings = OrvSettings::Instance();
  settings->SetSupportedLanguages({"en", "de"});
  settings->SetResolution(1280, 720, true);
  settings->SetFullscreen(0, true);
  settings->SetScreenPropScaling(false, true);
  settings->SetVSync(false, true);
  settings->SetBigUI(true);
  settings->SetMainLanguage("de", true);
  settings->SetOSLanguageSeen();
  settings->SetCompilation("c");
  settings->SetLastNews(3, true);
  // Nine writing calls above, nine messages: each setter reports its own failure, so one that
  // stayed silent would be noticed.
  for (const char* message :
       {"Settings: Failed to save resolution settings (1280x720)", "Settings: failed to save fullscreen/window mode",
        "Settings: failed to save screen scalling mode", "Settings: failed to save vsync",
        "Settings: failed to save big ui", "Settings: failed to save main language",
        "Settings: failed to save os language seen", "Settings: failed to save compilation",
        "Settings: failed to save last news id"}) {
    EXPECT_TRUE(log->Contains(message)) << message;
  }
  EXPECT_EQ(settings->GetResolutionWidth(), 1280);
  EXPECT_EQ(settings->GetMainLanguage(), "de");
  EXPECT_TRUE(settings->GetBigUI());
}

// The mode list is dropped only when the window mode really changes. The construction value is 2,
// so setting 2 again keeps the list and setting 1 discards it.
TEST_F(SettingsTest, FullscreenChangeDiscardsDisplayModes) {
  OrvDisplayEnvironment environment;
  // Fixed answers for the adapter and the screen keep the test independent of the display of the
  // machine it runs on.
  environment.adapterModes = [] { return std::vector<OrvDisplayMode>{{1920, 1080, 60}}; };
  environment.screenSize = [] { return std::make_pair(1920, 1080); };
  OrvSettings::SetDisplayEnvironment(environment);
  OrvSettings* settings = OrvSettings::Instance();
  settings->LoadSupportedDisplayModes();
  settings->SetFullscreen(2, false);
  EXPECT_TRUE(settings->AreDisplayModesLoaded());
  settings->SetFullscreen(1, false);
  EXPECT_FALSE(settings->AreDisplayModesLoaded());
}

// The big UI switch has one key for the handheld and one for other machines. The two start with
// opposite values here, so reading or writing the wrong one shows up.
TEST_F(SettingsTest, SteamDeckUsesOnlyTheHandheldKey) {
  auto steam = std::make_unique<VyrTest::SteamStandInScope>();
  Steam::StandIn().steamDeck = true;
  WriteRegistry(
      "<ScreenResolution val=\"800x600\" /><MainLanguage val=\"en\" /><BigUiPC val=\"0\" />"
      "<BigUiHandheld val=\"1\" />");
  OrvSettings* settings = OrvSettings::Instance();
  EXPECT_TRUE(settings->GetBigUI());
  settings->SetBigUI(false);
  EXPECT_FALSE(settings->GetBigUI());
  ASSERT_TRUE(settings->Save());
  FileRegistry registry(OrvSettings::FilePath());
  EXPECT_EQ(registry.GetValue("BigUiHandheld", "global", ""), "0");
  EXPECT_EQ(registry.GetValue("BigUiPC", "global", ""), "0");

  OrvSettings::DestroyCurrent();
  // Steam goes away before the settings are loaded again, so from here the PC key is the one in
  // use: it changes to 1 while the handheld key keeps its 0.
  steam.reset();
  settings = OrvSettings::Instance();
  settings->SetBigUI(true);
  FileRegistry again(OrvSettings::FilePath());
  EXPECT_EQ(again.GetValue("BigUiHandheld", "global", ""), "0");
  EXPECT_EQ(again.GetValue("BigUiPC", "global", ""), "1");
}

// An unknown locale key has no game number to be stored under, so it is left out of the map.
// Save() changes the existing file rather than starting an empty one, and so the key survives.
// Unknown network keys are loaded like the known ones.
TEST_F(SettingsTest, UnknownLocaleKeysAreIgnoredAndKept) {
  WriteRegistry("<ScreenResolution val=\"800x600\" /><MainLanguage val=\"en\" />",
                "<locale><dsk val=\"pl\" /><nothing val=\"x\" /></locale><network><extra val=\"5\" /></network>");
  OrvSettings* settings = OrvSettings::Instance();
  EXPECT_EQ(settings->GetGameLocales().size(), 1u);
  EXPECT_EQ(settings->GetGameLocales().at(2), "pl");
  EXPECT_EQ(settings->GetNetworkValues().at("extra"), "5");
  settings->GetGameLocales()[2] = "de";
  ASSERT_TRUE(settings->Save());
  FileRegistry registry(OrvSettings::FilePath());
  EXPECT_EQ(registry.GetValue("nothing", "locale", ""), "x");
  EXPECT_EQ(registry.GetValue("dsk", "locale", ""), "de");
}

TEST_F(SettingsTest, UserIdHashesTheAccountNumber) {
  // The user id is the hash of the account number's decimal text, itself written as a decimal
  // number.
  auto hashOf = [](const std::string& text) { return std::to_string(Vyr::MurmurHash3(text.data(), text.size())); };
  {
    VyrTest::SteamStandInScope steam;
    // This account number lies above the signed 32-bit maximum of 2147483647; passed through a
    // signed int it would be hashed as "-294967296" and give another id.
    Steam::StandIn().account = 4000000000u;
    EXPECT_EQ(OrvSettings::Instance()->GetUserId(), hashOf("4000000000"));
    // A Steam user without an account number still has a user id: the hash of "0".
    Steam::StandIn().account = 0;
    OrvSettings::Instance()->RefreshUserId();
    EXPECT_EQ(OrvSettings::Instance()->GetUserId(), hashOf("0"));
  }
  // Without Steam there is no user.
  OrvSettings::Instance()->RefreshUserId();
  // This is the plain text "0" and not its hash, which keeps having no user apart from having a
  // user without an account number.
  EXPECT_EQ(OrvSettings::Instance()->GetUserId(), "0");
}

// The player name comes from the Steam persona if there is one that is not empty, then from the
// loaded string "player", and last from the built-in "Player".
TEST_F(SettingsTest, PlayerNameAndConfigStrings) {
  OrvSettings* settings = OrvSettings::Instance();
  EXPECT_EQ(settings->GetPlayerName(), "Player");
  WriteFile("strings.utf8", "player = \"Spieler\"\nconfig:dsk:is_stale = \"TRUE\"\nconfig:launcher:x = \"AbC\"\n");
  // The test folder is loaded as a package first, so that the strings file can then be found by
  // its bare name.
  Vyr::Root::Get()->LoadPackage(dir.string(), false, false);
  ASSERT_GT(Vyr::Root::Get()->LoadStrings("strings.utf8"), 0);
  EXPECT_EQ(settings->GetPlayerName(), "Spieler");
  // Game number 2 selects the "config:dsk:" strings and 0 the "config:launcher:" ones. The value
  // comes back in lower case, so callers can compare it without regard to how it was typed.
  EXPECT_EQ(settings->GetConfigString(2, "is_stale"), "true");
  EXPECT_EQ(settings->GetConfigString(0, "x"), "abc");
  VyrTest::SteamStandInScope steam;
  Steam::StandIn().persona = "Persona";
  EXPECT_EQ(settings->GetPlayerName(), "Persona");
  Steam::StandIn().persona = "";
  EXPECT_EQ(settings->GetPlayerName(), "Spieler");
}

}  // namespace
namespace {

// The settings of each user live in the user's settings folder; what an older build or a developer
// left beside the program is read from there once and moved in.
class SettingsFolderTest : public GuiTest {
 protected:
  // The working directory plays the folder beside the program. It has to be created before the
  // process can change into it, and the base fixture has to run first because it provides the test
  // folder.
  void SetUp() override {
    GuiTest::SetUp();
    OrvSettings::SetFolder("");
    fs::create_directories(dir / "program");
    fs::current_path(dir / "program");
    UseUser("user");
  }
  // The environment variable belongs to the whole process; left set, it would send later tests to
  // this test's folder.
  void TearDown() override {
    DuskvaneConfig::DestroyCurrent();
    unsetenv("VYR_CONFIG_DIR");
    GuiTest::TearDown();
  }
  // Both objects are dropped, so the next Instance() of each loads from the new user's folder.
  // Keeping either would carry the previous user's values over.
  void UseUser(const std::string& name) {
    OrvSettings::DestroyCurrent();
    DuskvaneConfig::DestroyCurrent();
    setenv("VYR_CONFIG_DIR", (dir / name).c_str(), 1);
  }
};

// The two files are taken in differently. The settings exist only beside the program and are moved
// as they are; the switches exist in both places and are merged key by key.
TEST_F(SettingsFolderTest, ProgramCopiesAreTakenIntoTheUsersFolderAndAFreshUserStartsAfresh) {
  WriteFile("program/" + std::string(OrvSettings::kFileName),
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Orvenhall>\n<global><ScreenResolution val=\"1600x900\" />"
            "<MainLanguage val=\"de\" /><OSLanguageSeen val=\"1\" /></global></Orvenhall>\n");
  WriteFile("user/" + std::string(OrvModConfig::kFileName), "skip_to_game = \"0\"\nemw_shake = \"0\"\n");
  WriteFile("program/" + std::string(OrvModConfig::kFileName), "skip_to_game = \"1\"\n");

  OrvSettings* settings = OrvSettings::Instance();
  EXPECT_EQ(settings->GetMainLanguage(), "de") << "the copy an older build wrote beside the program";
  EXPECT_EQ(settings->GetResolutionWidth(), 1600);
  EXPECT_EQ(OrvSettings::FilePath(), (dir / "user" / OrvSettings::kFileName).string());
  EXPECT_TRUE(fs::exists(dir / "user" / OrvSettings::kFileName));
  EXPECT_FALSE(fs::exists(dir / "program" / OrvSettings::kFileName)) << "moved, not copied";
  settings->SetSfxVolume(35);
  ASSERT_TRUE(settings->Save());
  EXPECT_NE(ReadFile("user/" + std::string(OrvSettings::kFileName)).find("<SfxVolume val=\"35\""), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "program" / OrvSettings::kFileName)) << "nothing is written beside the program";

  // Both files hold skip_to_game, and the program's 1 replaces the user's 0. Only the user's file
  // holds emw_shake, so its 0 remains, and the merged file carries both.
  DuskvaneConfig* config = DuskvaneConfig::Instance();
  EXPECT_EQ(config->skipToGame, 1) << "a developer's switch beside the program wins";
  EXPECT_EQ(config->dungeonShake, 0) << "the user's own switches stay";
  EXPECT_FALSE(fs::exists(dir / "program" / OrvModConfig::kFileName));
  const std::string custom = ReadFile("user/" + std::string(OrvModConfig::kFileName));
  EXPECT_NE(custom.find("skip_to_game = \"1\""), std::string::npos) << custom;
  EXPECT_NE(custom.find("emw_shake = \"0\""), std::string::npos) << custom;

  // The same user starts again from the folder; another user of the install starts as on a first start.
  UseUser("user");
  EXPECT_EQ(OrvSettings::Instance()->GetMainLanguage(), "de");
  EXPECT_EQ(DuskvaneConfig::Instance()->skipToGame, 1);
  UseUser("other");
  EXPECT_TRUE(OrvSettings::Instance()->IsIncomplete()) << "the first start's language choice comes again";
  EXPECT_EQ(OrvSettings::Instance()->GetMainLanguage(), "en");
  EXPECT_EQ(DuskvaneConfig::Instance()->skipToGame, 0);

  // A user's own settings are not overwritten by a copy that appears beside the program later.
  UseUser("user");
  WriteFile("program/" + std::string(OrvSettings::kFileName),
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Orvenhall>\n<global><MainLanguage val=\"fr\" /></global>"
            "</Orvenhall>\n");
  EXPECT_EQ(OrvSettings::Instance()->GetMainLanguage(), "de");
  // A copy that is not taken in stays where it is; only the move at a user's first start removes
  // it.
  EXPECT_TRUE(fs::exists(dir / "program" / OrvSettings::kFileName));
}

// Without the redirecting variable the folder is "duskvane" below XDG_CONFIG_HOME. A relative path
// there is ignored, as the XDG base directory rules ask, and ".config" below HOME is used instead.
TEST_F(SettingsFolderTest, TheFolderFollowsTheXdgRulesWhenNotRedirected) {
  unsetenv("VYR_CONFIG_DIR");
  // Copied into strings because a pointer from getenv may no longer be valid once setenv has
  // changed the variable.
  const std::string savedXdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_CONFIG_HOME", (dir / "xdg").c_str(), 1);
  EXPECT_EQ(OrvSettings::FilePath(), (dir / "xdg" / "duskvane" / OrvSettings::kFileName).string());
  // Nothing has been saved yet, so asking for the path is what created the folder.
  EXPECT_TRUE(fs::is_directory(dir / "xdg" / "duskvane"));
  setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  setenv("HOME", (dir / "home").c_str(), 1);
  EXPECT_EQ(OrvModConfig::FilePath(OrvModConfig::kFileName),
            (dir / "home" / ".config" / "duskvane" / OrvModConfig::kFileName).string());
  setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace LauncherGuiTest
