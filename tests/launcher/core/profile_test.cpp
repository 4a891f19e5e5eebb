/*
 * Checks the OrvProfile record byte by byte and then the life of profiles inside the save manager.
 * ByteSerializator stands in for the real serializer, so Record and Load can compare exact bytes
 * and feed in records of older versions. Another group covers registered properties, the test
 * marker and name rules without a save manager. The ProfileTest cases create, save, reload and
 * duplicate real files; saving runs on a thread, so they wait for it before checking results.
 */
#include "launcher/core/profile.h"

#include "engine/core/property.h"
#include "engine/storage/basic_serializator.h"
#include "tests/launcher/core/save_fixture.h"

namespace LauncherTest {
namespace {

// Writes a record's fields into bytes, or reads them back, in the field encodings of object trees.
class ByteSerializator : public Vyr::ObjectSerializator {
 public:
  // By default the object collects written bytes. With `loading` set it reads from `input`, so one
  // Serialize call in the profile serves both directions.
  explicit ByteSerializator(std::string input = std::string(), bool loading = false)
      : bytes(std::move(input)), loading_(loading) {}
  bool AddChild(Vyr::Object*, Vyr::VyrGroup) override { return false; }
  void DetachChildList() override {}
  bool IsLoading() override { return loading_; }
  uint8_t GetVersion() override { return 1; }
  Vyr::File* GetFile() override { return nullptr; }
  bool SerializeBytes(void* buffer, uint32_t count) override {
    auto* p = static_cast<char*>(buffer);
    if (!loading_) {
      bytes.append(p, count);
      return true;
    }
    // Reading past the end gives zeros and still succeeds, and `position` stops at the end of the
    // data.
    for (uint32_t i = 0; i < count; ++i) p[i] = position < bytes.size() ? bytes[position++] : 0;
    return true;
  }
  bool SerializeBools(bool* values, uint32_t n) override {
    for (uint32_t i = 0; i < n; ++i) {
      // One path serves both directions: when saving, the byte is written and the value stays as
      // it was; when loading, SerializeBytes overwrites the byte and any nonzero value becomes
      // true.
      uint8_t b = values[i] ? 1 : 0;
      SerializeBytes(&b, 1);
      values[i] = b != 0;
    }
    return true;
  }
  bool Serialize16(uint16_t*, uint32_t) override { return false; }
  bool Serialize32(uint32_t* values, uint32_t n) override {
    for (uint32_t i = 0; i < n; ++i) {
      // The bytes are split and joined by shifting, lowest first, so the expected records do not
      // depend on the machine's byte order.
      uint8_t b[4] = {uint8_t(values[i]), uint8_t(values[i] >> 8), uint8_t(values[i] >> 16), uint8_t(values[i] >> 24)};
      SerializeBytes(b, 4);
      values[i] = b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24);
    }
    return true;
  }
  bool Serialize64(uint64_t*, uint32_t) override { return false; }
  bool SerializeString(std::string& value) override {
    uint32_t length = static_cast<uint32_t>(value.size());
    size_t before = position;
    Serialize32(&length, 1);
    if (!loading_) {
      bytes += value;
      return true;
    }
    // A length beyond the remaining bytes moves `position` back to before the length, so the next
    // field starts with those four bytes. The subtraction cannot wrap, because `position` never
    // passes the end.
    if (length > bytes.size() - position) {
      position = before;
      value.clear();
      return false;
    }
    value = bytes.substr(position, length);
    position += length;
    return true;
  }
  bool WriteObjectRef(Vyr::Object*) override { return false; }
  bool ReadObjectRef(Vyr::Object**) override { return false; }

  std::string bytes;
  size_t position = 0;

