// The global progress file "duskvane.dat" and the records inside it, and the saved location screen
// state of a hero.
#include "engine/storage/serializator.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/run/duskvane_data.h"
#include "launcher/core/mod_config.h"
#include "tests/game/rules/run/persistence_fixture.h"

namespace RunTest {
namespace {

// File() strings the blocks together in the order the reader expects; blocks such as unlocks and
// tutorials carry a version byte of their own. Read and Write run one record's Serialize over
// memory, without the save manager.
class ProgressFileTest : public PersistenceFixture {
 protected:
  // Reads the bytes into the record; the serializer's result.
  template <class Record>
  static bool Read(Record& record, const std::vector<uint8_t>& bytes, int64_t* left = nullptr) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Bytes() = bytes;
    Vyr::StreamSerializator in(file.Get(), true);
    bool ok = record.Serialize(&in);
    if (left) *left = in.BytesLeft();
    return ok;
  }
  template <class Record>
  static std::vector<uint8_t> Write(Record& record) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    Vyr::StreamSerializator out(file.Get(), false);
    EXPECT_TRUE(record.Serialize(&out));
    return file->Bytes();
  }
  // The blocks of a default file, up to its version.
  static Bytes Unlocks() { return Bytes().U8(2).U32(0).U32(0).U8(0).U32(0).U32(0).U32(0); }
  // Later versions only append blocks, so a file of version N is the first line plus the lines up
  // to N; version 8 adds none over 7. The 3 and 4 after the classes are the creation counters.
  // Several values differ from a new record's defaults, so a test can tell a read field from an
  // untouched one.
  static Bytes File(uint8_t version, const Bytes& classes, const Bytes& unlocks, const Bytes& tutorials) {
    Bytes b;
    b.U8(version).Raw(classes.data).U32(3).U32(4).Raw(unlocks.data).Raw(tutorials.data);
    if (version >= 2) b.U8(1).U32(0);
    if (version >= 3) b.U8(1).U8(1).Str("link");
    // Settings block of version 7: camera sensitivity 60, screen edge -15 (0xfffffff1 as a signed
    // number), card, battle and text sizes 1, 0 and 2, the fast-turn and ping flags, then three
    // more bytes.
    if (version >= 4) b.U8(7).U32(60).U32(0xfffffff1u).U8(1).U8(0).U8(2).U8(1).U8(1).U8(2).U8(2).U8(2);
    if (version >= 5) b.U8(2).U32(0).U32(0);
    if (version >= 6) b.U8(2).U8(1).U32(0);
    if (version >= 7) b.U8(1).U8(1);
    return b;
  }
  static Bytes NoClasses() { return Bytes().U32(0); }
  static Bytes Tutorials() { return Bytes().U8(2).U8(1).U32(1).Str("intro"); }
};

// The expected bytes are spelled out by hand, so a changed default, block order or version byte
// shows up here.
TEST_F(ProgressFileTest, ADefaultRecordIsWrittenByteForByteWithItsChecksum) {
  DskDuskvaneData data;
  ASSERT_TRUE(DskLoaderSaver::SaveDuskvaneData(data));
  std::vector<uint8_t> bytes = ReadFile("duskvane.dat");
  std::vector<uint8_t> expected = Bytes()
                                      .U8(8)
                                      .U32(0)
                                      .U32(0)
                                      .U32(0)
                                      .Raw(Unlocks().data)
                                      .U8(2)
                                      .U8(1)
                                      .U32(0)
                                      .U8(1)
                                      .U32(0)
                                      .U8(1)
                                      .U8(0)
                                      .U32(0)
                                      .U8(7)
                                      .U32(50)
                                      .U32(15)
                                      .U8(0)
                                      .U8(1)
                                      .U8(1)
                                      .U8(0)
                                      .U8(0)
                                      .U8(2)
                                      .U8(2)
                                      .U8(2)
                                      .U8(2)
                                      .U32(0)
                                      .U32(0)
                                      .U8(2)
                                      .U8(0)
                                      .U32(0)
                                      .U8(1)
                                      .U8(0)
                                      .data;
  // The checksum covers the body alone. The trailer is 7 bytes, the letters CRC and the 32-bit
  // value, which is why the next test strips 7 bytes to get a file without one.
  uint32_t crc = Vyr::CRC32(expected.data(), expected.size(), 0xFFFFFFFFu, true);
  expected.insert(expected.end(), {'C', 'R', 'C'});
  expected = Bytes().Raw(expected).U32(crc).data;
  EXPECT_EQ(bytes, expected);
}

