// Profiles and slots: names, the scan with its quarantine, loading with its fall-backs, selecting,
// removing and renaming profiles.
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/storage/save_manager2.h"
#include "engine/storage/basic_serializator.h"
#include "tests/engine/storage/save_fixture.h"

namespace SaveTest {
namespace {

using Vyr::SaveManager2;

// A profile file as a save writes it: the tree of one profile, optionally with its CRC trailer.
std::string ProfileFile(const std::string& name, uint32_t value, bool trailer = true) {
  // The file is built in memory through the same serializer, so a caller can damage the returned
  // bytes before any of them reach the disk.
  Vyr::StrongRef<TestProfile> profile(new TestProfile(name));
  profile->value = value;
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::BasicSerializator serializator(file.Get(), true);
  EXPECT_TRUE(serializator.SaveHierarchy(profile.Get()));
  // Leaving the trailer out gives a file whose tree is whole and which lacks just its check value;
  // a loader has to refuse that one too.
  if (trailer) serializator.WriteCRC();
  return std::string(file->Bytes().begin(), file->Bytes().end());
}

// Writes slot folders by hand instead of through the manager, so that a test can choose the
// counters itself and combine good and bad files that a run of ordinary saves would not produce.
class SaveProfilesTest : public SaveManagerTest {
 protected:
  // A slot folder as a complete save leaves it.
  void WriteSlot(const std::string& base, int slot, uint64_t counter, uint32_t value) {
    // The slot is one digit appended to the base name: base "Alice" and slot 1 give "Alice1/". The
    // same base also becomes the name of the profile inside the file.
    std::string folder = base + std::to_string(slot) + "/";
    Write(folder + "profile.profile", ProfileFile(base, value));
    // The marker is 17 bytes: the counter in eight, low byte first, then the length 5 in four,
    // then "clean".
    Write(folder + "clean", Marker(counter));
  }
};

// A loaded profile of the same name matters only when the second argument asks for that check,
// hence the two "Taken" rows with different answers. The last row breaks two rules at once and
// fixes their order: length is judged before characters.
TEST_F(SaveProfilesTest, NameCheckFollowsTheProfileScreensRules) {
  AddProfile("Taken");
  struct Case {
    std::string name;
    bool checkLoaded;
    int code;
  } cases[] = {
      {"", false, SaveManager2::NAME_EMPTY},
      {"_Global", false, SaveManager2::NAME_RESERVED},
      {"Alice", false, SaveManager2::NAME_OK},
      {"Jo O'Neil-2_b", false, SaveManager2::NAME_OK},
      {"\xC5\x81ucja-12", false, SaveManager2::NAME_OK},  // Łucja-12
      {"\xC5\xBC\xC3\xB3\xC5\x82w", false, SaveManager2::NAME_OK},  // żółw
      {"Caf\xC3\xA9", false, SaveManager2::NAME_BAD_CHARACTERS},  // é is not among them
      {"bad!", false, SaveManager2::NAME_BAD_CHARACTERS},
      {"a.b", false, SaveManager2::NAME_BAD_CHARACTERS},
      {"Taken", false, SaveManager2::NAME_OK},
      {"Taken", true, SaveManager2::NAME_TAKEN},
      {std::string(SaveManager2::kMaxNameBytes, 'a'), false, SaveManager2::NAME_OK},
      {std::string(SaveManager2::kMaxNameBytes + 1, 'a'), false, SaveManager2::NAME_TOO_LONG},
      {std::string(SaveManager2::kMaxNameBytes + 1, '!'), false, SaveManager2::NAME_TOO_LONG},
  };
  for (const Case& c : cases) EXPECT_EQ(manager->CheckProfileName(c.name, c.checkLoaded), c.code) << c.name;
}

// Inserting is more lenient than the name check: "Café" gets NAME_BAD_CHARACTERS there and is
// accepted here. What must hold here is that the name is free, not reserved and cannot lead out of
// its own folder, with either kind of slash.
TEST_F(SaveProfilesTest, InsertRefusesReservedTakenAndPathBreakingNames) {
  AddProfile("Alice");
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"\xC5\x81ukasz", true},  // Łukasz
      {"Caf\xC3\xA9", true},    // outside the set, but one plain folder name
      {"_Global", false},
      {"Alice", false},
      {"", false},
      {"..", false},
      {"..\\..\\escape", false},
      {"a/b", false},
  };
  for (const Case& c : cases) {
    Vyr::StrongRef<TestProfile> profile(new TestProfile(c.name));
    // An insert answers with the group the object went into, or with VYR_GROUP_NONE when it was
    // refused.
    Vyr::VyrGroup expected = c.accepted ? Vyr::VyrGroup{SaveManager2::PROFILES} : Vyr::VyrGroup{Vyr::VYR_GROUP_NONE};
    EXPECT_EQ(manager->InsertObject(profile.Get(), SaveManager2::PROFILES), expected) << c.name;
  }
  EXPECT_TRUE(log->Contains("SaveManager2:InsertObject invalid profile name _Global."));
}