 private:
  bool loading_;
};

// Saving also raises the profile's version to the current one, so calling this changes the profile
// as well as reading it.
std::string Record(OrvProfile& profile) {
  Vyr::StrongRef<ByteSerializator> s(new ByteSerializator());
  EXPECT_TRUE(profile.Serialize(s.Get()));
  return s->bytes;
}

void Load(OrvProfile& profile, const std::string& bytes) {
  Vyr::StrongRef<ByteSerializator> s(new ByteSerializator(bytes, true));
  EXPECT_TRUE(profile.Serialize(s.Get()));
  // Every byte has to be consumed, which catches a field that an older version holds but the
  // reader skips.
  EXPECT_EQ(s->position, bytes.size());
}

using std::string_literals::operator""s;

TEST(ProfileRecordTest, AFreshProfileWritesTheVersionSevenRecord) {
  Vyr::StrongRef<OrvProfile> profile(new OrvProfile("Ann"));
  // The layout is version, six flags, last played game, e-mail, three flags, avatar id and two
  // flags, 24 bytes in all. Both texts are empty here and take only their 4-byte length. The s
  // suffix keeps the zero bytes, where a plain C string would end at the first one.
  EXPECT_EQ(Record(*profile), "\x07\x00\x00\x00\x00\x01\x01"
                              "\x00\x00\x00\x00"
                              "\x00\x00\x00\x00"
                              "\x01\x00\x01"
                              "\x01\x00\x00\x00"
                              "\x00\x00"s);
  profile->SetLastPlayedGame("dsk");
  // A negative id checks the sign: -2 is stored as FE FF FF FF.
  profile->SetAvatarId(-2);
  profile->SetBeta(true);
  EXPECT_EQ(Record(*profile), "\x07\x01\x00\x00\x00\x01\x01"
                              "\x03\x00\x00\x00" "dsk"
                              "\x00\x00\x00\x00"
                              "\x01\x00\x01"
                              "\xFE\xFF\xFF\xFF"
                              "\x00\x00"s);
}

TEST(ProfileRecordTest, OlderRecordsKeepTheDefaultsOfFieldsTheyLack) {
  Vyr::StrongRef<OrvProfile> v3(new OrvProfile("Ann"));
  // A version 3 record ends after the survey and highlight flags. The newsletter flag, the avatar
  // id and the two reserved flags are not in it, so they keep their defaults true, 1 and false.
  Load(*v3, "\x03\x01\x01\x01\x00\x00\x00"
            "\x03\x00\x00\x00" "emw"
            "\x01\x00\x00\x00r"
            "\x00\x01"s);
  // Loading keeps the version found in the record; only the next save changes it to 7.
  EXPECT_EQ(v3->GetVersion(), 3);
  EXPECT_TRUE(v3->GetBeta());
  EXPECT_TRUE(v3->GetGamePlayedEmw());
  EXPECT_TRUE(v3->GetGamePlayedThird());
  EXPECT_FALSE(v3->GetShowAvatarUnlockedWindow());
  EXPECT_EQ(v3->GetLastPlayedGame(), "emw");
  EXPECT_EQ(v3->GetEmail(), "r");
  EXPECT_FALSE(v3->GetShowSurvey());
  EXPECT_TRUE(v3->GetHighlightShown());
  EXPECT_TRUE(v3->GetShowNewsletter());
  EXPECT_EQ(v3->GetAvatarId(), 1);
  EXPECT_FALSE(v3->GetReservedFlag6());
  EXPECT_FALSE(v3->GetReservedFlag7());
  // The next save writes version 7 with every field.
  std::string saved = Record(*v3);
  EXPECT_EQ(v3->GetVersion(), 7);
  // The two texts take 4 + 3 bytes for "emw" and 4 + 1 for "r", which makes 28 in total.
  EXPECT_EQ(saved.size(), 1 + 6 + 7 + 5 + 3 + 4 + 2u);

  // Version 1 holds the survey flag right after the last played game.
  Vyr::StrongRef<OrvProfile> v1(new OrvProfile("Bob"));
  // These 12 bytes are the version, six flags, an empty text and the survey flag. Load consumes
  // them exactly, so no e-mail is read from version 1.
  Load(*v1, "\x01\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00"s);
  EXPECT_FALSE(v1->GetShowSurvey());
  EXPECT_EQ(v1->GetVersion(), 1);

  // A text longer than the bytes left reads as empty; the fields after it are read on.
  Vyr::StrongRef<OrvProfile> bad(new OrvProfile("Cid"));
  Vyr::StrongRef<ByteSerializator> s(new ByteSerializator("\x00\x00\x00\x00\x00\x00\x00\xFF\x00\x00\x00"s, true));
  // Load is not used here, because it demands success and full consumption, which a damaged record
  // does not promise. The length says 255 while no bytes follow it.
  bad->Serialize(s.Get());
  EXPECT_EQ(bad->GetLastPlayedGame(), "");
  EXPECT_EQ(bad->GetVersion(), 0);
  EXPECT_FALSE(bad->GetShowAvatarUnlockedWindow());
}

TEST(ProfileRecordTest, TheObjectTreeRoundTripKeepsEveryField) {
  Vyr::StrongRef<OrvProfile> profile(new OrvProfile("Ann"));
  profile->SetLastPlayedGame("dsk");
  profile->SetAvatarId(42);
  profile->SetShowNewsletter(false);
  profile->SetHighlightShown(true);
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  {
    // The block ends the writer's life before a reader is opened on the same file.
    Vyr::StrongRef<Vyr::BasicSerializator> writer(new Vyr::BasicSerializator(file.Get()));
    ASSERT_TRUE(writer->SaveHierarchy(profile.Get()));
  }
  // Writing leaves the file position behind the data, so reading has to go back to the start.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StrongRef<Vyr::BasicSerializator> reader(new Vyr::BasicSerializator(file.Get()));
  Vyr::Object* object = reader->LoadHierarchy();
  ASSERT_NE(object, nullptr);
  OrvProfile* copy = Vyr::Cast<OrvProfile>(object);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "Ann");
  EXPECT_EQ(copy->GetLastPlayedGame(), "dsk");
  EXPECT_EQ(copy->GetAvatarId(), 42);
  EXPECT_FALSE(copy->GetShowNewsletter());
  EXPECT_TRUE(copy->GetHighlightShown());
  EXPECT_EQ(copy->GetVersion(), 7);
  // The loaded object arrives as a raw pointer with a reference that the test has to give up
  // itself.
  object->Release();
}

