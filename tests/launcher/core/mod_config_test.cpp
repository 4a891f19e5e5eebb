/*
 * Checks how DuskvaneConfig reads its settings file, corrects it and writes it back. Creating the
 * singleton loads the file, falls back to defaults where needed and rewrites the file with every
 * option, so most tests write a file, call Start and compare the new text with the default lines.
 * The remaining tests cover Save, failing writes and the removal of an older file. The singleton
 * and its folder are process-wide, so the fixture resets both around each test.
 */
#include "launcher/core/mod_config.h"

#include "tests/launcher/core/launcher_fixture.h"

namespace LauncherTest {
namespace {

// The order is the order in the file, and tests refer to a line by its index, for instance 3 for
// emw_shake. Moving or adding an option shifts those indexes and the expected option count.
const char* const kDefaultLines[] = {
    "emw_feedback_widget = \"1\" # enables feedback widget\n",
    "emw_coloring = \"1\" # enables dungeon tinting - disable on older Radeon if noise is present on dungeon walls\n",
    "emw_kb_backlight = \"50\" # ambient light power on keyboard effects (not always supported)\n",
    "emw_shake = \"1\" # enables dungeon shaking\n",
    "set_cursor_scale = \"100\" # cursor size (percent, values other than 100 will blur the sprite a bit)\n",
    "achievementsEnabled = \"1\" # enables achievements\n",
    "launcherGUI = \"1\" # enables launcher GUI\n",
    "skip_to_game = \"0\" # skips the launcher and goes directly to game (experimental)\n",
    "enable_video_background = \"1\" # enables video background in MainMenu\n",
    "enable_game_analytics = \"1\" # enables GameAnalytics\n",
    "skip_fade_transitions = \"0\" # makes all fade transitions instant\n",
    "debug_battle = \"0\" # starts a battle of the sample hero with this seed (0: off)\n",
};

class ModConfigTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    // The old instance goes first, so that the next call to Instance loads from the folder set
    // here.
    Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
    OrvModConfig::SetFolder(dir.string());
  }
  void TearDown() override {
    Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
    OrvModConfig::SetFolder("");
    LauncherTest::TearDown();
  }
  // A new start of the program over the same folder.
  DuskvaneConfig* Start() {
    // This ends the life of the previous instance, so a pointer from an earlier Start must not be
    // used afterwards.
    Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
    return DuskvaneConfig::Instance();
  }
  // The default file with line `index` replaced.
  static std::string DefaultsWith(size_t index, const std::string& line) {
    std::string text;
    for (size_t i = 0; i < std::size(kDefaultLines); ++i) text += i == index ? line : kDefaultLines[i];
    return text;
  }
  std::string File() const { return ReadBytes(OrvModConfig::kFileName); }
};

TEST_F(ModConfigTest, AFirstStartWritesEveryOptionWithItsDefault) {
  DuskvaneConfig* config = Start();
  // No line has index 99, so nothing is replaced and the result is the complete default file.
  EXPECT_EQ(File(), DefaultsWith(99, ""));
  EXPECT_EQ(config->keyboardBacklight, 50);
  // The file holds a percentage and the field a factor: 100 becomes 1.0.
  EXPECT_FLOAT_EQ(config->cursorScale, 1.0f);
  EXPECT_EQ(config->GetOptions().size(), 12u);
  // No temporary file may remain once the settings are written.
  EXPECT_FALSE(Exists("dsk_custom_settings.txt.tmp"));
}

TEST_F(ModConfigTest, AStartRewritesTheFileWithEveryOption) {
  WriteBytes(OrvModConfig::kFileName, "emw_shake = \"0\"\n");
  DuskvaneConfig* config = Start();
  EXPECT_EQ(config->dungeonShake, 0);
  // The file held one option without a note. After the start it has all twelve in their fixed
  // order, with the given value kept and the standard note added.
  EXPECT_EQ(File(), DefaultsWith(3, "emw_shake = \"0\" # enables dungeon shaking\n"));
}