TEST_F(SaveProfilesTest, AProfileWithPolishLettersIsSavedLoadedAndRenamed) {
  const std::string name = "\xC5\x81ucja";      // Łucja
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // "a" of "aneta" would be read as part of \xBB.
  const std::string renamed = "\xC5\xBB" "aneta";  // Żaneta
  manager->SetCurProfile(AddProfile(name, 3));
  SaveBlock();
  Restart();
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->GetName(), name);
  // With one argument the current profile is renamed. No block is saved between this and the
  // restart, so the new name has to come from what the rename itself left on disk.
  EXPECT_TRUE(manager->RenameProfile(renamed.c_str()));
  Restart();
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->GetName(), renamed);
  EXPECT_EQ(Current()->value, 3u);
}

// The limit is 243 bytes: 121 letters of two bytes and one more. The longest suffix put on such a
// name, ".setting.tmp", adds 12 and gives 255, the usual limit for one file name on Linux. Raising
// kMaxNameBytes by even one would make the temporary file of a setting impossible to create there.
TEST_F(SaveProfilesTest, NamesAreBoundedInBytesSoEveryNameMadeFromThemFits) {
  std::string longest;  // 121 two-byte letters and one more byte
  for (int i = 0; i < 121; ++i) longest += "\xC5\x81";  // Ł
  longest += "a";
  ASSERT_EQ(longest.size(), SaveManager2::kMaxNameBytes);
  // Swapping the last one-byte letter for a two-byte one keeps the count at 122 letters but makes
  // 244 bytes, so a check that counted letters would let it through.
  const std::string tooLong = longest.substr(0, longest.size() - 1) + "\xC5\x81";
  const std::string renamed = longest.substr(0, longest.size() - 1) + "b";
  const std::string settingName(SaveManager2::kMaxNameBytes, 's');

  EXPECT_EQ(manager->CheckProfileName(tooLong, false), SaveManager2::NAME_TOO_LONG);
  // Both groups turn their members' names into file or folder names, so both must apply the limit.
  for (Vyr::VyrGroup group : {SaveManager2::PROFILES, SaveManager2::SETTINGS}) {
    Vyr::StrongRef<TestProfile> refused(new TestProfile(tooLong));
    EXPECT_EQ(manager->InsertObject(refused.Get(), group), Vyr::VYR_GROUP_NONE) << group;
  }
  // An observer's name never names a file.
  Vyr::StrongRef<EventRecorder> observer(new EventRecorder(tooLong));
  EXPECT_EQ(manager->InsertObject(observer.Get(), SaveManager2::OBSERVERS), SaveManager2::OBSERVERS);

  manager->SetCurProfile(AddProfile(longest, 9));
  auto* setting = new TestSetting(settingName);
  setting->value = 4;
  ASSERT_EQ(manager->InsertObject(setting, SaveManager2::SETTINGS), SaveManager2::SETTINGS);
  // Two blocks fill both slots: the first goes to slot 1 with counter 1, the second to slot 0 with
  // counter 2, as the markers below show.
  SaveBlock();
  SaveBlock();
  EXPECT_EQ(Read(longest + "0/clean"), Marker(2));
  EXPECT_EQ(Read(longest + "1/clean"), Marker(1));
  EXPECT_TRUE(Exists("_Global0/" + settingName + ".setting"));  // written as name + ".setting.tmp" first
  // Slot 1 is put into quarantine here and must still be in its place afterwards, because the
  // rename below is expected to produce a folder for "0", "1" and ".corrupted" alike.
  manager->HandleCorruptedProfile(longest, true, 1);
  EXPECT_TRUE(Exists(longest + ".corrupted/" + Stamp() + "_1/clean"));

  EXPECT_FALSE(manager->RenameProfile(tooLong.c_str()));
  EXPECT_TRUE(manager->RenameProfile(renamed.c_str()));
  for (const char* suffix : {"0", "1", ".corrupted"}) {
    EXPECT_TRUE(Exists(renamed + suffix)) << suffix;
    EXPECT_FALSE(Exists(longest + suffix)) << suffix;
  }

  // A slot folder whose name is longer than a profile's may be still goes into quarantine, under as
  // much of its name as fits.
  Write(tooLong + "1/clean", Marker(1));
  // The restart has to read everything back from disk, and the over-long folder must neither
  // become a profile nor disturb the loading of the good one.
  Restart();
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->GetName(), renamed);
  EXPECT_EQ(Current()->value, 9u);
  auto* loaded = Vyr::Cast<TestSetting>(manager->FindObject(settingName.c_str(), nullptr, SaveManager2::SETTINGS));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->value, 4u);
  EXPECT_FALSE(Exists(tooLong + "1"));
  // The over-long name is 122 two-byte letters, 244 bytes. Cutting at 243 would split the last
  // letter in half, so the quarantine name keeps 121 whole letters, 242 bytes.
  EXPECT_TRUE(Exists(longest.substr(0, longest.size() - 1) + ".corrupted/" + Stamp() + "_1/clean"));
}

