/*
 * Checks how the launcher picks, loads and swaps its languages, from the code cut out of a package
 * name to the text finally looked up. The fixture tests build language folders and packs on disk,
 * drive the OrvSettings singleton over them and read the outcome from its getters, the root's
 * string table and mounted objects, and the log. Order counts: files are written before the
 * settings call that reads them, and the supported languages are set before the main one, with
 * LoadLanguage last. Code extraction and the version texts need no fixture.
 */
#include "engine/storage/root.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/version.h"
#include "tests/launcher/gui/gui_fixture.h"
#include "tests/support/steam_standin.h"

namespace LauncherGuiTest {
namespace {

class LanguageTest : public GuiTest {
 protected:
  void Strings(const std::string& folder, const std::string& file, const std::string& text) {
    WriteFile(folder + "/" + file, text);
  }
  std::string Text(const std::string& id) { return root->GetStringTable().GetString(id); }
};

TEST(LanguageCode, Extraction) {
  struct Case {
    const char *name, *prefix, *suffix, *code;
  };
  // The code is what lies between prefix and suffix, and an empty result means that the name gives
  // no language. For emw_lang_fr_demo_demo the prefix leaves fr_demo_demo, where _demo first
  // occurs at index 2 and not at the end, so nothing is returned.
  const Case cases[] = {
      {"lang_de", "lang_", "", "de"},          {"lang_pt-br.pac", "lang_", ".pac", "pt-br"},
      {"lang_.pac", "lang_", ".pac", ""},      {"lang_", "lang_", "", ""},
      {"xlang_de", "lang_", "", ""},           {"emw_lang_fr_demo.pac", "emw_lang_", "_demo.pac", "fr"},
      {"emw_lang_fr_demo_demo", "emw_lang_", "_demo", ""},  // the suffix must first occur at the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(OrvSettings::ExtractLanguageCode(c.name, c.prefix, c.suffix), c.code) << c.name;
}

// Folders and .pac files both count, and de, present as both, is listed once. The nameless
// lang_.pac and the .txt file add nothing.
TEST_F(LanguageTest, SupportedLanguagesFromFoldersAndPacks) {
  fs::create_directories(dir / "lang_en");
  fs::create_directories(dir / "lang_de");
  WriteFile("lang_de.pac", "");
  WriteFile("lang_.pac", "");
  WriteFile("lang_fr.txt", "");
  WriteFile("lang_pl.pac", "");
  WriteFile("lang_pl_memstr.pac", "");  // the in-memory half of Polish, not a language
  std::vector<std::string> codes;
  OrvSettings::Instance()->LoadSupportedMainLanguages(codes, "lang_", "");
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"de", "en", "pl"}));
  EXPECT_TRUE(log->Contains("Num language codes: 3"));
}

TEST_F(LanguageTest, MainLanguageChoice) {
  struct Case {
    std::vector<std::string> packaged;
    std::string os;
    std::string saved;  // empty: first run
    std::string expected;
  };
  // A regional OS code may fall back to its two-letter part: pt-br picks pt when pt is packaged
  // and en when it is not. A saved code outranks the OS as long as its folder exists; xx has none,
  // so de from the OS is used.
  const Case cases[] = {
      {{"en", "pt"}, "pt-br", "", "pt"},
      {{"en", "de"}, "pt-br", "", "en"},
      {{"en", "de", "pt"}, "pt-br", "de", "de"},  // a saved, supported language stays
      {{"en", "de"}, "fr", "", "en"},              // unsupported two-letter OS language: construction value
      {{"en", "de"}, "de", "", "de"},
      {{"en", "de"}, "de", "xx", "de"},  // saved but no longer packaged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.os + "/" + c.saved);
    // The settings go first, so that Instance() below builds a new object over this case's files
    // and locale instead of keeping the last case's choice.
    OrvSettings::DestroyCurrent();
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    for (const std::string& code : c.packaged) fs::create_directories(dir / ("lang_" + code));
    if (!c.saved.empty())
      WriteRegistry("<ScreenResolution val=\"800x600\" /><MainLanguage val=\"" + c.saved + "\" />");
    std::string os = c.os;
    OrvSettings::SetSystemLocaleSource([os] { return os; });
    OrvSettings* settings = OrvSettings::Instance();
    settings->SetupLanguage();
    EXPECT_EQ(settings->GetMainLanguage(), c.expected);
  }
  EXPECT_TRUE(log->Contains("SetupLanguage() - selected language: de. Loading packages..."));
}