TEST(ProfileRecordTest, TheTestMarkerComesFromTheNamePrefix) {
  Vyr::StrongRef<OrvProfile> test(new OrvProfile(std::string(OrvProfile::kTestCode) + " tester"));
  Vyr::StrongRef<OrvProfile> exact(new OrvProfile(OrvProfile::kTestCode));
  // The first four characters of the code are not enough; the name must begin with the whole code.
  Vyr::StrongRef<OrvProfile> shorter(new OrvProfile(std::string(OrvProfile::kTestCode, 4)));
  EXPECT_TRUE(test->GetTestProfile());
  EXPECT_TRUE(exact->GetTestProfile());
  EXPECT_FALSE(shorter->GetTestProfile());
  // The marker is set while the profile is constructed, and that does not count as a change to
  // save.
  EXPECT_FALSE(test->IsDirty());
}

TEST(ProfileRecordTest, PropertiesAreRegisteredInOrderAndMarkTheProfileDirty) {
  Vyr::Class* cls = Vyr::Class::FindClass("OrvProfile");
  ASSERT_NE(cls, nullptr);
  std::vector<std::string> names;
  // The list is compared as a whole, so a renamed, added or reordered property fails the test.
  for (Vyr::ValueProperty* p : cls->ValueProperties()) names.push_back(p->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"Game played: Emw", "Game played: Ash", "Test profile", "Beta",
                                             "ShowAvatarUnlockedWindow", "ShowAvatarAutoResearchedWindow",
                                             "LastPlayedGame"}));
  Vyr::StrongRef<Vyr::Object> object(cls->CreateObjInstance("Eve"));
  auto* profile = Vyr::Cast<OrvProfile>(object.Get());
  ASSERT_NE(profile, nullptr);
  EXPECT_FALSE(profile->GetBeta());
  Vyr::ValueProperty* played = cls->FindValueProperty("Game played: Emw");
  EXPECT_EQ(played->GetText(profile), "0");
  EXPECT_TRUE(played->SetText(profile, "1"));
  EXPECT_TRUE(profile->GetGamePlayedEmw());
  // A change made through a property has to mark the profile too, or Update would not save it.
  EXPECT_TRUE(profile->IsDirty());
  EXPECT_TRUE(cls->FindValueProperty("LastPlayedGame")->SetText(profile, "dsk"));
  EXPECT_EQ(profile->GetLastPlayedGame(), "dsk");
  Vyr::StrongRef<Vyr::Object> unnamed(static_cast<Vyr::Object*>(cls->CreateRefInstance()));
  EXPECT_EQ(unnamed->GetName(), "unnamed");
}