// A load has three outcomes here: a good file, with or without a trailer, fills the record; a
// damaged one returns false and leaves record and file alone; a missing one returns true and
// leaves the record alone.
TEST_F(ProgressFileTest, AFileLoadsWholeOrNotAtAll) {
  DskDuskvaneData saved;
  saved.classProgress["knight"].companionScore = 120;
  saved.unlockData.unlockedTorments = {"pain"};
  saved.tutorialsSeen = {"intro"};
  saved.tormentPresets.presets[1] = {"pain"};
  saved.achievements.killCounts["rat"] = 3;
  saved.gameModeFlag = true;
  ASSERT_TRUE(DskLoaderSaver::SaveDuskvaneData(saved));
  std::vector<uint8_t> good = ReadFile("duskvane.dat");

  DskDuskvaneData loaded;
  ASSERT_TRUE(DskLoaderSaver::LoadDuskvaneData(loaded));
  EXPECT_EQ(loaded.classProgress.at("knight").companionScore, 120u);
  EXPECT_EQ(loaded.unlockData.unlockedTorments, std::vector<std::string>{"pain"});
  EXPECT_EQ(loaded.tormentPresets.presets, saved.tormentPresets.presets);
  EXPECT_EQ(loaded.achievements.killCounts, saved.achievements.killCounts);
  EXPECT_TRUE(loaded.gameModeFlag);

  // The last case cuts 15 bytes: the 7 of the trailer, the 2 of the final game mode block and 6
  // from the end of the presets. It has no checksum left, so it must fail by running out of data.
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"a flipped byte", [&] {
         auto b = good;
         // Offset 20 lies in the knight's experience: before it come 1 byte of version, 4 of
         // count, 4 + 6 of name, 1 of record version and 4 of companion score. The file would
         // still parse, so the checksum has to catch this.
         b[20] ^= 0x04;
         return b;
       }()},
      {"a too-new version", [&] {
         // The trailer is dropped along with the old version byte. A file without one is read
         // unchecked, so the refusal comes from the version 9 and not from a checksum mismatch.
         auto b = Bytes().U8(9).Raw(std::vector<uint8_t>(good.begin() + 1, good.end() - 7)).data;
         return b;
       }()},
      {"a file cut in its presets", std::vector<uint8_t>(good.begin(), good.end() - 15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFile("duskvane.dat", c.bytes);
    // In the cut case the classes and the link come before the damage, so these checks show that
    // values parsed before a failure do not reach the caller's record.
    DskDuskvaneData kept;
    kept.twitchLink = "untouched";
    EXPECT_FALSE(DskLoaderSaver::LoadDuskvaneData(kept));
    EXPECT_EQ(kept.twitchLink, "untouched");
    EXPECT_TRUE(kept.classProgress.empty()) << "nothing of a failed read is kept";
    EXPECT_EQ(ReadFile("duskvane.dat"), c.bytes) << "the file stays";
  }
  // Without a trailer the file still reads; without a file the record stays as it is.
  WriteFile("duskvane.dat", std::vector<uint8_t>(good.begin(), good.end() - 7));
  DskDuskvaneData plain;
  EXPECT_TRUE(DskLoaderSaver::LoadDuskvaneData(plain));
  EXPECT_EQ(plain.classProgress.at("knight").companionScore, 120u);
  std::filesystem::remove(Files() / "duskvane.dat");
  DskDuskvaneData fresh;
  fresh.twitchLink = "mine";
  EXPECT_TRUE(DskLoaderSaver::LoadDuskvaneData(fresh));
  EXPECT_EQ(fresh.twitchLink, "mine");
}