TEST_F(SaveProfilesTest, AReadOnlySaveLoadsWhereItIsAndIsNotQuarantined) {
  // A save restored from a backup with every file read-only: nothing in it is damaged.
  if (!UseAFolderAnOrdinaryUserReaches()) GTEST_SKIP() << "no scratch folder an ordinary user can reach";
  manager->SetCurProfile(AddProfile("Alice", 7));
  auto* setting = new TestSetting("Volume");
  setting->value = 3;
  ASSERT_EQ(manager->InsertObject(setting, SaveManager2::SETTINGS), SaveManager2::SETTINGS);
  manager->BeginSave();
  manager->Save(14);
  manager->SaveProfileFile("achievements.dat", "a1", 2);
  manager->EndSave();
  manager->WaitForSaveThread();
  // Kept for comparison after the restart: an unreadable general.dat would show as a different id.
  uint32_t installation = manager->GetInstallationId();
  StopManager();
  // Only files lose their write permission. In an ordinary user's run the folders can still be
  // moved, so a loader that mistook "cannot open for writing" for damage would really move them
  // into quarantine and fail the checks at the end.
  for (const auto& entry : fs::recursive_directory_iterator(Saves()))
    if (entry.is_regular_file())
      fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  // Begins only after the files are written and their permissions changed, since a superuser's run
  // creates them under its own id. It stays in force until the test ends, so the whole load is
  // checked as an ordinary user's.
  AsOrdinaryUser user;
  if (!user.Ordinary()) GTEST_SKIP() << "file access cannot be checked as an ordinary user's here";
  StartManager(true);
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->value, 7u);
  EXPECT_EQ(manager->GetActiveProfileSlot(), 1);
  EXPECT_EQ(manager->GetInstallationId(), installation);
  auto* loaded = Vyr::Cast<TestSetting>(manager->FindObject("Volume", nullptr, SaveManager2::SETTINGS));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->value, 3u);
  Vyr::VectorFile* achievements = manager->LoadProfileFile("achievements.dat");
  ASSERT_TRUE(achievements);
  EXPECT_EQ(std::string(achievements->Bytes().begin(), achievements->Bytes().end()), "a1");
  // The caller owns the reference that LoadProfileFile gives out and has to release it.
  achievements->Release();
  EXPECT_TRUE(manager->GetCorruptedSlots().empty());
  EXPECT_FALSE(log->Contains("is corrupted."));
  EXPECT_TRUE(Exists("Alice1/clean"));
  EXPECT_TRUE(Exists("_Global1/clean"));
  // Stops the manager while the thread still acts as the ordinary user; the stop in TearDown then
  // finds no manager and returns at once.
  StopManager();
}