TEST(ProfileNameTest, NameRules) {
  struct Case {
    const char* name;
    bool acceptable;
  };
  // The first literal is split because a hex escape takes every hex digit after it, and the
  // letters a to d would become part of it. Polish letters pass but é does not, although ó and é
  // start with the same byte, so whole characters are checked.
  const Case cases[] = {
      {"\xC5\x81" "abcd-12", true},  // Ł, four letters, a hyphen and two digits
      {"Ann O'Neil_2", true},
      {"\xC5\xBC\xC3\xB3\xC5\x82w", true},  // żółw
      {"a!b", false},
      {"", false},
      {"_Global", false},
      {"caf\xC3\xA9", false},  // é
      {"a/b", false},
      {"..", false},
  };
  for (const Case& c : cases) EXPECT_EQ(OrvProfile::IsAcceptableName(c.name), c.acceptable) << c.name;
}

class ProfileTest : public SaveFixture {
 protected:
  void TearDown() override {
    // The switch is global. Resetting it here covers a test that stops early while saving is off.
    ProfileSavingEnabled = true;
    SaveFixture::TearDown();
  }
};

TEST_F(ProfileTest, CreatingAProfileFallsBackToPlayer) {
  for (const char* proposed : {"_Global", "", "caf\xC3\xA9"}) {
    SCOPED_TRACE(proposed);
    OrvProfile* profile = OrvProfile::CreateProfile(proposed);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetName(), "Player");
    EXPECT_EQ(OrvProfile::GetCurrent(), profile);
    EXPECT_FALSE(profile->GetBeta());
    // All three proposals end up as "Player", and the manager refuses a name it already holds, so
    // the profile has to go before the next round.
    manager->RemoveObject(profile, Vyr::SaveManager2::PROFILES);
  }
  OrvProfile* named = OrvProfile::CreateProfile("Zo\xC5\x9B" "ka");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->GetName(), "Zo\xC5\x9B" "ka");
  // The save manager refuses a second profile of a name it holds; nothing is left behind.
  EXPECT_EQ(OrvProfile::CreateProfile("Zo\xC5\x9B" "ka"), nullptr);
  std::vector<Vyr::Object*> profiles;
  manager->EnumObjects(Vyr::SaveManager2::PROFILES, profiles);
  EXPECT_EQ(profiles.size(), 1u);
  // The refused creation must not change which profile is current.
  EXPECT_EQ(OrvProfile::GetCurrent(), named);
}