// Read hands the bytes straight to Serialize, so these files need no trailer. Fields whose block
// is newer than the file keep their defaults.
TEST_F(ProgressFileTest, OlderFilesReadWhatTheirVersionHolds) {
  DskDuskvaneData v3;
  ASSERT_TRUE(Read(v3, File(3, NoClasses(), Unlocks(), Tutorials()).data));
  EXPECT_EQ(v3.settings.cameraSensitivity, 50u) << "no settings block before version 4";
  EXPECT_FALSE(v3.settings.steamDeck);
  EXPECT_EQ(v3.twitchLink, "link");
  EXPECT_EQ(v3.creationCounters[1], 4u);

  DskDuskvaneData v8;
  ASSERT_TRUE(Read(v8, File(8, NoClasses(), Unlocks(), Tutorials()).data));
  EXPECT_EQ(v8.settings.cameraSensitivity, 60u);
  EXPECT_EQ(v8.settings.cameraScreenEdge, -15);
  EXPECT_EQ(v8.settings.desktopProfile.textUiSize, 2);
  EXPECT_TRUE(v8.tormentPresets.disclaimerShown);
  EXPECT_TRUE(v8.gameModeFlag);

  DskDuskvaneData tutorialsOff;
  ASSERT_TRUE(Read(tutorialsOff, File(2, NoClasses(), Unlocks(), Bytes().U8(1).U8(1).U32(0)).data));
  EXPECT_FALSE(tutorialsOff.tutorialsOn) << "version-1 blocks stored tutorials off";

  DskDuskvaneData twice;
  // Two knight records with different layouts: version 3 holds 1, 2, 3 and a flag, version 1 only
  // 7 and 8. The map ends with one entry, taken from the second.
  Bytes classes = Bytes().U32(2).Str("knight").U8(3).U32(1).U32(2).U32(3).U8(1).Str("knight").U8(1).U32(7).U32(8);
  ASSERT_TRUE(Read(twice, File(8, classes, Unlocks(), Tutorials()).data));
  ASSERT_EQ(twice.classProgress.size(), 1u);
  EXPECT_EQ(twice.classProgress["knight"].companionScore, 7u) << "the later record wins";
  EXPECT_EQ(twice.classProgress["knight"].experience, 8u);
  twice.classProgress["mage"].companionScore = 5;
  // Adds the companion scores, 7 + 5; the knight's experience of 8 does not count.
  EXPECT_EQ(SumMapCounts(twice.classProgress), 12u);
  EXPECT_EQ(SumMapCounts({}), 0u);

  DskDuskvaneData renamed;
  // An unlock entry is a type byte and a name. Type 4 is an outfit, whose name is turned to lower
  // case with underscores; type 5 keeps its name. The 1 after the two entries says that a pending
  // unlock follows, and it is renamed by the same rule.
  Bytes outfits = Bytes().U8(2).U32(0).U32(2).U8(4).Str("GoldenGirl").U8(5).Str("Knight").U8(1).U8(4).Str("Knight");
  outfits.U32(0).U32(0).U32(0);
  ASSERT_TRUE(Read(renamed, File(8, NoClasses(), outfits, Tutorials()).data));
  EXPECT_EQ(renamed.unlockData.unlocks[0].name, "golden_girl");
  EXPECT_EQ(renamed.unlockData.unlocks[1].name, "Knight") << "only outfits are renamed";
  EXPECT_EQ(renamed.unlockData.pendingUnlock->name, "knight");

  DskDuskvaneData tooNew;
  tooNew.twitchLink = "kept";
  EXPECT_FALSE(Read(tooNew, Bytes().U8(9).Raw(File(8, NoClasses(), Unlocks(), Tutorials()).data).data));
  EXPECT_EQ(tooNew.twitchLink, "kept");
}

