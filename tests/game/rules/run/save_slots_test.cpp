// Hero files in the slot folders of a temporary profile: names, listing, loading with its refusals,
// saving into one slot only, save ids, checksums, and the validator.
#include <algorithm>
#include <cstring>
#include <deque>

#include "engine/gui/gui_text_widget.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "engine/storage/stream_serializator.h"
#include "engine/storage/string_table.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/close_run_event.h"
#include "game/rules/run/score_run_event.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "launcher/app/app.h"
#include "game/rules/run/character_validator.h"
#include "game/rules/run/retire_helpers.h"
#include "tests/game/rules/run/persistence_fixture.h"

namespace RunTest {
namespace {

// Gives the tests started heroes, loads into separate holders and access to files set aside as
// damaged. Loaded heroes stay alive until TearDown, so a test can load several times and still use
// earlier pointers.
class SaveSlotsTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    Card("strike", 3);
    Card("guard", 2);
    BuildWorld();
  }
  // Save ids are made from the creation time, so tests that need separate files pass different
  // seconds. The time is set after ReInit, so the given value holds whatever ReInit does. EXPECT
  // is used because ASSERT cannot appear in a function that returns a value.
  Vyr::StrongRef<DskCharacterInstanceSingle> StartedHero(int32_t creation = 1700000000) {
    auto hero = NewSingle();
    EXPECT_TRUE(hero->ReInit());
    hero->creationTime = creation;
    return hero;
  }
  // Loads every hero of the kind into a fresh holder with a group of its own.
  Vyr::StrongRef<Vyr::DynGroupHelper<Vyr::Object>> Load(int kind) {
    Vyr::StrongRef<Vyr::DynGroupHelper<Vyr::Object>> holder(new Vyr::DynGroupHelper<Vyr::Object>("holder"));
    // One group per load keeps the results of separate loads apart, so a count is not raised by
    // heroes from an earlier one.
    auto& group = groups_.emplace_back();
    group.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    holder->SetGroupCount(1);
    holder->SetGroup(0, &group);
    // groups_ and holders_ grow together, once per load. TearDown relies on equal indexes to clear
    // each group with the holder it belongs to.
    holders_.push_back(holder);
    DskLoaderSaver::LoadCharacters(holder.Get(), 0, kind);
    return holder;
  }
  // The heroes of the last load.
  std::vector<DskCharacterInstanceBase*> Loaded() {
    std::vector<DskCharacterInstanceBase*> heroes;
    // Without a load the list is empty; otherwise only the newest group is read, so the heroes of
    // earlier loads are not reported.
    if (!groups_.empty())
      for (Vyr::Object* object : groups_.back().Members()) heroes.push_back(Vyr::Cast<DskCharacterInstanceBase>(object));
    return heroes;
  }
  void TearDown() override {
    // The groups hold the loaded heroes: hand them back before the groups go.
    for (size_t i = 0; i < holders_.size(); ++i) groups_[i].Clear(holders_[i].Get(), 0);
    holders_.clear();
    // Runs last, so the heroes are released while the fixture they were created in still stands.
    PersistenceFixture::TearDown();
  }
  // The bytes of the copy kept aside in the profile's quarantine folder of the hero file of that
  // name in slot 3; empty when there is none.
  std::vector<uint8_t> KeptAside(const std::string& name) {
    // Files may still be on their way to disk, so the folder is read only after the save thread
    // has finished.
    manager->WaitForSaveThread();
    std::error_code ec;
    // A missing quarantine folder sets the error code and gives an empty iteration instead of
    // throwing, so the function returns no bytes.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "Player.corrupted", ec)) {
      const std::string file = entry.path().filename().string();
      const std::string tail = "_slot_3_" + name;
      // Copies carry a prefix of their own, so only the end of the name is compared, for example
      // "_slot_3_20240101120000.dat". The size test comes first because the subtraction would wrap
      // around for a shorter name.
      if (file.size() > tail.size() && file.compare(file.size() - tail.size(), tail.size(), tail) == 0) {
        std::ifstream in(entry.path(), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    }
    return {};
  }
  // The saved file of a hero with a torment (written as a child record after the hero's own).
  std::vector<uint8_t> SavedWithTorment(Vyr::StrongRef<DskCharacterInstanceSingle>& hero) {
    auto* pain = new DskTormentClass("pain");
    // The class is registered in its manager before the hero gets it, so that a later load of the
    // file can find it by name.
    torments->InsertObject(pain, DskTormentManager::REGULAR, 1);
    // The hero is handed the class, but the file then holds a record named DskTormentInstance,
    // which CutInsideTheTorment searches for.
    hero->InsertObject(pain, Vyr::VYR_GROUP_DEFAULT, DskCharacterInstanceBase::kRunChange);
    hero->SaveContinuingRun();
    return ReadFile("slot_3/" + hero->GetSaveId() + ".dat");
  }

 private:
  std::deque<Vyr::StdVectorDynGroup<Vyr::Object, 0>> groups_;  // stays put as loads are added
  std::vector<Vyr::StrongRef<Vyr::DynGroupHelper<Vyr::Object>>> holders_;
};

// Odd kinds are living folders with ".dat" files, even kinds are dead folders with ".dat_dead"
// files. A hero file name needs fourteen digits followed by exactly one of these two endings.
TEST_F(SaveSlotsTest, NamesFollowTheSlotKinds) {
  for (int kind = 1; kind <= 12; ++kind) {
    EXPECT_EQ(DskLoaderSaver::SlotFolder(kind), "slot_" + std::to_string(kind));
    EXPECT_EQ(DskLoaderSaver::FileName(kind, "20240101120000"),
              std::string("20240101120000") + (kind % 2 ? ".dat" : ".dat_dead"));
  }
  // The refused names each miss by a little: thirteen digits, a letter in the fourteenth place,
  // one wrong or extra letter in the ending, letters instead of digits, and another extension.
  struct Case {
    const char* name;
    bool hero;
  } cases[] = {{"20240101120000.dat", true},       {"20240101120000.dat_dead", true},
               {"2024010112000.dat", false},       {"2024010112000a.dat", false},
               {"20240101120000.dat_deax", false}, {"20240101120000.datx", false},
               {"abcdefghijklmn.dat", false},      {"20240101120000.txt", false}};
  for (const Case& c : cases) EXPECT_EQ(DskLoaderSaver::IsCharacterFileName(c.name), c.hero) << c.name;
}

TEST_F(SaveSlotsTest, ASavedHeroLoadsBackAndOnlyHeroFilesAreTried) {
  auto hero = StartedHero();
  hero->SaveContinuingRun();
  std::string id = hero->GetSaveId();
  ASSERT_TRUE(FileExists("slot_3/" + id + ".dat"));
  std::vector<uint8_t> bytes = ReadFile("slot_3/" + id + ".dat");
  // Both copies hold the bytes of a loadable hero, so only their names can keep them out. The
  // count of 0 failures shows that they were not even tried.
  WriteFile("slot_3/" + id + ".bak", bytes);
  WriteFile("slot_3/abcdefghijklmn.dat", bytes);
  Load(3);
  ASSERT_EQ(Loaded().size(), 1u);
  EXPECT_EQ(Loaded()[0]->saveId, id);
  EXPECT_FALSE(Loaded()[0]->earlierEndless);
  EXPECT_TRUE(log->Contains("Loaded 1 characters, failed to load 0"));
}

// A finished run leaves exactly one file, in the dead folder. The second half shows that
// earlierEndless follows from the folder a hero is loaded from and not from the bytes.
TEST_F(SaveSlotsTest, DeathMovesTheFileAndEndlessSlotsSetTheEarlierFlag) {
  auto hero = StartedHero();
  hero->SaveContinuingRun();
  std::string id = hero->GetSaveId();
  hero->SaveFinishedRun();
  EXPECT_FALSE(FileExists("slot_3/" + id + ".dat"));
  EXPECT_TRUE(FileExists("slot_4/" + id + ".dat_dead"));
  // Each remaining kind is checked with its own extension, so a stray copy in another folder would
  // be noticed.
  for (int kind = 1; kind <= 12; ++kind)
    if (kind != 4) {
      EXPECT_FALSE(FileExists("slot_" + std::to_string(kind) + "/" + id + DskLoaderSaver::Extension(kind)));
    }

  // Another creation time keeps this hero's id apart from that of the finished one.
  auto living = StartedHero(1700000100);
  living->gameVariant = GAME_VARIANT_ENDLESS;
  living->SaveContinuingRun();
  std::string livingId = living->GetSaveId();
  std::vector<uint8_t> bytes = ReadFile("slot_11/" + livingId + ".dat");
  ASSERT_FALSE(bytes.empty());
  // The same bytes now lie in folders 7 and 11. Loading from 7 sets the flag and loading from 11
  // does not.
  WriteFile("slot_7/" + livingId + ".dat", bytes);
  Load(7);
  ASSERT_EQ(Loaded().size(), 1u);
  EXPECT_TRUE(Loaded()[0]->earlierEndless);
  Load(11);
  ASSERT_EQ(Loaded().size(), 1u);
  EXPECT_FALSE(Loaded()[0]->earlierEndless);
}

// The folder depends on three things: single or co-op hero, game variant, and the earlier flag.
// The flag changes only the dead folder: a single hero of variant 1 lives in 11 either way, but
// ends in 12 without the flag and in 8 with it.
TEST_F(SaveSlotsTest, SlotKindsOfTheVariants) {
  struct Case {
    bool single;
    int32_t variant;
    bool earlier;
    int alive, dead;
  } cases[] = {{true, 0, false, 3, 4},  {true, 1, false, 11, 12}, {true, 2, false, 11, 2}, {true, 1, true, 11, 8},
               {false, 0, false, 1, 2}, {false, 1, false, 9, 10}, {false, 1, true, 9, 6}};
  int32_t creation = 1700001000;
  for (const Case& c : cases) {
    Vyr::StrongRef<DskCharacterInstanceBase> hero;
    if (c.single) hero = new DskCharacterInstanceSingle("hero");
    else hero = new DskCharacterInstanceMultiLocal("hero");
    hero->SetCharacterClass(knight.Get());
    ASSERT_TRUE(hero->ReInit());
    // Ids have a resolution of one second, so a step of ten gives each case its own id and keeps
    // files of earlier cases out of the checks.
    hero->creationTime = creation += 10;
    hero->gameVariant = c.variant;
    hero->earlierEndless = c.earlier;
    std::string id = hero->GetSaveId();
    hero->SaveContinuingRun();
    EXPECT_TRUE(FileExists("slot_" + std::to_string(c.alive) + "/" + id + ".dat")) << c.alive;
    hero->SaveFinishedRun();
    EXPECT_TRUE(FileExists("slot_" + std::to_string(c.dead) + "/" + id + ".dat_dead")) << c.dead;
    EXPECT_FALSE(FileExists("slot_" + std::to_string(c.alive) + "/" + id + ".dat"));
  }
  // A remote hero is not stored on this side: both calls only write a log line.
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> remote(new DskCharacterInstanceMultiRemote("remote"));
  remote->SaveContinuingRun();
  remote->SaveFinishedRun();
  EXPECT_TRUE(log->Contains("DskCharacterInstanceMultiRemote -> SaveAlive called, ignoring"));
  EXPECT_TRUE(log->Contains("DskCharacterInstanceMultiRemote -> SaveDead called, ignoring"));
}

// The id is settled at the first save. The second hero finds the id of that second taken and gets
// another, and from then on each hero writes and moves only its own file.
TEST_F(SaveSlotsTest, TwoHeroesOfOneSecondKeepTwoFiles) {
  auto first = StartedHero(1700002000);
  auto second = StartedHero(1700002000);
  first->SaveContinuingRun();
  second->SaveContinuingRun();
  EXPECT_NE(first->saveId, second->saveId);
  EXPECT_EQ(DskLoaderSaver::ListSaveIds(3).size(), 2u);
  // Each keeps its id from then on, so the next save overwrites its own file only.
  first->SaveContinuingRun();
  second->SaveFinishedRun();
  // Only the second hero's run was finished, so its file has moved to folder 4 while the first
  // stays in folder 3.
  EXPECT_EQ(DskLoaderSaver::ListSaveIds(3), std::vector<std::string>{first->saveId});
  EXPECT_EQ(DskLoaderSaver::ListSaveIds(4), std::vector<std::string>{second->saveId});
}

// A new hero's id moves on past every id that a hero file of any kind's folder has; a folder of that
// name, or a file named for another kind, is no hero file.
TEST_F(SaveSlotsTest, ANewHeroTakesTheFirstIdThatNoHeroFileHas) {
  // The cases start ten seconds apart, so files left by one case cannot block the ids of the next.
  // With files at seconds 20 and 21, in two different folders, the id moves on to second 22. A
  // dead-style name in living folder 3 or a living-style name in dead folder 8 blocks nothing.
  struct Case {
    std::time_t created;
    std::vector<std::pair<std::string, int>> present;  // folder of the slot and the second of the id
    bool asFolder;
    std::time_t expected;
  };
  const std::time_t t = 1700003000;
  const Case cases[] = {
      {t, {}, false, t},
      {t + 10, {{"slot_4/.dat_dead", 0}}, false, t + 11},
      {t + 20, {{"slot_12/.dat_dead", 0}, {"slot_1/.dat", 1}}, false, t + 22},
      {t + 30, {{"slot_5/.dat", 0}}, true, t + 30},
      {t + 40, {{"slot_3/.dat_dead", 0}, {"slot_8/.dat", 0}}, false, t + 40},
  };
  for (const Case& c : cases) {
    for (const auto& [pattern, second] : c.present) {
      // The id is inserted right after the slash: "slot_4/.dat_dead" becomes "slot_4/", the id,
      // then ".dat_dead".
      const size_t cut = pattern.find('/') + 1;
      const std::string relative = pattern.substr(0, cut) + DskSaveIdOfTime(c.created + second) + pattern.substr(cut);
      if (c.asFolder)
        std::filesystem::create_directories(Files() / relative);
      else
        WriteFile(relative, {1, 2, 3});
    }
    auto hero = StartedHero(static_cast<int32_t>(c.created));
    hero->SaveContinuingRun();
    EXPECT_EQ(hero->saveId, DskSaveIdOfTime(c.expected)) << c.created - t;
    EXPECT_TRUE(FileExists("slot_3/" + hero->saveId + ".dat")) << c.created - t;
  }
}

// The file is still loaded, but its id is the name less four characters, the length of ".dat".
// From "20240101120000.dat_dead" that leaves "20240101120000.dat_". Listing and loading have to
// agree on this id.
TEST_F(SaveSlotsTest, ADatDeadFileInALivingFolderKeepsItsLongerSaveId) {
  auto hero = StartedHero();
  hero->SaveContinuingRun();
  std::string id = hero->GetSaveId();
  std::vector<uint8_t> bytes = ReadFile("slot_3/" + id + ".dat");
  // With the regular file gone, the single hero that is loaded must come from the renamed one.
  std::filesystem::remove(Files() / ("slot_3/" + id + ".dat"));
  WriteFile("slot_3/" + id + ".dat_dead", bytes);
  Load(3);
  ASSERT_EQ(Loaded().size(), 1u);
  EXPECT_EQ(Loaded()[0]->saveId, id + ".dat_");
  EXPECT_EQ(DskLoaderSaver::ListSaveIds(3), std::vector<std::string>{id + ".dat_"});
}

TEST_F(SaveSlotsTest, DamagedOrForeignFilesAreRefusedAndKept) {
  auto hero = StartedHero();
  hero->SaveContinuingRun();
  std::string name = hero->GetSaveId() + ".dat";
  std::vector<uint8_t> bytes = ReadFile("slot_3/" + name);
  ASSERT_GT(bytes.size(), 40u);
  std::vector<uint8_t> flipped = bytes;
  // Flips a single bit in the middle and keeps the length, so the damage cannot be noticed from
  // the file size.
  flipped[bytes.size() / 2] ^= 0x10;
  WriteFile("slot_3/" + name, flipped);
  Load(3);
  EXPECT_TRUE(Loaded().empty());
  EXPECT_TRUE(log->Contains("Loaded 0 characters, failed to load 1"));
  EXPECT_EQ(KeptAside(name), flipped) << "a refused file is kept whole";

  // A tree of another kind is refused before anything of it is built.
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::StrongRef<DskTormentClass> foreign(new DskTormentClass("foreign"));
  // The tree is well formed and differs only in the type of its root object, so the refusal has to
  // come from the type check.
  ASSERT_TRUE(Vyr::BasicSerializator(file.Get()).SaveHierarchy(foreign.Get()));
  WriteFile("slot_3/20000101000000.dat", file->Bytes());
  size_t before = torments->Regular().Size();
  EXPECT_FALSE(DskLoaderSaver::LoadCharacter(hero.Get(), 0, 3, "20000101000000.dat"));
  EXPECT_TRUE(log->Contains("DskLoaderSaver::LoadCharacterFromFile -> wrong object type DskTormentClass"));
  // An unchanged count shows that the foreign torment class was not added to the manager on the
  // way to the refusal.
  EXPECT_EQ(torments->Regular().Size(), before);
  // This name was not written to the folder. A missing file fails with a message of its own,
  // distinct from that for a wrong type.
  EXPECT_FALSE(DskLoaderSaver::LoadCharacter(hero.Get(), 0, 3, "20000101000001.dat"));
  EXPECT_TRUE(log->Contains("DskLoaderSaver::LoadCharacter -> failed to open file 20000101000001.dat"));
}

// A hero file set aside as damaged is told of as a damaged progress file is, once for the files of
// one listing; a listing without a damaged file tells nothing.
TEST_F(SaveSlotsTest, DamagedHeroFilesAreToldOfOnceWhileTheNoticeIsOpen) {
  const std::string strings = "msg_corrupt_save_path = \"Damaged saves in \\1\"\n";
  Vyr::StrongRef<Vyr::VectorFile> table(new Vyr::VectorFile);
  table->Bytes().assign(strings.begin(), strings.end());
  // The text has to be in the string table before a notice is made, since the check below looks
  // for it with the save path in place of the \1 marker.
  ASSERT_GT(root->GetStringTable().Load(table.Get()), 0);
  Vyr::StrongRef<OrvApp> app(new OrvApp("Duskvane"));
  // The notice is looked for among the members of the app, so an app has to be attached to the
  // root before the first load.
  root->InsertObject(app.Get());
  // The list is collected afresh on each call, so it reflects notices added or detached in
  // between. Members of other types are skipped.
  auto notices = [&] {
    std::vector<Vyr::Object*> members;
    app->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, members);
    std::vector<DskMessageBox*> boxes;
    for (Vyr::Object* member : members)
      if (auto* box = Vyr::Cast<DskMessageBox>(member)) boxes.push_back(box);
    return boxes;
  };
  // The creation time gives each damaged hero a file of its own, so that one load can meet several
  // of them.
  auto damage = [&](int32_t creation) {
    auto hero = StartedHero(creation);
    hero->SaveContinuingRun();
    std::vector<uint8_t> bytes = ReadFile("slot_3/" + hero->GetSaveId() + ".dat");
    bytes[bytes.size() / 2] ^= 0x10;
    WriteFile("slot_3/" + hero->GetSaveId() + ".dat", bytes);
  };