TEST_F(SaveProfilesTest, ADamagedProfileFileIsKeptAsideWholeAndLeavesTheProfile) {
  manager->SetCurProfile(AddProfile("Alice", 7));
  // Each call is a whole block holding nothing but the profile file, waited for so that the next
  // step sees it committed.
  auto write = [&](const std::string& bytes) {
    manager->BeginSave();
    manager->SaveProfileFile("slot_3\\a.dat", bytes.data(), static_cast<uint32_t>(bytes.size()));
    manager->EndSave();
    manager->WaitForSaveThread();
  };
  // Gives the file's content as the profile sees it, or "none" when the profile has no such file,
  // so presence and content are compared in one step.
  auto held = [&] {
    Vyr::VectorFile* file = manager->LoadProfileFile("slot_3\\a.dat");
    std::string bytes = file ? std::string(file->Bytes().begin(), file->Bytes().end()) : "none";
    if (file) file->Release();
    return bytes;
  };
  // The copy lies flat in the quarantine folder: the backslash of "slot_3\a.dat" becomes an
  // underscore, behind the time stamp.
  const std::string aside = "Alice.corrupted/" + Stamp() + "_slot_3_a.dat";
  write("first");
  EXPECT_TRUE(manager->SetAsideProfileFile("slot_3\\a.dat"));
  EXPECT_EQ(held(), "none") << "gone from the profile once the block committed";
  EXPECT_EQ(Read(aside), "first");
  EXPECT_TRUE(log->Contains("Profile file slot_3\\a.dat is damaged, kept aside as"));
  EXPECT_FALSE(manager->SetAsideProfileFile("slot_3\\a.dat")) << "nothing left to keep";

  // A second file of the same name within the same second does not replace the first copy.
  write("second");
  EXPECT_TRUE(manager->SetAsideProfileFile("slot_3\\a.dat"));
  manager->WaitForSaveThread();
  EXPECT_EQ(Read(aside), "first");
  EXPECT_EQ(Read(aside + "_2"), "second");

  // While saving is switched off the copy is made and the file stays where it is.
  write("third");
  // With saving off no block can take the file out of the profile, yet the copy is still owed; it
  // gets "_3" because the first two names are in use.
  manager->SetSavingEnabled(false);
  EXPECT_TRUE(manager->SetAsideProfileFile("slot_3\\a.dat"));
  manager->WaitForSaveThread();
  EXPECT_EQ(held(), "third");
  EXPECT_EQ(Read(aside + "_3"), "third");
  manager->SetSavingEnabled(true);

  // A path that climbs out of the profile's folder is refused, and so is a file that does not
  // exist.
  EXPECT_FALSE(manager->SetAsideProfileFile("..\\general.dat"));
  EXPECT_FALSE(manager->SetAsideProfileFile("slot_3\\missing.dat"));
}

TEST_F(SaveProfilesTest, EmptyFolderLoadsNothingAndStillReportsLoaded) {
  manager->LoadInternal(13);
  EXPECT_EQ(manager->GetCurProfile(), nullptr);
  EXPECT_TRUE(log->Contains("SaveManager2:LoadInternal - can't open general.dat"));
  // Events wait in the manager until Update hands them to the observers, so the recorder is read
  // only after it.
  manager->Update(0);
  EXPECT_EQ(recorder->Kinds(), std::vector<const void*>{&Vyr::SaveEventLoaded});
}

// No general.dat is written, so the loader chooses the current profile by itself. Alice's counters
// 5 and 6 make slot 1 active, and its value 60 proves that the content came from there; Even has 6
// in both slots and settles the tie.
TEST_F(SaveProfilesTest, TheCleanSlotWithTheHigherCounterIsActive) {
  WriteSlot("Alice", 0, 5, 50);
  WriteSlot("Alice", 1, 6, 60);
  WriteSlot("Even", 0, 6, 1);
  WriteSlot("Even", 1, 6, 2);
  Restart();
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->GetName(), "Alice");
  EXPECT_EQ(Current()->value, 60u);
  EXPECT_EQ(manager->GetActiveProfileSlot(), 1);
  EXPECT_EQ(manager->GetProfileSaveCounter(), 6u);
  // Equal counters: slot 0.
  manager->SetCurProfile(manager->FindObject("Even", nullptr, SaveManager2::PROFILES));
  EXPECT_EQ(manager->GetActiveProfileSlot(), 0);
  EXPECT_EQ(manager->GetProfileSaveCounter(), 6u);
}