// A class record carries no length, so the reader must take exactly the bytes its version defines.
// The mage record and the link behind the knight act as markers: one byte too many or too few
// would shift all that follows.
TEST_F(ProgressFileTest, EveryClassRecordVersionKeepsTheFileAligned) {
  struct Case {
    uint8_t version;
    // Versions 0 and 1 hold two numbers, version 2 adds the wins and version 3 the unlocked flag.
    // Fields a version lacks are expected as 0 and false.
    Bytes record;  // after the version byte
    uint32_t companionScore, experience, wins;
    bool classUnlocked;
  } cases[] = {
      {0, Bytes().U32(5).U32(6), 5, 6, 0, false},
      {1, Bytes().U32(7).U32(8), 7, 8, 0, false},
      {2, Bytes().U32(9).U32(10).U32(11), 9, 10, 11, false},
      {3, Bytes().U32(12).U32(13).U32(14).U8(1), 12, 13, 14, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.version));
    Bytes classes = Bytes().U32(2).Str("knight").U8(c.version).Raw(c.record.data).Str("mage").U8(1).U32(1).U32(2);
    WriteFile("duskvane.dat", File(8, classes, Unlocks(), Tutorials()).data);
    DskDuskvaneData data;
    ASSERT_TRUE(DskLoaderSaver::LoadDuskvaneData(data));
    const DskClassUnlockRecord& knight = data.classProgress.at("knight");
    EXPECT_EQ(knight.companionScore, c.companionScore);
    EXPECT_EQ(knight.experience, c.experience);
    EXPECT_EQ(knight.winCount, c.wins);
    EXPECT_EQ(knight.classUnlocked, c.classUnlocked);
    EXPECT_EQ(data.classProgress.at("mage").experience, 2u) << "the next record starts where this one ends";
    EXPECT_EQ(data.twitchLink, "link") << "the blocks after the classes read as written";
  }
}

// The first update shows that a changed record alone causes no save. Setting the flag does, and
// the update clears it.
TEST_F(ProgressFileTest, ThePendingFlagSavesOnceAtTheNextUpdate) {
  game->GetDuskvaneData().twitchLink = "saved";
  game->Update(0.1f);
  EXPECT_FALSE(FileExists("duskvane.dat")) << "nothing to save";
  game->SetPendingSave(true);
  game->Update(0.1f);
  EXPECT_FALSE(game->IsPendingSave());
  DskDuskvaneData read;
  ASSERT_TRUE(DskLoaderSaver::LoadDuskvaneData(read));
  EXPECT_EQ(read.twitchLink, "saved");
}

// The switch is written to the custom settings only for a file that is kept: a read that fails
// further on leaves them as they were.
TEST_F(ProgressFileTest, AnOldSettingsBlockWithAnalyticsOffSwitchesTheCustomSettingOffOnceTheFileIsKept) {
  OrvModConfig::SetFolder(dir.string());
  // The custom settings are a singleton that outlives the test. The destructor drops it and resets
  // the folder even when an ASSERT leaves the test early.
  struct Restore {
    ~Restore() {
      Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
      OrvModConfig::SetFolder("");
    }
  } restore;
  // Of these rows, just the version 4 block with byte 0 in a file that loads switches the setting
  // to 0. Byte 1 changes nothing, a version 5 block's byte has no effect, and the cut file fails
  // to load.
  struct Case {
    uint8_t version;
    uint8_t analytics;
    bool cutAfterSettings;
    int expected;
  } cases[] = {{4, 1, false, 1}, {5, 0, false, 1}, {4, 0, false, 0}, {4, 0, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + (c.cutAfterSettings ? " cut" : ""));
    // Set back to 1 in each round, so a 0 from one row cannot leak into the next.
    DuskvaneConfig::Instance()->gameAnalytics = 1;
    // The blocks of version 3, then the settings block; a file of version 5 that ends there lacks
    // its achievements.
    Bytes file = File(3, NoClasses(), Unlocks(), Tutorials());
    // Byte 0 is the file's version, separate from the settings block's own version in c.version.
    // The same blocks make a whole file as version 4 and a cut one as version 5.
    file.data[0] = c.cutAfterSettings ? 5 : 4;
    file.Raw(Bytes().U8(c.version).U32(70).U32(15).U8(c.analytics).U8(0).U8(0).U8(0).U8(1).data);
    WriteFile("duskvane.dat", file.data);
    DskDuskvaneData data;
    EXPECT_EQ(DskLoaderSaver::LoadDuskvaneData(data), !c.cutAfterSettings);
    EXPECT_EQ(DuskvaneConfig::Instance()->gameAnalytics, c.expected);
    EXPECT_FALSE(data.analyticsOffRead);
  }
}

