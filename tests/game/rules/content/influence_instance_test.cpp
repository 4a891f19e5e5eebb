// The influence instance base: counter and Active events, hover, and the co-op state record.
#include <gtest/gtest.h>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/influences/influence_group.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/influence_test_classes.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;

// Every test starts with one instance of class "spark", linked to character 3 and held as a child
// of the recorder, so whatever the instance tells its parents lands in parent->entries.
class InfluenceInstanceTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    manager = new DskInfluenceManager("Influences");
    auto* cls = new DskInfluenceClass("spark");
    cls->SetInfluenceInstanceClassName("TestInfluence");
    // The class has to be in the manager because a state record carries only its name; decoding
    // finds "spark" again through this entry.
    manager->InsertObject(cls, DskInfluenceManager::INFLUENCES, 1);
    instance = Adopt<DskInfluenceInstanceBase>(DskInfluenceInstanceBase::Create(cls, 3));
    parent = new EventRecorder("parent");
    parent->InsertObject(instance.Get());
  }
  StrongRef<DskInfluenceManager> manager;
  StrongRef<DskInfluenceInstanceBase> instance;
  StrongRef<EventRecorder> parent;
};

TEST_F(InfluenceInstanceTest, CounterAndActiveChangesTellTheParentsOnce) {
  instance->SetInstanceId(4);
  // Writing back the value it already has must neither send an event nor mark the instance dirty.
  instance->SetCounter(instance->GetCounter());
  EXPECT_TRUE(parent->entries.empty());
  EXPECT_FALSE(instance->IsDirty());
  instance->SetCounter(5);
  ASSERT_EQ(parent->entries.size(), 1u);
  EXPECT_EQ(parent->entries[0].kind, &InfluenceInstanceChanged);
  // The event carries the instance id 4, not the new counter 5, so a receiver has to look the
  // counter up itself.
  EXPECT_EQ(parent->entries[0].value, 4);
  EXPECT_TRUE(instance->IsDirty());

  instance->SetActive(true);
  // The repeated call changes nothing, so the total is two entries: one from the counter and one
  // from the first activation.
  instance->SetActive(true);
  EXPECT_EQ(parent->entries.size(), 2u);
  EXPECT_TRUE(instance->GetActive());
  EXPECT_FLOAT_EQ(instance->GetHighlightTime(), DskInfluenceInstanceBase::kHighlightTime);
  instance->NotifyUsed();
  EXPECT_EQ(parent->entries.back().kind, &InfluenceInstanceUsed);

  Vyr::Event hover(&InfluenceHoverBegin, 0, nullptr);
  instance->ProcessEvent(&hover);
  EXPECT_TRUE(instance->IsHovered());
  Vyr::Event leave(&InfluenceHoverEnd, 0, nullptr);
  EXPECT_EQ(instance->ProcessEvent(&leave), 1);
  EXPECT_FALSE(instance->IsHovered());
}

TEST_F(InfluenceInstanceTest, TheStateRecordRoundTripsAndAnAnchorAddsItsTwoFloats) {
  instance->SetInstanceId(7);
  instance->SetCounter(-2);
  StrongRef<Vyr::VectorFile> plain(new Vyr::VectorFile);
  instance->EncodeState(plain.Get());
  // A 4-byte length, the five letters of "spark", three 4-byte numbers and the anchor flag make 22
  // bytes; with the anchor point it becomes 30.
  EXPECT_EQ(plain->Bytes().size(), 4u + 5 + 4 + 4 + 4 + 1);
  instance->SetAnchorPoint({1.5f, -2.0f});
  StrongRef<Vyr::VectorFile> anchored(new Vyr::VectorFile);
  instance->EncodeState(anchored.Get());
  // The anchor flag byte is always written; the point adds 8 bytes.
  EXPECT_EQ(anchored->Bytes().size(), plain->Bytes().size() + 8);

  StrongRef<TestInfluence> copy(new TestInfluence("unnamed"));
  // Writing left the position at the end, so the record has to be rewound before it can be read.
  anchored->Seek(0, Vyr::File::SEEK_FROM_START);
  ASSERT_TRUE(copy->DecodeState(anchored.Get()));
  EXPECT_EQ(copy->GetName(), "spark");
  EXPECT_EQ(copy->GetInfluenceClass(), manager->FindByName("spark"));
  EXPECT_EQ(copy->GetInstanceId(), 7u);
  EXPECT_EQ(copy->GetLinkedCharacterId(), 3u);
  EXPECT_EQ(copy->GetCounter(), -2);
  EXPECT_TRUE(copy->HasAnchorPoint());
  EXPECT_EQ(copy->GetAnchorPoint(), (Vyr::Point2D<float>{1.5f, -2.0f}));
  // A record without anchor leaves the anchor as it was.
  plain->Seek(0, Vyr::File::SEEK_FROM_START);
  ASSERT_TRUE(copy->DecodeState(plain.Get()));
  EXPECT_TRUE(copy->HasAnchorPoint());

  // Without class the instance writes "Nullptr"; a class the manager does not know stops the read
  // before the anchor.
  StrongRef<TestInfluence> loose(new TestInfluence("loose"));
  StrongRef<Vyr::VectorFile> nullRecord(new Vyr::VectorFile);
  loose->EncodeState(nullRecord.Get());
  // Skips the 4-byte length and compares the seven letters after it.
  EXPECT_EQ(std::string(nullRecord->Bytes().begin() + 4, nullRecord->Bytes().begin() + 11), "Nullptr");
  nullRecord->Seek(0, Vyr::File::SEEK_FROM_START);
  StrongRef<TestInfluence> reader(new TestInfluence("reader"));
  EXPECT_FALSE(reader->DecodeState(nullRecord.Get()));
  // Seeking by 0 returns the current position. The record has 4 + 7 + 12 + 1 = 24 bytes and
  // reading stops at 23: the numbers are consumed even though decoding fails, and only the anchor
  // flag stays unread.
  EXPECT_EQ(nullRecord->Seek(0, Vyr::File::SEEK_FROM_CURRENT), int(nullRecord->Bytes().size()) - 1);
  EXPECT_TRUE(log->Contains("DskInfluenceInstanceBase::DecodeState -> class is nullptr"));
}

TEST_F(InfluenceInstanceTest, AGroupMadeForAnOwnerTakesItsNameAndHoldsIt) {
  StrongRef<TestHero> hero(new TestHero("Ayla"));
  StrongRef<DskInfluenceGroup> group(new DskInfluenceGroup(hero.Get()));
  EXPECT_EQ(group->GetName(), "Ayla");
  EXPECT_EQ(group->GetOwner(), hero.Get());
  // One reference is the test's own, the other is the group's, which keeps its owner alive.
  EXPECT_EQ(hero->GetRefCount(), 2);
  EXPECT_FALSE(group->IsExecutedLocally());
  EXPECT_FALSE(group->IsFullSync());
  ASSERT_EQ(group->GetGroupCount(), 1u);
  // The changed flag is masked out, as it reflects state rather than setup; holding references
  // must be the only other flag.
  EXPECT_EQ(group->GetGroup(0)->flags & ~Vyr::IDynGroup::FLAG_CHANGED, Vyr::IDynGroup::FLAG_HOLDS_REFERENCES);
  // The factory path has no owner, so the group drops the name passed in and calls itself
  // "Global".
  StrongRef<Vyr::Object> byFactory(DskInfluenceGroup::StaticClass()->CreateObjInstance("ignored"));
  EXPECT_EQ(byFactory->GetName(), "Global");
}

}  // namespace
}  // namespace ContentTest
