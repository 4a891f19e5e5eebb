// Endless modifiers: when a drafted modifier's torment is active, which choices match, the pick-up
// hooks and the class record.
#include <gtest/gtest.h>

#include <climits>

#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_manager.h"
#include "game/rules/run/torment_modifier.h"
#include "tests/support/fresh_root.h"
#include "tests/support/object_records.h"

namespace {

using Vyr::StrongRef;
using Bytes = std::vector<uint8_t>;

// One list is shared by all modifier objects and lives for the whole process, so it carries
// entries from test to test unless cleared. Hooks append in call order, which lets a test compare
// order as well as content.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Implements the pick-up hook beside the modifier base, and writes one "torment/modifier/hero"
// string per call. A wrong torment, a wrong hero, a repeated call or a changed order all show up
// in a single vector comparison.
class PickupModifier : public DskTormentModifier, public IDskOnTormentPickup {
  VYR_DECLARE_CLASS(PickupModifier)
 public:
  using DskTormentModifier::DskTormentModifier;
  void OnTormentPickup(DskTormentInstance* torment, DskCharacterInstanceBase* hero) override {
    Calls().push_back(torment->GetName() + "/" + GetName() + "/" + hero->GetName());
  }
};
VYR_IMPLEMENT_CLASS(PickupModifier, "EndlessTestPickupModifier", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(PickupModifier, DskTormentModifier), VYR_BASE(PickupModifier, IDskOnTormentPickup))

class PlainModifier : public DskTormentModifier {
  VYR_DECLARE_CLASS(PlainModifier)
 public:
  using DskTormentModifier::DskTormentModifier;
};
VYR_IMPLEMENT_CLASS(PlainModifier, "EndlessTestPlainModifier", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(PlainModifier, DskTormentModifier))

class EndlessTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    // Drops what an earlier test in the same process recorded; the pick-up test compares the
    // complete list.
    Calls().clear();
    torments = new DskTormentManager("Torments");
    dread = new DskTormentClass("dread");
    dread->InsertObject(new PickupModifier("first"), DskTormentClass::MODIFIERS, 1);
    // Has no pick-up hook and sits between two modifiers that do, so a walk over the list has to
    // pass over it and still reach "second".
    dread->InsertObject(new PlainModifier("plain"), DskTormentClass::MODIFIERS, 1);
    dread->InsertObject(new PickupModifier("second"), DskTormentClass::MODIFIERS, 1);
    torments->InsertObject(dread, DskTormentManager::REGULAR, 1);
    endless = new DskEndlessManager("Endless");
    flood = new DskEndlessModifierClass("flood");
    narrow = new DskEndlessModifierClass("narrow");
    // Apart from the name, this flag is the only difference between the two classes: both get the
    // same torment object below, so differing results come from the flag.
    narrow->singlePathFloorsOnly = true;
    for (DskEndlessModifierClass* cls : {flood, narrow}) {
      cls->InsertObject(dread, 0, 0);
      endless->InsertObject(cls, 0, 1);
    }
    hero = new DskCharacterInstanceSingle("hero");
  }
  // A null class makes a skip entry, and a missing duration means the modifier has no last floor.
  // The third constructor argument stays 1 throughout.
  StrongRef<DskEndlessModifierInstance> Drafted(DskEndlessModifierClass* cls, int32_t begin,
                                                std::optional<int32_t> duration = std::nullopt,
                                                std::optional<int32_t> parameter = std::nullopt) {
    return StrongRef<DskEndlessModifierInstance>(new DskEndlessModifierInstance(cls, begin, 1, duration, parameter));
  }
  StrongRef<DskTormentManager> torments;
  StrongRef<DskEndlessManager> endless;
  // Plain pointers to objects that SetUp inserts into the managers above; the fixture holds no
  // reference of its own to them.
  DskTormentClass* dread = nullptr;
  DskEndlessModifierClass* flood = nullptr;
  DskEndlessModifierClass* narrow = nullptr;
  StrongRef<DskCharacterInstanceSingle> hero;
};