// Up to version 4 the tail grows at its end: analytics, card size, fast turn, battle size, ping.
// Version 6 has the text size after those. Version 7 has no analytics byte and another order:
// card, battle, text, fast turn, ping, then three bytes not checked here.
TEST_F(ProgressFileTest, SettingsBlocksOfEveryVersion) {
  struct Case {
    uint8_t version;
    std::vector<uint8_t> tail;
    uint8_t card, battle, text;
    // A field the block is too old for gets a fixed fallback: battle size 0, text size 1, ping on.
    // These need not match a new record, which the byte-for-byte test shows written with battle
    // size 1 and ping 0.
    bool fast, ping;
  } cases[] = {
      {0, {1}, 0, 0, 1, false, true},
      {2, {1, 2}, 2, 0, 1, false, true},
      {3, {1, 2, 1}, 2, 0, 1, true, true},
      {4, {0, 2, 1, 1, 0}, 2, 1, 1, true, false},
      {6, {1, 1, 0, 2, 1, 2}, 1, 2, 2, false, true},
      {7, {1, 0, 2, 1, 0, 9, 9, 9}, 1, 0, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.version));
    DskGameplaySettings settings;
    ASSERT_TRUE(Read(settings, Bytes().U8(c.version).U32(70).U32(15).Raw(c.tail).data));
    EXPECT_EQ(settings.cameraSensitivity, 70u);
    EXPECT_EQ(settings.desktopProfile.cardUiSize, c.card);
    EXPECT_EQ(settings.desktopProfile.battleUiSize, c.battle);
    EXPECT_EQ(settings.desktopProfile.textUiSize, c.text);
    EXPECT_EQ(settings.fastMonsterTurn, c.fast);
    EXPECT_EQ(settings.pingWhileTargetting, c.ping);
  }
  DskGameplaySettings future;
  EXPECT_FALSE(Read(future, Bytes().U8(8).U32(70).U32(15).data));
  EXPECT_EQ(future.cameraSensitivity, 50u);
  // The slider value is raised by 20 and capped at 100: 50 gives 70, 80 gives 100, and 90 would
  // give 110 but stays at 100.
  for (auto [slider, sensitivity] : {std::pair{0, 20u}, {50, 70u}, {80, 100u}, {90, 100u}})
    EXPECT_EQ(DskGameplaySettings::SensitivityFromSlider(slider), sensitivity) << slider;
}

TEST_F(ProgressFileTest, UnlockDataVersionsAndLimits) {
  DskUnlockData v1;
  v1.unlockedCompanions = {"kept"};
  // In order: version, one character unlock, no entries, no pending unlock, one torment, and 3 as
  // the highest torment won. A list the version lacks is left as it was.
  ASSERT_TRUE(Read(v1, Bytes().U8(1).U32(1).Str("strike").U32(0).U8(0).U32(1).Str("pain").U32(3).data));
  EXPECT_EQ(v1.characterUnlocks, std::vector<std::string>{"strike"});
  EXPECT_EQ(v1.maxWonTorment, 3);
  EXPECT_EQ(v1.unlockedCompanions, std::vector<std::string>{"kept"}) << "version 1 has no companion list";
  DskUnlockData v3;
  EXPECT_FALSE(Read(v3, Bytes().U8(3).U32(0).data));
  DskUnlockData huge;
  // The count claims over four billion strings with no bytes behind it. Sizing the list before
  // comparing the count with the bytes left would ask for memory for all of them.
  EXPECT_FALSE(Read(huge, Bytes().U8(2).U32(0xffffffffu).data));
  EXPECT_TRUE(huge.characterUnlocks.empty()) << "nothing sized from a count the bytes cannot hold";
  DskUnlockData hugeEntries;
  EXPECT_FALSE(Read(hugeEntries, Bytes().U8(2).U32(0).U32(0xffffffffu).data));
  EXPECT_TRUE(hugeEntries.unlocks.empty());

  DskUnlockData data;
  data.SetMaxWonTorment(5);
  // A lower value is logged but still stored, so a caller that wants to keep the maximum must
  // compare first.
  data.SetMaxWonTorment(3);
  EXPECT_EQ(data.maxWonTorment, 3);
  EXPECT_EQ(log->Count("DskUnlockData::SetMaxWonTorment -> Setting: 3, current: 5, investigate"), 1u);
}