TEST_F(ProfileTest, ChangesAreSavedByTheNextUpdateWhileSavingIsOn) {
  OrvProfile* profile = OrvProfile::CreateProfile("Ann");
  ASSERT_NE(profile, nullptr);
  ProfileSavingEnabled = false;
  profile->SetLastPlayedGame("dsk");
  profile->Update(0.1f);
  // A save would run on its own thread. Waiting first makes the zero counter mean that none was
  // started, not that one is still running.
  manager->WaitForSaveThread();
  EXPECT_TRUE(profile->IsDirty());
  EXPECT_EQ(manager->GetProfileSaveCounter(), 0u);

  ProfileSavingEnabled = true;
  manager->Update(0.1f);  // updates its profiles
  manager->WaitForSaveThread();
  EXPECT_FALSE(profile->IsDirty());

  // The restart loads everything again, so the name and the game checked below come from the disk.
  // A freshly loaded profile must not count as changed.
  Restart();
  OrvProfile* loaded = OrvProfile::GetCurrent();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetName(), "Ann");
  EXPECT_EQ(loaded->GetLastPlayedGame(), "dsk");
  EXPECT_FALSE(loaded->IsDirty());
}

TEST_F(ProfileTest, AProfileSaveThatFailsPartWayKeepsThePreviousProfile) {
  OrvProfile* profile = OrvProfile::CreateProfile("Ann");
  profile->SetAvatarId(5);
  // This first save succeeds and is the state that has to survive, with avatar 5 and no last
  // played game.
  profile->Update(0.1f);
  manager->WaitForSaveThread();
  profile->SetAvatarId(6);
  // The long text pushes the record past the 1000 bytes allowed below.
  profile->SetLastPlayedGame(std::string(4000, 'x'));
  {
    FileSizeLimit limit(1000);
    profile->Update(0.1f);
    // The wait belongs inside the block, since the thread has to write while the limit is still in
    // force.
    manager->WaitForSaveThread();
  }
  Restart();
  OrvProfile* loaded = OrvProfile::GetCurrent();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetAvatarId(), 5);
  EXPECT_EQ(loaded->GetLastPlayedGame(), "");
}

TEST_F(ProfileTest, DuplicatingCopiesTheRecordAndTheProfileFiles) {
  OrvProfile* profile = OrvProfile::CreateProfile("Ann");
  profile->SetAvatarId(9);
  // Files of a profile live in a folder named after it with ".files" added, and Duplicate copies
  // that folder, subfolders included, under the new name.
  WriteBytes("saves/Ann.files/notes/a.txt", "hello");
  Vyr::Object* copy = profile->Duplicate("Bea");
  ASSERT_NE(copy, nullptr);
  // Duplicate returns a raw pointer; holding it in a reference releases the copy at the end of the
  // test.
  Vyr::StrongRef<Vyr::Object> hold(copy);
  auto* duplicate = Vyr::Cast<OrvProfile>(copy);
  ASSERT_NE(duplicate, nullptr);
  EXPECT_EQ(duplicate->GetName(), "Bea");
  EXPECT_EQ(duplicate->GetAvatarId(), 9);
  EXPECT_EQ(duplicate->GetVersion(), 7);
  EXPECT_EQ(ReadBytes("saves/Bea.files/notes/a.txt"), "hello");

  log->Clear();
  Vyr::StrongRef<Vyr::Object> second(profile->Duplicate("Cid"));
  EXPECT_NE(second.Get(), nullptr);
  EXPECT_FALSE(log->Contains("Problem occured while attempting to copu profile files"));  // none: Ann.files exists
  // Without the source folder the copying of files fails and is logged once, but the profile
  // itself is still duplicated.
  std::filesystem::remove_all(Path("saves/Ann.files"));
  Vyr::StrongRef<Vyr::Object> third(profile->Duplicate("Dan"));
  EXPECT_NE(third.Get(), nullptr);
  EXPECT_EQ(log->Count("Problem occured while attempting to copu profile files:"), 1u);
  // A name that would leave the save folder copies nothing.
  Vyr::StrongRef<Vyr::Object> outside(profile->Duplicate("..\\..\\evil"));
  EXPECT_FALSE(Exists("evil.files"));
  EXPECT_FALSE(Exists("saves/../evil.files"));
}

}  // namespace
}  // namespace LauncherTest