TEST_F(LanguageTest, OsLanguageFromSteamComesFirst) {
  OrvSettings* settings = OrvSettings::Instance();
  EXPECT_EQ(settings->GetOSLanguage(), "en-us");
  // The encoding is dropped, the underscore becomes a hyphen and the letters turn to lower case.
  OrvSettings::SetSystemLocaleSource([] { return std::string("pt_BR.UTF-8"); });
  EXPECT_EQ(settings->GetOSLanguage(), "pt-br");
  VyrTest::SteamStandInScope steam;
  Steam::StandIn().language = "polish";
  EXPECT_EQ(settings->GetOSLanguage(), "pl");
  Steam::StandIn().language = "";
  EXPECT_EQ(settings->GetOSLanguage(), "pt-br");
}

TEST_F(LanguageTest, EnglishTextsStayUnderneathAfterASwitch) {
  Strings("lang_en", "launcher.utf8", "a = \"A en\"\nb = \"B en\"\n");
  Strings("lang_en", "international.utf8", "i = \"I\"\n");
  Strings("lang_de", "launcher.utf8", "a = \"A de\"\nb = \"B de\"\n");
  Strings("lang_pl", "launcher.utf8", "a = \"A pl\"\n");
  Strings("lang_pl", "achievements_dsk_pl.utf8", "ach = \"Osiagniecie\"\n");
  std::vector<int> asked;
  GetOrvGuiHooks().enabledGameIds = [] { return std::vector<int>{2}; };
  TestGame game;
  // A reference, so the later checks read the current count and not a copy taken here.
  const int& changed = game.languageChanges;

  OrvSettings* settings = OrvSettings::Instance();
  settings->SetSupportedLanguages({"en", "de", "pl"});
  settings->SetMainLanguage("de", false);
  settings->LoadLanguage(true);
  EXPECT_EQ(Text("a"), "A de");
  EXPECT_EQ(Text("i"), "I");
  EXPECT_EQ(changed, 0);

  settings->SetMainLanguage("pl", false);
  settings->LoadLanguage(false);
  EXPECT_EQ(Text("a"), "A pl");
  // Polish has no b. The answer is B en and not B de, so the German texts are gone and the English
  // layer shows through.
  EXPECT_EQ(Text("b"), "B en");
  EXPECT_EQ(Text("ach"), "Osiagniecie");
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(log->Contains("Could not open file config.utf8 in any package"));
  // The German package is no longer mounted.
  EXPECT_EQ(root->FindObject("lang_de"), nullptr);
  // Achievement files are optional and not reported.
  EXPECT_FALSE(log->Contains("achievements_dsk_en.utf8"));
}

// An id's text, the table's stand-in for an id it lacks, and with no root the id itself: a text asked
// for after shutdown must not bring a root back.
TEST_F(LanguageTest, LocalizedTextIsTheTextTheStandInOrWithNoRootTheId) {
  Strings("lang_en", "launcher.utf8", "a = \"A en\"\n");
  GetOrvGuiHooks().enabledGameIds = [] { return std::vector<int>{2}; };
  OrvSettings* settings = OrvSettings::Instance();
  settings->SetSupportedLanguages({"en"});
  settings->SetMainLanguage("en", false);
  settings->LoadLanguage(true);
  EXPECT_EQ(OrvLocalizedText("a"), "A en");
  EXPECT_EQ(OrvLocalizedText("gone"), "String not found:gone");

  OrvSettings::DestroyCurrent();
  // After this no root exists, and Instance() returning null below shows that the lookup did not
  // create one.
  Vyr::Singleton<Vyr::Root>::DestroyCurrent();
  EXPECT_EQ(OrvLocalizedText("a"), "a");
  EXPECT_EQ(Vyr::Root::Instance(), nullptr);
}