TEST_F(ProgressFileTest, TormentPresetsRecord) {
  DskTormentPresetsRecord empty;
  EXPECT_EQ(Write(empty), (std::vector<uint8_t>{2, 0, 0, 0, 0, 0}));
  DskTormentPresetsRecord one;
  one.disclaimerShown = true;
  one.presets[1] = {"x"};
  EXPECT_EQ(Write(one), Bytes().U8(2).U8(1).U32(1).U32(1).U32(1).Str("x").data);
  DskTormentPresetsRecord ordered;
  // The ids are held in a std::set, so they are written sorted, whatever order they were added in.
  ordered.presets[3] = {"b", "a"};
  EXPECT_EQ(Write(ordered), Bytes().U8(2).U8(0).U32(1).U32(3).U32(2).Str("a").Str("b").data);

  // Versions 0 and 1 end after the flag. In the third row both entries use key 4 and their ids are
  // merged. Version 3 is refused before the flag is read, but the huge count fails after it, so a
  // failed record read can leave the flag changed.
  struct Case {
    std::vector<uint8_t> bytes;
    bool ok;
    bool flag;
    size_t presets;
  } cases[] = {
      {{0, 1}, true, true, 0},
      {{1, 1}, true, true, 0},
      {Bytes().U8(2).U8(1).U32(2).U32(4).U32(1).Str("a").U32(4).U32(1).Str("b").data, true, true, 1},
      {{3, 1}, false, false, 0},
      {Bytes().U8(2).U8(1).U32(0xffffffffu).data, false, true, 0},
  };
  for (const Case& c : cases) {
    DskTormentPresetsRecord record;
    EXPECT_EQ(Read(record, c.bytes), c.ok);
    EXPECT_EQ(record.disclaimerShown, c.flag);
    EXPECT_EQ(record.presets.size(), c.presets);
    if (c.presets) {
      EXPECT_EQ(record.presets[4], (std::set<std::string>{"a", "b"})) << "one id, both entries";
    }
  }
}

TEST_F(ProgressFileTest, AchievementProgressRecordVersions) {
  struct Case {
    uint8_t version;
    bool ok;
    size_t classes;
  } cases[] = {{0, true, 0}, {1, true, 0}, {2, true, 1}, {3, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.version));
    DskAchievementProgressRecord record;
    record.killCounts["old"] = 1;
    // The rat is listed with 4 and then 9, and the first stays, the reverse of class records,
    // where the later one wins. Version 2 adds the class names after the counts, and version 3 is
    // refused.
    Bytes b = Bytes().U8(c.version).U32(2).Str("rat").U32(4).Str("rat").U32(9);
    if (c.version == 2) b.U32(1).Str("knight");
    EXPECT_EQ(Read(record, b.data), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(record.killCounts, (std::map<std::string, uint32_t>{{"rat", 4}})) << "replaced; the first count wins";
    EXPECT_EQ(record.classNames.size(), c.classes);
  }
}