TEST_F(EndlessTest, WhenTheTormentIsActive) {
  // Past floor 5 the map skips three stored floors: floor number 8 is stored floor 8 (index 7).
  DskRunMap& map = hero->GetRunMap();
  map.endlessSplitFloor = 5;
  map.endlessOffset = 3;
  map.Floors().resize(10);
  // Only index 7 gets a single path. If the floor lookup were off by one in either direction,
  // floor 8 would land on a two-path entry and its case would fail.
  for (size_t i = 0; i < map.Floors().size(); ++i) map.Floors()[i].paths.resize(i == 7 ? 1 : 2);

  // An instance whose class the manager lacks keeps its torment record but never applies it.
  StrongRef<DskEndlessModifierClass> stray(new DskEndlessModifierClass("stray"));
  // The stray class needs a torment so that the record written from its instance contains one. It
  // is never inserted into the endless manager, so reading the record back cannot find the class.
  stray->InsertObject(dread, 0, 0);
  StrongRef<DskEndlessModifierInstance> orphan(new DskEndlessModifierInstance("x"));
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*orphan, VyrTest::WriteObjectRecord(*Drafted(stray.Get(), 7))));
  // Without this check the "no class" case could pass merely because the torment was missing.
  ASSERT_NE(orphan->GetTormentInstance(), nullptr);

  // Start 7 with duration 2 covers floors 7 and 8. For the huge duration, 7 + INT32_MAX does not
  // fit an int32_t, so the end floor cannot be computed in that type. The narrow one covers floors
  // 7 to 9, so its inactive results on 7 and 9 come from the path count and not from the range.
  StrongRef<DskEndlessModifierInstance> twoFloors = Drafted(flood, 7, 2), forever = Drafted(flood, 7),
                                        skip = Drafted(nullptr, 7), huge = Drafted(flood, 7, INT32_MAX),
                                        single = Drafted(narrow, 7, 3);
  const struct Case {
    const char* name;
    DskEndlessModifierInstance* instance;
    int32_t floor;
    bool active;
  } cases[] = {
      {"before the first floor", twoFloors.Get(), 6, false},
      {"the first floor", twoFloors.Get(), 7, true},
      {"the last floor", twoFloors.Get(), 8, true},
      {"the floor after the last", twoFloors.Get(), 9, false},
      {"no duration: before", forever.Get(), 6, false},
      {"no duration: the first floor", forever.Get(), 7, true},
      {"no duration: far on", forever.Get(), 100000, true},
      {"a duration whose end passes the int range", huge.Get(), INT32_MAX, true},
      {"a skip entry", skip.Get(), 7, false},
      {"no class", orphan.Get(), 7, false},
      {"single path only, on a floor of one path", single.Get(), 8, true},
      {"single path only, on a floor of two paths", single.Get(), 7, false},
      {"single path only, past the split on two paths", single.Get(), 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DskTormentInstance* expected = c.active ? c.instance->GetTormentInstance() : nullptr;
    EXPECT_EQ(c.instance->GetActiveTorment(hero.Get(), c.floor), expected);
    // With a null torment on both sides the comparison above would succeed, so active cases also
    // require a real one.
    if (c.active) {
      EXPECT_NE(expected, nullptr);
    }
  }
}