TEST_F(LanguageTest, LanguageDataPackageKindFollowsTheCharacters) {
  fs::create_directories(dir / "strings");
  root->LoadPackage("strings", false, false);
  // The bytes \xe4\xb8\xad stand here in a comment, which does not count; the quoted text alone
  // leaves game 3 with the small package. The same bytes inside the quotes of brk_main make game 4
  // need the full one.
  WriteFile("strings/ash_main.utf8", "# comment \xe4\xb8\xad\nx = \"Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\\n\"\n");
  WriteFile("strings/brk_main.utf8", "x = \"\xe4\xb8\xad\"\n");
  fs::create_directories(dir / "ash_langdata1");
  fs::create_directories(dir / "brk_langdata2");
  OrvSettings* settings = OrvSettings::Instance();
  EXPECT_TRUE(settings->NeedsExtendedLanguageData(2));
  EXPECT_FALSE(settings->NeedsExtendedLanguageData(3));
  EXPECT_TRUE(settings->NeedsExtendedLanguageData(4));

  settings->LoadLanguageDataPackage(3);
  settings->LoadLanguageDataPackage(4);
  // State 1 is the small package, 2 the full one and 0 none.
  EXPECT_EQ(settings->GetLanguageDataPackageState(3), 1);
  EXPECT_EQ(settings->GetLanguageDataPackageState(4), 2);
  EXPECT_FALSE(settings->IsLanguageDataPackageStale(3));
  EXPECT_NE(root->FindObject("brk_langdata2"), nullptr);

  // The small package is loaded while the text now needs the full one, and that mismatch is what
  // counts as stale. Game 4, once unloaded, has state 0 and is not stale, though its text still
  // needs the full data.
  WriteFile("strings/ash_main.utf8", "x = \"\xe4\xb8\xad\"\n");
  EXPECT_TRUE(settings->IsLanguageDataPackageStale(3));
  settings->UnloadLanguageDataPackage(4);
  EXPECT_EQ(settings->GetLanguageDataPackageState(4), 0);
  EXPECT_EQ(root->FindObject("brk_langdata2"), nullptr);
  EXPECT_FALSE(settings->IsLanguageDataPackageStale(4));
}

TEST_F(LanguageTest, SharedLanguagePackageMountsOnce) {
  fs::create_directories(dir / "langdata2");
  OrvSettings* settings = OrvSettings::Instance();
  settings->MountSharedLanguagePackage();
  settings->MountSharedLanguagePackage();
  EXPECT_EQ(settings->GetSharedLanguagePackageState(), 2);
  // The state alone would not show a second mount, so the log lines are counted.
  EXPECT_EQ(log->Count("Root::LoadPackage(langdata2)"), 1u);
}

TEST(Version, Texts) {
  EXPECT_EQ(OrvVersion::GetVersionString(true), "1.0.261101");
  EXPECT_EQ(OrvVersion::GetVersionString(false), "1.0.261101");
  EXPECT_EQ(OrvVersion::GetBuildNumber(), 26110109u);
  EXPECT_EQ(OrvVersion::GetBuildId(), 26110109u);
  // An empty text would pass this check, so the lengths are tested as well.
  auto isHex = [](const std::string& text) {
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
  };
  EXPECT_EQ(OrvVersion::GetLauncherGitHash().size(), 10u);
  EXPECT_EQ(OrvVersion::GetFrameworkGitHash().size(), 9u);
  EXPECT_TRUE(isHex(OrvVersion::GetLauncherGitHash()));
  EXPECT_TRUE(isHex(OrvVersion::GetFrameworkGitHash()));
  // One commit, the program's: the engine's revision is the launcher's, shorter.
  EXPECT_EQ(OrvVersion::GetLauncherGitHash().substr(0, 9), OrvVersion::GetFrameworkGitHash());
}

}  // namespace
}  // namespace LauncherGuiTest
