/*
 * Checks torment lookups and the binary records of torment and endless modifier instances. The
 * fixture fills both managers first, because a record stores only the name of its class and
 * reading has to find that class again. Text and Join build records byte by byte, while Read and
 * Write pass an object through a stream serializer on a memory file. The tests thus compare
 * hand-made bytes with what the classes read, and feed their own output back to them.
 */
#include <gtest/gtest.h>

#include "engine/storage/file.h"
#include "engine/storage/stream_serializator.h"
#include "game/torments/endless.h"
#include "game/torments/torments.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;
using Bytes = std::vector<uint8_t>;

// Builds a string as the records store it: a four-byte length, lowest byte first, then the
// characters. "fog" becomes 3, 0, 0, 0, 'f', 'o', 'g'.
Bytes Text(const std::string& text) {
  uint32_t n = uint32_t(text.size());
  Bytes out;
  out.reserve(4 + text.size());
  for (int k = 0; k < 4; ++k) out.push_back(uint8_t(n >> (8 * k)));
  for (char c : text) out.push_back(uint8_t(c));
  return out;
}
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Gives back the object's own verdict, so a test can expect a refusal; the object may be partly
// filled when this is false.
template <class T>
bool Read(T& object, const Bytes& bytes) {
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes() = bytes;
  Vyr::StreamSerializator in(file.Get(), true);
  return object.Serialize(&in);
}
// Writing is expected to work for every object, so a failure is reported here and not left to the
// caller.
template <class T>
Bytes Write(T& object) {
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::StreamSerializator out(file.Get(), false);
  EXPECT_TRUE(object.Serialize(&out));
  return file->Bytes();
}

class TormentTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    manager = new DskTormentManager("Torments");
    pain = new DskTormentClass("pain");
    pain->tormentPoints = 2;
    pain->hasParam = true;
    pain->paramDefault = 4;
    manager->InsertObject(pain, DskTormentManager::REGULAR, 1);
    auto* dread = new DskTormentClass("dread");
    dread->tormentPoints = 3;
    manager->InsertObject(dread, DskTormentManager::REGULAR, 1);
    // Shares its name with a regular torment on purpose, with other points, so that a lookup or
    // sum that takes the wrong list gives a different result.
    auto* special = new DskTormentClass("pain");
    special->tormentPoints = 9;
    manager->InsertObject(special, DskTormentManager::SPECIAL, 1);
    auto* only = new DskTormentClass("odd");
    manager->InsertObject(only, DskTormentManager::SPECIAL, 1);
    endless = new DskEndlessManager("Endless");
    fog = new DskEndlessModifierClass("fog");
    // The modifier refers to the same class object that the manager lists, which is why tests can
    // compare against pain by pointer.
    fog->InsertObject(pain, 0, 0);
    endless->InsertObject(fog, 0, 1);
  }
  StrongRef<DskTormentManager> manager;
  StrongRef<DskEndlessManager> endless;
  // Plain pointers to objects held by the managers above, valid while those exist.
  DskTormentClass* pain = nullptr;
  DskEndlessModifierClass* fog = nullptr;
};

// The name "pain" is in both lists and the regular one wins. With true as the second argument the
// special list is not searched, so "odd" is not found. The points are 2 + 3 = 5; the special
// torment's 9 are left out.
TEST_F(TormentTest, LookupsAndPointsCountRegularTormentsFirst) {
  EXPECT_EQ(manager->FindTormentClass("pain", false), pain);
  EXPECT_EQ(manager->FindTormentClass("odd", true), nullptr);
  EXPECT_NE(manager->FindTormentClass("odd", false), nullptr);
  EXPECT_EQ(manager->GetTotalTormentPoints(), 5);
}