TEST_F(EndlessTest, ChoicesMatchOnClassFloorDurationAndParameterOnly) {
  StrongRef<DskEndlessModifierInstance> base = Drafted(flood, 7, 2, 3);
  StrongRef<DskEndlessModifierInstance> flagged = Drafted(flood, 7, 2, 3);
  // Both flags differ from the base entry while the four compared values stay equal.
  flagged->pickedUp = flagged->announced = true;
  const struct Case {
    const char* name;
    // Strong references keep the instances created inside the table rows alive until the loop has
    // used them.
    StrongRef<DskEndlessModifierInstance> a, b;
    bool match;
  } cases[] = {
      {"the same choice", base, Drafted(flood, 7, 2, 3), true},
      {"flags do not count", base, flagged, true},
      {"a duration against none", Drafted(flood, 7, 2, 3), Drafted(flood, 7, std::nullopt, 3), false},
      {"another duration", base, Drafted(flood, 7, 1, 3), false},
      {"a parameter against none", base, Drafted(flood, 7, 2), false},
      {"another parameter", base, Drafted(flood, 7, 2, 4), false},
      {"another floor", base, Drafted(flood, 8, 2, 3), false},
      {"another class", base, Drafted(narrow, 7, 2, 3), false},
      {"two skips of one floor", Drafted(nullptr, 7), Drafted(nullptr, 7), true},
      {"a skip against a choice", Drafted(nullptr, 7), Drafted(flood, 7), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Checked both ways round, so a missing class, duration or parameter is tried on the left side
    // as well as on the right.
    EXPECT_EQ(c.a->Matches(*c.b), c.match);
    EXPECT_EQ(c.b->Matches(*c.a), c.match);
  }
}

TEST_F(EndlessTest, PickingUpRunsEachPickupModifierOfTheTormentOnce) {
  StrongRef<DskEndlessModifierInstance> drafted = Drafted(flood, 7, 2);
  EXPECT_FALSE(drafted->pickedUp);
  drafted->PickUp(hero.Get());
  // Hooks run in insertion order, and the torment instance reports its class's name, "dread".
  EXPECT_EQ(Calls(), (std::vector<std::string>{"dread/first/hero", "dread/second/hero"}));
  EXPECT_TRUE(drafted->pickedUp);

  Calls().clear();
  StrongRef<DskEndlessModifierInstance> skip = Drafted(nullptr, 7);
  // A skip has no torment and so no hooks to run, yet it is still marked as picked up.
  skip->PickUp(hero.Get());
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(skip->pickedUp);
}

TEST_F(EndlessTest, ClassRecords) {
  StrongRef<DskEndlessModifierClass> fresh(
      dynamic_cast<DskEndlessModifierClass*>(DskEndlessModifierClass::StaticClass()->CreateRefInstance()));
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->GetName(), "unnamed");
  Bytes expected = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  // Appends each value as four bytes, lowest first, so 1 becomes 1, 0, 0, 0. The ten values bring
  // the record from 23 to 63 bytes.
  for (int32_t value : {1, 1, 0, 1, 1, 1, 1, 0, 1, 1})
    for (int k = 0; k < 4; ++k) expected.push_back(uint8_t(uint32_t(value) >> (8 * k)));
  EXPECT_EQ(VyrTest::WriteObjectRecord(*fresh), expected);

  Bytes named = VyrTest::WriteObjectRecord(*flood);
  StrongRef<DskEndlessModifierClass> read(new DskEndlessModifierClass("x"));
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*read, named));
  // The same pointer is expected: reading resolves the torment to the existing object instead of
  // creating another.
  EXPECT_EQ(read->GetTormentClass(), dread);
  // The first byte is the record version: 0 and 1 are accepted, 2 is refused.
  named[0] = 0;
  StrongRef<DskEndlessModifierClass> old(new DskEndlessModifierClass("x"));
  EXPECT_TRUE(VyrTest::ReadObjectRecord(*old, named)) << "version 0 reads like 1";
  named[0] = 2;
  EXPECT_FALSE(VyrTest::ReadObjectRecord(*old, named));

  // Empties the log so that the final check sees only lines from the read below.
  log->Clear();
  Bytes unknown = expected;
  // Bytes 1 to 4 are the zero length of the torment name. They are replaced by length 4 and
  // "gone", and everything after them just moves back by four bytes.
  unknown.erase(unknown.begin() + 1, unknown.begin() + 5);
  const Bytes name = {4, 0, 0, 0, 'g', 'o', 'n', 'e'};
  unknown.insert(unknown.begin() + 1, name.begin(), name.end());
  StrongRef<DskEndlessModifierClass> lost(new DskEndlessModifierClass("x"));
  // A torment name that matches nothing is not a read error: the read succeeds, the torment stays
  // null and nothing is logged.
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*lost, unknown));
  EXPECT_EQ(lost->GetTormentClass(), nullptr);
  EXPECT_TRUE(log->lines.empty());
}

}  // namespace