  // This healthy hero stays in the slot throughout. It shows that a listing without damage is
  // silent and that damaged neighbours do not stop it from loading.
  StartedHero(1600000000)->SaveContinuingRun();
  Load(3);
  EXPECT_EQ(Loaded().size(), 1u);
  EXPECT_TRUE(notices().empty()) << "nothing was damaged";

  damage(1700000000);
  damage(1700000100);
  Load(3);
  EXPECT_EQ(Loaded().size(), 1u);
  ASSERT_EQ(notices().size(), 1u) << "two files, one notice";
  EXPECT_EQ(notices()[0]->GetLabel(), "msg_tit_info");
  EXPECT_NE(notices()[0]->GetDescription()->GetLabel().find("Damaged saves in " + manager->GetSavePath()),
            std::string::npos);

  // Once the notice has gone, the next damaged file is told of again.
  notices()[0]->DetachFromParents();
  // The two earlier damaged files have been moved out of the slot by their load, so this new one
  // is what brings the notice back.
  damage(1700000200);
  Load(3);
  EXPECT_EQ(notices().size(), 1u);
  // Takes the app off the root that the fixture owns before the local reference ends.
  app->DetachFromParents();
}

// The hero's file as the last record version before files carried a checksum wrote it: version
// byte 9 and no "solo popup shown" at the end of the base record; the torment records after the
// hero's record stay as they were.
std::vector<uint8_t> AsVersion9(std::vector<uint8_t> bytes, DskCharacterInstanceSingle& hero) {
  // The record size follows "vYr" and its version, the class name, the object id and the name.
  const size_t sizeAt = 4 + 4 + std::string("DskCharacterInstanceSingle").size() + 4 + 4 + hero.GetName().size();
  // The hero must be unchanged since the bytes were saved: its name, maps, flag and times are used
  // below to find places in them. For a hero name of four letters the size field starts at 4 + 4 +
  // 26 + 4 + 4 + 4 = 46.
  uint32_t size = 0;
  std::memcpy(&size, bytes.data() + sizeAt, 4);
  Vyr::StrongRef<Vyr::VectorFile> maps(new Vyr::VectorFile);
  Vyr::StreamSerializator out(maps.Get(), false);
  // The maps vary in length, so they are written once more to memory to learn how many bytes they
  // take at the end of the record.
  EXPECT_TRUE(hero.GetAdventureMap(0).Serialize(&out) && hero.GetAdventureMap(1).Serialize(&out));
  // After the flag come the two adventure maps and the companion map changes byte.
  const size_t flagAt = sizeAt + size - 1 - maps->Bytes().size() - 1;
  // The size counts from its own first byte. With the field at 46, a size of 200 and maps of 60
  // bytes, the record ends before 246, the last byte is 245, the maps fill 185 to 244, and the
  // flag is at 184. The comparison guards this arithmetic against a changed record layout.
  EXPECT_EQ(bytes[flagAt], hero.soloPopupShown ? 1 : 0);
  bytes.erase(bytes.begin() + long(flagAt));
  // The record is one byte shorter now. Its stored size has to follow, or a reader would look for
  // the torment records one byte too late.
  --size;
  std::memcpy(bytes.data() + sizeAt, &size, 4);
  // A version byte alone could match anywhere in the file, so the search uses nine bytes: the
  // version followed by the creation and last save times.
  Bytes marker = Bytes().U8(DskCharacterInstanceBase::kRecordVersion).U32(uint32_t(hero.creationTime)).U32(
      uint32_t(hero.lastSaveTime));
  auto at = std::search(bytes.begin(), bytes.end(), marker.data.begin(), marker.data.end());
  EXPECT_NE(at, bytes.end());
  // A failed EXPECT does not leave the function, so the end iterator must be kept from being
  // written through.
  if (at != bytes.end()) *at = 9;
  return bytes;
}