// Saved objects come back by kind: a card as the hero's own instance, a card class as the
// registered one, and numbers and texts as new objects with equal values.
TEST_F(ProgressFileTest, LocationScreenStateRoundTripsAndOlderRecordsStopEarly) {
  Card("strike", 2);
  Artifact("crest");
  auto hero = NewSingle();
  ASSERT_TRUE(hero->ReInit());
  DskLocationScreenState state;
  state.pending = 1;
  state.seed = -77;
  DskLocationWidgetState widget;
  widget.locationName = "camp";
  widget.maxUses = 2;
  widget.usesLeft = 1;
  Vyr::StrongRef<ParamObjectInt> number(new ParamObjectInt("n"));
  number->value = -12;
  Vyr::StrongRef<ParamObjectString> text(new ParamObjectString("t"));
  text->value = "hello";
  DskCardInstance* card = hero->GetDeckCards().front();
  widget.optionStates = {3, 0};
  widget.optionPrices = {10, -4};
  widget.optionPriceAdditions = {1, 2};
  widget.optionFreeFlags = {0, 1};
  widget.optionSecondFlags = {1, 0};
  // One list per option: a card and a number, then a text, an empty slot and a card class. Entries
  // with only one flag set would reveal swapped flags.
  widget.optionObjects = {{{card, true, false}, {number.Get(), false, true}},
                          {{text.Get(), true, true}, {nullptr, false, false}, {cards->FindCardClass("strike"), false, false}}};
  // The second widget stays at its defaults, to check that empty lists survive and that the first
  // widget is read to its exact end.
  state.widgetStates = {widget, DskLocationWidgetState{}};

  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::StreamSerializator out(file.Get(), false);
  // The record stores no version of its own. The caller passes it, 10 here, and must pass the same
  // one when reading.
  ASSERT_TRUE(DskLocationScreenState::Serialize(state, &out, 10, hero.Get()));
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  DskLocationScreenState read;
  Vyr::StreamSerializator in(file.Get(), true);
  ASSERT_TRUE(DskLocationScreenState::Serialize(read, &in, 10, hero.Get()));
  EXPECT_EQ(in.BytesLeft(), 0);
  EXPECT_EQ(read.pending, 1);
  EXPECT_EQ(read.seed, -77);
  ASSERT_EQ(read.widgetStates.size(), 2u);
  const DskLocationWidgetState& w = read.widgetStates[0];
  EXPECT_EQ(w.locationName, "camp");
  EXPECT_EQ(w.optionStates, widget.optionStates);
  EXPECT_EQ(w.optionPrices, widget.optionPrices);
  EXPECT_EQ(w.optionPriceAdditions, widget.optionPriceAdditions);
  EXPECT_EQ(w.optionFreeFlags, widget.optionFreeFlags);
  EXPECT_EQ(w.optionSecondFlags, widget.optionSecondFlags);
  ASSERT_EQ(w.optionObjects.size(), 2u);
  EXPECT_EQ(w.optionObjects[0][0].object.Get(), card) << "the hero's own card";
  auto* readNumber = Vyr::Cast<ParamObjectInt>(w.optionObjects[0][1].object.Get());
  ASSERT_TRUE(readNumber);
  EXPECT_NE(readNumber, number.Get());
  EXPECT_EQ(readNumber->value, -12);
  EXPECT_TRUE(w.optionObjects[0][1].secondFlag);
  auto* readText = Vyr::Cast<ParamObjectString>(w.optionObjects[1][0].object.Get());
  ASSERT_TRUE(readText);
  EXPECT_EQ(readText->value, "hello");
  EXPECT_FALSE(w.optionObjects[1][1].object);
  EXPECT_EQ(w.optionObjects[1][2].object.Get(), cards->FindCardClass("strike"));
  EXPECT_TRUE(read.widgetStates[1].optionStates.empty());

  // A card that left the deck comes back empty with its flags.
  auto other = NewSingle("other");
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  DskLocationScreenState orphaned;
  Vyr::StreamSerializator again(file.Get(), true);
  ASSERT_TRUE(DskLocationScreenState::Serialize(orphaned, &again, 10, other.Get()));
  EXPECT_FALSE(orphaned.widgetStates[0].optionObjects[0][0].object);
  EXPECT_TRUE(orphaned.widgetStates[0].optionObjects[0][0].firstFlag);

  // The bytes are the pending flag, the seed and a count far too large for the data. These
  // versions leave the 4 bytes of the count unread and do not clear the widget list already in the
  // record.
  for (uint8_t version : {2, 3, 4}) {
    DskLocationScreenState old;
    old.widgetStates.resize(1);
    int64_t left = -1;
    Vyr::StrongRef<Vyr::VectorFile> bytes(new Vyr::VectorFile);
    bytes->Bytes() = Bytes().U8(1).U32(5).U32(0xffffffffu).data;
    Vyr::StreamSerializator reader(bytes.Get(), true);
    ASSERT_TRUE(DskLocationScreenState::Serialize(old, &reader, version, hero.Get()));
    left = reader.BytesLeft();
    EXPECT_EQ(left, 4) << "version " << int(version) << " stops after the seed";
    EXPECT_EQ(old.widgetStates.size(), 1u);
  }
  DskLocationScreenState huge;
  Vyr::StrongRef<Vyr::VectorFile> bytes(new Vyr::VectorFile);
  bytes->Bytes() = Bytes().U8(1).U32(5).U32(0xffffffffu).data;
  Vyr::StreamSerializator reader(bytes.Get(), true);
  // Version 5 does read the count. No bytes follow it, so the read fails with the list still
  // empty.
  EXPECT_FALSE(DskLocationScreenState::Serialize(huge, &reader, 5, hero.Get()));
  EXPECT_TRUE(huge.widgetStates.empty());
}

}  // namespace
}  // namespace RunTest