// Slot 1 claims counter 9 where it has a marker, well above the 4 of slot 0, so a loader that
// looked at the counter alone would choose it. The cut marker keeps 14 of 17 bytes: the counter,
// the length 5 and just "cl" of the text.
TEST_F(SaveProfilesTest, UncleanSlotsAreQuarantinedAndTheOtherSlotLoads) {
  struct Case {
    const char* label;
    std::string marker;  // empty: no marker at all
  } cases[] = {{"missing marker", ""}, {"temp marker", Marker(9, "temp")}, {"cut marker", Marker(9).substr(0, 14)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The manager must be stopped before its folder is wiped. The folder itself goes too, and
    // writing the next case's files creates it again.
    StopManager();
    fs::remove_all(Saves());
    WriteSlot("Alice", 0, 4, 40);
    Write("Alice1/profile.profile", ProfileFile("Alice", 41));
    if (!c.marker.empty()) Write("Alice1/clean", c.marker);
    StartManager(true);
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->value, 40u);
    EXPECT_EQ(manager->GetActiveProfileSlot(), 0);
    EXPECT_FALSE(Exists("Alice1"));
    EXPECT_TRUE(Exists("Alice.corrupted/" + Stamp() + "_1/profile.profile"));
    // An entry is the base name with a flag for the slot, true standing for slot 1.
    EXPECT_EQ(manager->GetCorruptedSlots().count({"Alice", true}), 1u);
    EXPECT_TRUE(log->Contains("Alice is corrupted."));
  }
}

TEST_F(SaveProfilesTest, ScanQuarantinesTheFolderItFoundAndIgnoresFoldersWithoutDigit) {
  WriteSlot("Backup", 0, 1, 10);
  WriteSlot("Backup", 1, 2, 20);
  Write("Backup2/notes.txt", "not a save");  // counts as slot 1, but is not clean
  Write("7/x", "x");                          // empty base name
  Write("Notes/x", "x");                      // no slot digit
  WriteSlot("_Global", 0, 3, 0);
  fs::remove(Saves() / "_Global0/profile.profile");  // the global area needs only its marker
  Restart();
  // "Backup2" is filed under slot 1, but the folder moved must be the one that was scanned.
  // Putting its name together again from base and slot would give "Backup1" and carry off the good
  // save.
  EXPECT_TRUE(Exists("Backup.corrupted/" + Stamp() + "_1/notes.txt"));
  EXPECT_TRUE(Exists("Backup1/clean"));  // the good slot stays where it is
  // "7" is a slot digit with nothing before it, so its quarantine folder is the bare suffix.
  EXPECT_TRUE(Exists(".corrupted/" + Stamp() + "_1/x"));
  EXPECT_TRUE(Exists("Notes/x"));
  EXPECT_TRUE(Exists("_Global0/clean"));
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->value, 20u);
  EXPECT_EQ(manager->GetGlobalSaveCounter(), 3u);
}

// The fixture's clock stands still, so both copies get the same stamp and the second can be told
// apart only by its added "_2".
TEST_F(SaveProfilesTest, TwoQuarantinesInOneSecondKeepBothCopies) {
  Write("Alice1/a", "first");
  manager->HandleCorruptedProfile("Alice", true, 0);
  Write("Alice1/a", "second");
  manager->HandleCorruptedProfile("Alice", true, 0);
  EXPECT_EQ(Read("Alice.corrupted/" + Stamp() + "_1/a"), "first");
  EXPECT_EQ(Read("Alice.corrupted/" + Stamp() + "_1_2/a"), "second");
}