// The bytes cut a few bytes into the first torment record.
std::vector<uint8_t> CutInsideTheTorment(const std::vector<uint8_t>& bytes) {
  const std::string name = "DskTormentInstance";
  auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  EXPECT_NE(at, bytes.end());
  // Keeps the record's class name and six more bytes, so a reader sees that a torment begins but
  // finds no complete record. The limit keeps the cut within the file when fewer bytes follow.
  return std::vector<uint8_t>(bytes.begin(), std::min(at + long(name.size()) + 6, bytes.end()));
}

// Appends the seven-byte trailer: three letters and the 32-bit checksum of everything before it.
// The checksum therefore matches whatever bytes are passed in, even a tree that was cut short.
std::vector<uint8_t> WithTrailer(std::vector<uint8_t> bytes) {
  uint32_t crc = Vyr::CRC32(bytes.data(), bytes.size(), 0xFFFFFFFFu, true);
  return Bytes().Raw(bytes).U8('C').U8('R').U8('C').U32(crc).data;
}

TEST_F(SaveSlotsTest, AHeroFileThatLostPartOfItselfIsRefusedAndKeptAside) {
  auto hero = StartedHero();
  // There is one save only, so the other profile slot holds no whole copy that could stand in for
  // a damaged file.
  std::vector<uint8_t> saved = SavedWithTorment(hero);
  const std::string name = hero->GetSaveId() + ".dat";
  // Drops the seven trailer bytes, leaving the bare object tree.
  std::vector<uint8_t> tree(saved.begin(), saved.end() - 7);
  std::vector<uint8_t> old = AsVersion9(tree, *hero);
  // A missing trailer is accepted for the old record version but refused for the current one. The
  // cut with a fresh trailer has a matching checksum, so it must be caught by reading the records,
  // and a version 9 file that is cut must be caught in the same way.
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    const char* warning;  // null: the hero loads, with its torment
  } cases[] = {
      {"the whole file", saved, nullptr},
      {"the checksum trailer cut off", tree, "file %s has lost its checksum"},
      {"cut inside the torment", CutInsideTheTorment(saved), "failed to load from file %s"},
      {"cut inside the torment, a trailer written over the cut", WithTrailer(CutInsideTheTorment(tree)),
       "failed to load from file %s"},
      {"an older record without a trailer", old, nullptr},
      {"an older record cut inside the torment", CutInsideTheTorment(old), "failed to load from file %s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The same file name is used in each case, so a copy kept aside earlier would otherwise be
    // found again by KeptAside.
    std::filesystem::remove_all(dir / "Player.corrupted");
    WriteFile("slot_3/" + name, c.bytes);
    log->Clear();
    Load(3);
    if (!c.warning) {
      ASSERT_EQ(Loaded().size(), 1u);
      std::vector<Vyr::Object*> held;
      Loaded()[0]->EnumObjects(DskCharacterInstanceBase::TORMENTS, held);
      // The count matters because a hero that loaded without its torment would still pass the
      // check above.
      EXPECT_EQ(held.size(), 1u) << "the torment came back";
      EXPECT_TRUE(KeptAside(name).empty());
      continue;
    }
    EXPECT_TRUE(Loaded().empty());
    std::string warning = "DskLoaderSaver::LoadCharacter -> " + std::string(c.warning);
    // Fills the file name into the expected text, as the table is written with a placeholder.
    warning.replace(warning.find("%s"), 2, name);
    EXPECT_TRUE(log->Contains(warning)) << warning;
    EXPECT_TRUE(log->Contains("Profile file slot_3\\" + name + " is damaged, kept aside"));
    EXPECT_EQ(KeptAside(name), c.bytes) << "kept whole";
    EXPECT_FALSE(FileExists("slot_3/" + name)) << "the slot no longer holds it";
  }
}