TEST_F(ModConfigTest, ValuesAreParsedAndWrittenBack) {
  struct Case {
    const char* file;
    size_t line;           // the line the rewrite changes
    const char* written;   // its value after the rewrite
  };
  // Numbers follow C prefixes, so "0x1" is 1 and "010" is 8. A leading space is accepted, but a
  // trailing one makes the value unreadable. Unreadable values give 0 and not the default, as the
  // backlight shows with 0 in place of 50; only the cursor scale returns to 100. Both extremes of
  // int count as unreadable too, while 2147483646 passes.
  const Case cases[] = {
      {"set_cursor_scale = \"150\"", 4, "150"},
      {"set_cursor_scale = \"abc\"", 4, "100"},
      {"set_cursor_scale = \"2147483647\"", 4, "100"},
      {"skip_to_game = \"0x1\"", 7, "1"},
      {"skip_to_game = \"010\"", 7, "8"},
      {"skip_to_game = \" -3\"", 7, "-3"},
      {"skip_to_game = \"1 \"", 7, "0"},
      {"skip_to_game = \"\"", 7, "0"},
      {"skip_to_game = \"99999999999\"", 7, "0"},
      {"emw_kb_backlight = \"2147483647\"", 2, "0"},
      {"emw_kb_backlight = \"-2147483648\"", 2, "0"},
      {"emw_kb_backlight = \"2147483646\"", 2, "2147483646"},
      {"enable_game_analytics = \"0\"", 9, "0"},
      {"skip_fade_transitions = \"1\"", 10, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteBytes(OrvModConfig::kFileName, std::string(c.file) + " # note\n");
    Start();
    std::string line = kDefaultLines[c.line];
    size_t open = line.find('"'), close = line.find('"', open + 1);
    // Only the text between the first two quotes changes, so the standard note stays in the
    // expected line. The "# note" from the input is not carried over.
    line.replace(open + 1, close - open - 1, c.written);
    EXPECT_EQ(File(), DefaultsWith(c.line, line));
  }
  // The loop compares files only, so this part checks the fields in memory: 150 percent is 1.5. It
  // also covers an equals sign without spaces and a last line without a newline.
  WriteBytes(OrvModConfig::kFileName, "set_cursor_scale = \"150\"\nskip_to_game=\"0x1\"");
  DuskvaneConfig* config = Start();
  EXPECT_FLOAT_EQ(config->cursorScale, 1.5f);
  EXPECT_EQ(config->skipToGame, 1);
}

TEST_F(ModConfigTest, TheDebugBattleSeedIsAWholeNumberAndAnythingElseIsOffWithAWarning) {
  struct Case {
    const char* value;
    int seed;
    bool warned;
  };
  // This option is stricter than the others: plain decimal digits up to 2147483647, with no sign,
  // prefix or blank. "0x7" is therefore off with a warning, although skip_to_game accepts "0x1". A
  // plain "0" is a valid way to say off and gives no warning.
  const Case cases[] = {
      {"7", 7, false},         {"0", 0, false},     {"2147483647", 2147483647, false},
      {"2147483648", 0, true}, {"-7", 0, true},     {"+7", 0, true},
      {"0x7", 0, true},        {"7.5", 0, true},    {" 7", 0, true},
      {"7 ", 0, true},         {"seven", 0, true},  {"", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    WriteBytes(OrvModConfig::kFileName, std::string("debug_battle = \"") + c.value + "\"\n");
    // Loading writes the warning, so the log has to be emptied before Start and not after it.
    log->Clear();
    DuskvaneConfig* config = Start();
    EXPECT_EQ(config->debugBattle, c.seed);
    EXPECT_EQ(log->Contains("is not a whole number, no debug battle"), c.warned);
  }
}

TEST_F(ModConfigTest, UnknownAndMiscasedNamesAreDroppedAndASyntaxErrorKeepsEarlierStatements) {
  // The byte order mark and the tabs are accepted. The number without quotes after launcherGUI is
  // the syntax error, so parsing stops there, launcherGUI keeps its default 1 and skip_to_game is
  // not reached.
  WriteBytes(OrvModConfig::kFileName,
             "\xEF\xBB\xBF# hand-edited\n"
             "EMW_SHAKE = \"0\"\n"
             "unknown = \"5\"\n"
             "emw_coloring\t=\t\"0\" # x\n"
             "emw_coloring = \"0\"\n"
             "launcherGUI = 0\n"
             "skip_to_game = \"1\"\n");
  DuskvaneConfig* config = Start();
  EXPECT_EQ(config->dungeonShake, 1);
  EXPECT_EQ(config->dungeonColoring, 0);
  EXPECT_EQ(config->launcherGUI, 1);
  EXPECT_EQ(config->skipToGame, 0) << "statements after the syntax error do not count";
  // The coloring value is the only one taken over. Rewriting the file also removes the unknown and
  // miscased names from it.
  EXPECT_EQ(File(), DefaultsWith(1, "emw_coloring = \"0\" # enables dungeon tinting - disable on older Radeon if "
                                    "noise is present on dungeon walls\n"));
}

TEST_F(ModConfigTest, TheOlderFileIsDeletedUnread) {
  WriteBytes(OrvModConfig::kOldFileName, "emw_shake = \"0\"\n");
  DuskvaneConfig* config = Start();
  EXPECT_FALSE(Exists(OrvModConfig::kOldFileName));
  // The old file asked for 0, so the default 1 shows that its value was not used.
  EXPECT_EQ(config->dungeonShake, 1);
}

TEST_F(ModConfigTest, SaveWritesChangedFields) {
  DuskvaneConfig* config = Start();
  config->skipToGame = 1;
  config->cursorScale = 1.25f;
  EXPECT_TRUE(config->Save());
  // A restart discards the object in memory, so the values checked next can only come from the
  // file.
  config = Start();
  EXPECT_EQ(config->skipToGame, 1);
  EXPECT_FLOAT_EQ(config->cursorScale, 1.25f);
}

TEST_F(ModConfigTest, AWriteThatFailsPartWayLeavesThePreviousFileWhole) {
  DuskvaneConfig* config = Start();
  std::string before = File();
  config->skipToGame = 1;
  {
    // The full settings text is much longer than 200 bytes, so Save cannot finish. The limit ends
    // with its block, before the file is read again.
    FileSizeLimit limit(200);
    EXPECT_FALSE(config->Save());
  }
  EXPECT_EQ(File(), before);
  EXPECT_EQ(config->skipToGame, 1) << "the run goes on with the value in memory";
}

TEST_F(ModConfigTest, AnUnwritableFolderKeepsTheValuesInMemory) {
  // The folder does not exist and is not created. Loading still returns a usable object with
  // defaults, and only Save reports the failure.
  OrvModConfig::SetFolder(Path("missing/folder"));
  DuskvaneConfig* config = Start();
  EXPECT_EQ(config->keyboardBacklight, 50);
  EXPECT_FALSE(config->Save());
}

}  // namespace
}  // namespace LauncherTest