// Slot 1 has a clean marker with the higher counter and wins the scan in each case. Its fault
// shows only when the profile file is read, and at that point loading has to step back to slot 0
// and quarantine slot 1.
TEST_F(SaveProfilesTest, AProfileFileThatFailsItsCheckSendsLoadingToTheOtherSlot) {
  struct Case {
    const char* label;
    std::string file;
  } cases[] = {
      {"changed byte", [] {
         std::string f = ProfileFile("Alice", 61);
         // The trailer was computed before this bit is flipped, and the length stays as it was.
         f[10] ^= 0x20;
         return f;
       }()},
      {"no trailer", ProfileFile("Alice", 61, false)},
      {"cut short", ProfileFile("Alice", 61).substr(0, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StopManager();
    fs::remove_all(Saves());
    WriteSlot("Alice", 0, 5, 50);
    Write("Alice1/profile.profile", c.file);
    Write("Alice1/clean", Marker(6));
    StartManager(true);
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->value, 50u);
    EXPECT_EQ(manager->GetActiveProfileSlot(), 0);
    EXPECT_EQ(manager->GetProfileSaveCounter(), 6u);  // the counter the scan found
    EXPECT_FALSE(Exists("Alice1"));
  }
}

TEST_F(SaveProfilesTest, GeneralDatChoosesTheCurrentProfileWhenItExists) {
  WriteSlot("Alice", 0, 1, 1);
  WriteSlot("Carl", 0, 1, 3);
  // The layout is the name's length in four bytes, the name, then the installation id in four
  // bytes, both numbers low byte first: 78 56 34 12 reads as 0x12345678. The explicit count of 4
  // is needed because the literals contain zero bytes, at which a plain conversion to a string
  // would stop.
  std::string general = std::string("\x04\x00\x00\x00", 4) + "Carl" + std::string("\x78\x56\x34\x12", 4);
  Write("general.dat", general);
  Restart();
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->GetName(), "Carl");
  EXPECT_EQ(manager->GetInstallationId(), 0x12345678u);
  EXPECT_NE(manager->FindObject("Alice", nullptr, SaveManager2::PROFILES), nullptr);

  // Bob has no folder, so the choice falls back to Alice. That also shows that Carl was current
  // above because of general.dat and not by default.
  Write("general.dat", std::string("\x03\x00\x00\x00", 4) + "Bob" + std::string("\x78\x56\x34\x12", 4));
  StopManager();
  StartManager(true);
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->GetName(), "Alice");
  EXPECT_TRUE(log->Contains("profile specified in general.dat does not exist"));
}

TEST_F(SaveProfilesTest, SetCurProfilePostsBothEventsOnlyForMembers) {
  TestProfile* alice = AddProfile("Alice");
  // Has the same name as the member but is another object: membership goes by identity, and
  // selecting a stranger must neither change anything nor post an event.
  Vyr::StrongRef<TestProfile> stranger(new TestProfile("Alice"));
  manager->SetCurProfile(stranger.Get());
  manager->Update(0);
  EXPECT_TRUE(recorder->entries.empty());
  manager->SetCurProfile(alice);
  manager->SetCurProfile(nullptr);
  manager->Update(0);
  // Selecting nothing counts as a change like any other, so each of the two calls posts its own
  // pair, "changing" before "changed".
  std::vector<const void*> expected = {&Vyr::SaveEventProfileChanging, &Vyr::SaveEventProfileChanged,
                                       &Vyr::SaveEventProfileChanging, &Vyr::SaveEventProfileChanged};
  EXPECT_EQ(recorder->Kinds(), expected);
  EXPECT_EQ(manager->GetCurProfile(), nullptr);
}

TEST_F(SaveProfilesTest, RemovingTheCurrentProfileDeletesItsFoldersAndSelectsAnother) {
  TestProfile* alice = AddProfile("Alice");
  AddProfile("Bob");
  manager->SetCurProfile(alice);
  SaveBlock();
  SaveBlock();
  // Gives Alice a quarantine folder, which must go with her slots, while Bob's folder shows that
  // the deletion stays within one profile.
  Write("Alice.corrupted/x/y", "y");
  Write("Bob0/keep", "k");
  recorder->entries.clear();
  // The test holds no reference of its own to Alice, so the pointer must not be used after this
  // call.
  EXPECT_EQ(manager->RemoveObject(alice, SaveManager2::PROFILES), 1);
  EXPECT_FALSE(Exists("Alice0"));
  EXPECT_FALSE(Exists("Alice1"));
  EXPECT_FALSE(Exists("Alice.corrupted"));
  EXPECT_TRUE(Exists("Bob0/keep"));
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->GetName(), "Bob");
  manager->Update(0);
  // One pair only: the selection passes straight from Alice to Bob, without a stage in between
  // where observers are told of no profile.
  std::vector<const void*> expected = {&Vyr::SaveEventProfileChanging, &Vyr::SaveEventProfileChanged};
  EXPECT_EQ(recorder->Kinds(), expected);
}