TEST_F(TormentTest, InstanceRecordsByVersion) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool ok;
    int16_t id;
    int32_t param;
    size_t stateSize;
  };
  // A record is a version byte, the class name and a two-byte id. Version 2 adds a state count
  // with key and value strings, and version 3 adds a flag byte followed by the parameter if the
  // flag is 1. Without a stored parameter the class default of 4 applies, and with {1}, {9, 0, 0,
  // 0} it is 9. A count of 0xFFFFFFFF must be refused, not allocated.
  const std::vector<Case> cases = {
      {"version 1 takes the class default", Join({{1}, Text("pain"), {5, 0}}), true, 5, 4, 0},
      {"version 2 with state", Join({{2}, Text("pain"), {6, 0}, {1, 0, 0, 0}, Text("k"), Text("v")}), true, 6, 4, 1},
      {"version 3 with a value", Join({{3}, Text("pain"), {7, 0}, {0, 0, 0, 0}, {1}, {9, 0, 0, 0}}), true, 7, 9, 0},
      {"version 4 is refused", Join({{4}, Text("pain"), {7, 0}}), false, 0, 0, 0},
      {"a state count the bytes cannot hold", Join({{2}, Text("pain"), {6, 0}, {0xFF, 0xFF, 0xFF, 0xFF}}), false, 6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskTormentInstance> instance(new DskTormentInstance("Empty"));
    EXPECT_EQ(Read(*instance, c.bytes), c.ok);
    // The id, parameter and state columns matter only for accepted records.
    if (!c.ok) continue;
    EXPECT_EQ(instance->GetName(), "pain");
    EXPECT_EQ(instance->GetTormentClass(), pain);
    EXPECT_EQ(instance->GetId(), c.id);
    EXPECT_EQ(instance->GetEffectiveParam(), c.param);
    EXPECT_EQ(instance->state.size(), c.stateSize);
    // Whatever version was read, the instance is written in the current format, and the parameter
    // must come out the same.
    StrongRef<DskTormentInstance> again(new DskTormentInstance("Empty"));
    ASSERT_TRUE(Read(*again, Write(*instance)));
    EXPECT_EQ(again->GetEffectiveParam(), c.param);
  }
  StrongRef<DskTormentInstance> lost(new DskTormentInstance("Empty"));
  // An unknown class is not a read error: the record is consumed, the class stays null and the
  // loss is logged, so one removed torment does not stop the data after it from loading.
  EXPECT_TRUE(Read(*lost, Join({{3}, Text("gone"), {1, 0}, {0, 0, 0, 0}, {0}})));
  EXPECT_FALSE(lost->GetTormentClass());
  EXPECT_TRUE(log->Contains("DskTormentInstance::Serialize -> failed to load torment instance (gone)"));
}

TEST_F(TormentTest, EndlessModifierInstancesCarryTheirTormentAndSkipEntriesNone) {
  // The numbers are the first floor 7, the torment's id 3 and the duration 2. With no parameter
  // given, the torment falls back to its class default of 4.
  StrongRef<DskEndlessModifierInstance> drafted(new DskEndlessModifierInstance(fog, 7, 3, 2, std::nullopt));
  EXPECT_EQ(drafted->GetName(), "fog");
  ASSERT_TRUE(drafted->GetTormentInstance());
  EXPECT_EQ(drafted->GetTormentInstance()->GetId(), 3);
  EXPECT_EQ(drafted->GetTormentInstance()->GetEffectiveParam(), 4);
  StrongRef<DskEndlessModifierInstance> read(new DskEndlessModifierInstance("x"));
  ASSERT_TRUE(Read(*read, Write(*drafted)));
  EXPECT_EQ(read->GetName(), "fog");
  EXPECT_EQ(read->GetModifierClass(), fog);
  EXPECT_EQ(read->GetFloorBegin(), 7);
  EXPECT_EQ(read->GetDuration(), 2);
  EXPECT_FALSE(read->GetParameter());
  EXPECT_EQ(read->GetTormentInstance()->GetTormentClass(), pain);

  // A null class makes a skip entry, which has no torment instance.
  StrongRef<DskEndlessModifierInstance> skip(new DskEndlessModifierInstance(nullptr, 3, 0));
  Bytes skipBytes = Write(*skip);
  // Comparing the exact bytes fixes the layout itself; a round trip alone would also pass if
  // reader and writer changed together.
  EXPECT_EQ(skipBytes, Join({{1}, Text(""), {1, 0, 0}, {3, 0, 0, 0}, {0}, {0}}));
  StrongRef<DskEndlessModifierInstance> readSkip(new DskEndlessModifierInstance("x"));
  ASSERT_TRUE(Read(*readSkip, skipBytes));
  EXPECT_EQ(readSkip->GetName(), "Skip");
  EXPECT_TRUE(readSkip->IsSkip());
  EXPECT_FALSE(readSkip->GetTormentInstance());

  Bytes unknown = Write(*drafted);
  // Byte 0 is the version and bytes 1 to 4 are the name's length, so the name starts at 5. The
  // length stays 3, and everything behind the name is still read from the right place.
  unknown[5] = 'x';  // the class name "fog" becomes "xzg"
  unknown[6] = 'z';
  StrongRef<DskEndlessModifierInstance> orphan(new DskEndlessModifierInstance("x"));
  ASSERT_TRUE(Read(*orphan, unknown));
  EXPECT_TRUE(log->Contains("Failed to find endless modifier class"));
  // The same record with another version byte is refused, although an unknown class name was
  // accepted.
  unknown[0] = 2;
  EXPECT_FALSE(Read(*orphan, unknown));
}

}  // namespace