// Successive saves go to alternating profile slots, so a second whole copy exists after two saves.
// A damaged active file is set aside in both cases; the hero loads only if the other copy is
// whole.
TEST_F(SaveSlotsTest, ADamagedHeroFileIsTakenFromTheOtherSlotWhereItIsWhole) {
  auto hero = StartedHero();
  hero->SaveContinuingRun();
  // A changed value makes the two saves differ in content and not just in time.
  hero->SetCharParam(CP_GEMSTONES, 77);
  hero->SaveContinuingRun();  // the first save's file stays in the other slot
  const std::string name = hero->GetSaveId() + ".dat";
  const std::vector<uint8_t> bytes = ReadFile("slot_3/" + name);
  struct Case {
    const char* label;
    bool damageOther;
    size_t loaded;
  };
  const Case cases[] = {{"whole in the other slot", false, 1}, {"damaged in both", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<uint8_t> flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x10;
    if (c.damageOther) {
      // Files are read and written in the active slot, so the slots are swapped to damage the
      // other copy and swapped back before loading.
      manager->SwapActiveProfileSlot();
      std::vector<uint8_t> other = ReadFile("slot_3/" + name);
      ASSERT_FALSE(other.empty());
      other[other.size() / 2] ^= 0x10;
      WriteFile("slot_3/" + name, other);
      manager->SwapActiveProfileSlot();
    }
    WriteFile("slot_3/" + name, flipped);
    log->Clear();
    Load(3);
    ASSERT_EQ(Loaded().size(), c.loaded);
    EXPECT_EQ(KeptAside(name), flipped) << "the damaged copy is kept whole";
    // The line must appear exactly when the hero was recovered, so its absence is checked too when
    // both copies are damaged.
    EXPECT_EQ(log->Contains("DskLoaderSaver::LoadCharacter -> file " + name + " taken from the other slot"),
              c.loaded == 1);
    if (c.loaded == 0) {
      EXPECT_FALSE(FileExists("slot_3/" + name));
      continue;
    }
    EXPECT_EQ(Loaded()[0]->GetSaveId(), hero->GetSaveId());
    // Saved back at once: the next load reads it from the active slot.
    log->Clear();
    // Log and quarantine folder are emptied so that the second load is judged by itself: it must
    // neither turn to the other slot nor set anything aside.
    std::filesystem::remove_all(dir / "Player.corrupted");
    Load(3);
    ASSERT_EQ(Loaded().size(), 1u);
    EXPECT_FALSE(log->Contains("taken from the other slot"));
    EXPECT_TRUE(KeptAside(name).empty());
    // The next case starts again from two whole saves.
    hero->SaveContinuingRun();
    hero->SaveContinuingRun();
  }
}

TEST_F(SaveSlotsTest, DeleteRemovesTheHeroFromEverySlot) {
  auto hero = StartedHero();
  hero->SaveContinuingRun();
  std::string id = hero->GetSaveId();
  // Deletion goes by id alone, so three arbitrary bytes are enough to stand for a copy in another
  // folder.
  WriteFile("slot_12/" + id + ".dat_dead", {1, 2, 3});
  DskLoaderSaver::DeleteCharacter(id);
  for (int kind = 1; kind <= 12; ++kind) EXPECT_TRUE(DskLoaderSaver::ListFiles(kind).empty()) << kind;
}

// The first failing check decides the warning. A missing class comes first, then a closed run or
// zero health in a living slot, then the match of hero type and slot. For example, a closed run
// with no health passes for dead kind 2 and is refused there only because the hero is a single
// one.
TEST_F(SaveSlotsTest, TheValidatorRefusesByItsChecksInOrder) {
  struct Case {
    const char* label;
    bool single;
    bool withClass;
    bool closed;
    int32_t hp;
    int kind;
    const char* warning;  // null: accepted
  } cases[] = {
      {"living single", true, true, false, 50, 3, nullptr},
      {"no class", true, false, false, 50, 3, "nullptr character class."},
      {"closed run in a living slot", true, true, true, 50, 3, "end event: 1, hp zero: 0."},
      {"no health in a living slot", true, true, false, 0, 11, "end event: 0, hp zero: 1."},
      {"dead slot passes death, fails type", true, true, true, 0, 2, "saved multiplayer character 'hero'"},
      {"single in a co-op slot", true, true, false, 50, 1, "saved multiplayer character 'hero'"},
      {"co-op in a single slot", false, true, false, 50, 3, "saved singleplayer character 'hero'"},
      {"kind outside 1-12 must be local co-op", false, true, true, 0, 13, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Vyr::StrongRef<DskCharacterInstanceBase> hero;
    if (c.single) hero = new DskCharacterInstanceSingle("hero");
    else hero = new DskCharacterInstanceMultiLocal("hero");
    hero->SetCharacterClass(knight.Get());
    ASSERT_TRUE(hero->ReInit());
    // The temporary reference keeps the event alive until the call has returned.
    if (c.closed) hero->PushRunEvent(Vyr::StrongRef<DskRunEvent>(new DskCloseRunEvent(1)).Get());
    hero->SetCharParam(CP_CURRENT_HP, c.hp);
    // The class is taken away only after ReInit, so the hero is otherwise fully started and just
    // this one check can fail.
    if (!c.withClass) hero->SetCharacterClass(nullptr);
    log->Clear();
    EXPECT_EQ(DskCharacterValidator(hero.Get(), c.kind).Validate(), c.warning == nullptr);
    if (c.warning) {
      EXPECT_TRUE(log->Contains(c.warning)) << c.warning;
    }
  }
}

TEST_F(SaveSlotsTest, ContentWithoutClassesIsReportedOncePerKind) {
  auto hero = StartedHero();
  // Two cards without a class must produce one warning between them. The same hero then passes as
  // kind 4, which shows that the content check depends on the slot and not on the hero.
  for (const char* name : {"lost_a", "lost_b"}) {
    Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(name));
    hero->InsertObject(card.Get(), DskCharacterInstanceBase::CARDS, 0);
  }
  EXPECT_FALSE(DskCharacterValidator(hero.Get(), 3).ValidateContent());
  EXPECT_EQ(log->Count("nullptr card class."), 1u);
  EXPECT_TRUE(DskCharacterValidator(hero.Get(), 4).ValidateContent()) << "dead slots skip the content check";
}

// In variant 1 there is one bonus for each twelve floors begun: floor 12 gives 1, floor 13 gives 2
// and floor 25 gives 3. Each is worth a quarter of the score, rounded down: 410 / 4 = 102. Variant
// 0 gets no bonus.
TEST_F(SaveSlotsTest, RetiringClosesTheRunAndSavesOrDeletes) {
  struct Case {
    int32_t variant;
    int32_t floor;
    int32_t score;
    size_t bonuses;
    int32_t points;
  } cases[] = {{1, 25, 410, 3, 102}, {1, 12, 410, 1, 102}, {1, 13, 410, 2, 102}, {0, 25, 410, 0, 0}};
  int32_t creation = 1700003000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    auto hero = StartedHero(creation += 10);
    hero->gameVariant = c.variant;
    hero->SetCharParam(CP_FLOOR, c.floor);
    Vyr::StrongRef<DskScoreRunEvent> score(new DskScoreRunEvent(1));
    score->points = c.score;
    hero->PushRunEvent(score.Get());
    hero->battleTime = 12;
    // Counted after the score event was pushed, so the entries from this index on are those added
    // by retiring.
    size_t before = hero->GetEventLog().size();
    DskRetireHelpers::PushRetireScoreEvents(hero.Get());
    // This local name hides the fixture's log inside the loop; here it is the hero's list of run
    // events.
    const DskRunEventList& log = hero->GetEventLog();
    // The extra one is the closing event, which comes after the bonuses and must be the last
    // entry.
    ASSERT_EQ(log.size(), before + c.bonuses + 1);
    for (size_t i = before; i < before + c.bonuses; ++i) {
      auto* bonus = Vyr::Cast<DskScoreRunEvent>(log[i].Get());
      ASSERT_TRUE(bonus);
      EXPECT_EQ(bonus->scoreType, 301u);
      EXPECT_EQ(bonus->points, c.points);
    }
    auto* close = Vyr::Cast<DskCloseRunEvent>(log.back().Get());
    ASSERT_TRUE(close);
    EXPECT_EQ(close->outcome, DskCloseRunEvent::RETIRE);
    // Retiring also stores the hero among the dead: folder 12 for variant 1 and folder 4 for
    // variant 0.
    int dead = c.variant == 1 ? 12 : 4;
    EXPECT_TRUE(FileExists("slot_" + std::to_string(dead) + "/" + hero->GetSaveId() + ".dat_dead"));
  }
  auto unplayed = StartedHero(creation += 10);
  // Saved first so that there is a file to remove. This hero has neither a score event nor battle
  // time, and retiring it must leave no file in any of the twelve folders.
  unplayed->SaveContinuingRun();
  std::string id = unplayed->GetSaveId();
  DskRetireHelpers::PushRetireScoreEvents(unplayed.Get());
  for (int kind = 1; kind <= 12; ++kind)
    EXPECT_FALSE(FileExists("slot_" + std::to_string(kind) + "/" + DskLoaderSaver::FileName(kind, id)));
}

}  // namespace
}  // namespace RunTest