TEST_F(SaveProfilesTest, RenameMovesEveryFolderOfTheProfile) {
  manager->SetCurProfile(AddProfile("Alice", 5));
  SaveBlock();
  SaveBlock();
  Write("Alice.corrupted/old/x", "x");
  // The new name comes first and the profile to rename second.
  EXPECT_TRUE(manager->RenameProfile("Bob", "Alice"));
  EXPECT_EQ(Current()->GetName(), "Bob");
  for (const char* folder : {"Bob0/clean", "Bob1/clean", "Bob.corrupted/old/x"}) EXPECT_TRUE(Exists(folder)) << folder;
  for (const char* folder : {"Alice0", "Alice1", "Alice.corrupted"}) EXPECT_FALSE(Exists(folder)) << folder;
  SaveBlock();  // the next block writes under the new name
  // The counter runs on across the rename: the blocks so far stored 1 in slot 1 and 2 in slot 0,
  // so this one stores 3 in slot 1.
  EXPECT_EQ(Read("Bob1/clean"), Marker(3));
}

TEST_F(SaveProfilesTest, RenameIsRefusedWithoutTouchingAnything) {
  manager->SetCurProfile(AddProfile("Alice"));
  SaveBlock();
  // Bob exists only as a folder on disk, not as a loaded profile; moving Alice's slots there would
  // mix two saves, so leftover files alone must stop the rename.
  Write("Bob0/x", "x");
  EXPECT_FALSE(manager->RenameProfile("Bob"));
  EXPECT_TRUE(log->Contains("There already are files for profile Bob."));
  EXPECT_FALSE(manager->RenameProfile("_Global"));
  EXPECT_FALSE(manager->RenameProfile("Carl", "_Global"));
  EXPECT_FALSE(manager->RenameProfile("..\\outside"));
  EXPECT_FALSE(manager->RenameProfile("Carl", "Nobody"));
  EXPECT_TRUE(log->Contains("Could not rename profile Nobody (Does not exist!)"));
  EXPECT_EQ(Current()->GetName(), "Alice");
  EXPECT_TRUE(Exists("Alice1/clean"));
  // Slot 1 of "..\outside" would have landed here, beside the save folder.
  EXPECT_FALSE(fs::exists(Saves().parent_path() / "outside1"));
}

TEST_F(SaveProfilesTest, ARenameThatFailsHalfWayPutsEverythingBack) {
  if (geteuid() != 0) GTEST_SKIP() << "handing folders to another user needs a superuser's run";
  if (!UseAFolderAnOrdinaryUserReaches()) GTEST_SKIP() << "no scratch folder an ordinary user can reach";
  manager->SetCurProfile(AddProfile("Alice", 5));
  SaveBlock();
  SaveBlock();
  Write("Alice.corrupted/old/x", "x");
  // In a folder with the sticky bit only a folder's owner renames it: the slot folders are handed to
  // the ordinary user and the quarantine folder is not, so the third move fails after two went through.
  for (const char* folder : {"Alice0", "Alice1"})
    ASSERT_EQ(chown((Saves() / folder).c_str(), AsOrdinaryUser::kUser, -1), 0) << folder;
  // Everyone may write to the folder, so the ordinary user's moves can succeed at all; the sticky
  // bit then limits them to the folders that user owns.
  fs::permissions(Saves(), fs::perms::all | fs::perms::sticky_bit);
  {
    // The inner scope ends the switch right after the rename, so the moves and their undoing run
    // as the ordinary user and the later checks and restart do not.
    AsOrdinaryUser user;
    if (!user.Switched()) GTEST_SKIP() << "file access cannot be checked as an ordinary user's here";
    EXPECT_FALSE(manager->RenameProfile("Bob"));
  }
  EXPECT_TRUE(log->Contains("SaveManager2:RenameProfile moving"));
  EXPECT_EQ(Current()->GetName(), "Alice");
  for (const char* path : {"Alice0/clean", "Alice1/clean", "Alice.corrupted/old/x"}) EXPECT_TRUE(Exists(path)) << path;
  for (const char* path : {"Bob0", "Bob1", "Bob.corrupted"}) EXPECT_FALSE(Exists(path)) << path;
  // The checks above could pass on names alone; loading again shows that the folders put back
  // still hold a usable save.
  Restart();
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->GetName(), "Alice");
  EXPECT_EQ(Current()->value, 5u);
}

}  // namespace
}  // namespace SaveTest
