// Particle effects attached to a hierarchy instance: ids, the shared outline containers, time to
// live, drawing order and the saved records.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/hier_attached_effects.h"
#include "engine/fx/polygon_emitter.h"
#include "engine/storage/stream_serializator.h"
#include "tests/engine/anim/effects_fixture.h"

namespace {

using AnimTest::Square;
using Vyr::HierHierarchy;
using Vyr::HierHierarchyInstance;
using Vyr::Point2D;
using Vyr::StrongRef;
using Points = std::vector<Point2D<float>>;

// Gives each test a figure with two outline groups and one instance of it. The groups are added
// before the instance is created, and "sword" lacks direction 5 so that tests can turn the figure
// to where an outline is missing.
class AttachedEffectsTest : public AnimTest::EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    hierarchy = StrongRef<HierHierarchy>(AnimTest::MakeFigure());
    // Gives back the reference that came with MakeFigure(), leaving the figure to the one that the
    // StrongRef took.
    hierarchy->Release();
    // "sword" follows the arm and has no outline in direction 5; "aura" follows the body.
    AnimTest::AddOutlineGroup(hierarchy.Get(), "sword", hierarchy->BodyParts()[2], 5);
    AnimTest::AddOutlineGroup(hierarchy.Get(), "aura", hierarchy->BodyParts()[1]);
    instance.reset(hierarchy->CreateInstance());
    ASSERT_TRUE(instance);
  }
  // Undoes SetUp() in reverse order: the instance goes before the hierarchy it was created from,
  // and both before the base fixture's own clean-up.
  void TearDown() override {
    instance.reset();
    hierarchy = nullptr;
    EffectsFixture::TearDown();
  }
  // Gives null when the list has no record at that index, so a caller can ask without checking the
  // size first.
  Vyr::HierAttachedEffect* Record(bool front, size_t index = 0) {
    auto& list = front ? instance->front_effects : instance->back_effects;
    return index < list.size() ? list[index].get() : nullptr;
  }

  StrongRef<HierHierarchy> hierarchy;
  std::unique_ptr<HierHierarchyInstance> instance;
};

// Ids are shared by both lists and returned as a signed 8-bit value, with -1 for failure. After
// 126 comes 0, so ids repeat: at the end id 1 belongs to the first back record and to the newest
// front one.
TEST_F(AttachedEffectsTest, IdsRunTo126ThenWrapToZeroAndAFailedAddUsesNone) {
  for (int i = 1; i <= 125; ++i) ASSERT_EQ(instance->AddEffect(kEffect, i % 2 == 0, "sword"), i);
  EXPECT_EQ(instance->AddEffect(kEffect, true, "sword"), 126);
  EXPECT_EQ(instance->AddEffect(kEffect, true, "no such group"), -1);
  EXPECT_TRUE(log->Contains("Failed to find poly no such group in hierarchy figure.hier"));
  EXPECT_EQ(instance->AddEffect(kEffect, false, "sword"), 0);
  EXPECT_EQ(instance->AddEffect(kEffect, true, "sword"), 1);
  // Of the ids 1 to 125, the 62 even ones went to the front and the 63 odd ones to the back. Then
  // 126 and the second 1 joined the front, and 0 the back. That makes 64 records in each list, and
  // 128 uses of the container below.
  EXPECT_EQ(instance->front_effects.size(), 62u + 1u + 1u);
  EXPECT_EQ(instance->back_effects.size(), 63u + 1u);
  // Every record shares the one container of its group.
  ASSERT_EQ(instance->part_containers.size(), 1u);
  EXPECT_EQ(instance->part_containers[0]->use_count, 128u);
}

TEST_F(AttachedEffectsTest, EffectsOfOneGroupShareItsContainerUntilTheLastIsRemoved) {
  const int8_t first = instance->AddEffect(kEffect, true, "sword");
  const int8_t second = instance->AddEffect(kEffect, false, "sword");
  instance->AddEffect(kEffect, true, "aura");
  ASSERT_EQ(instance->part_containers.size(), 2u);
  // This bare pointer stays usable while an effect of the group is left, since the last one to go
  // takes the container out of the list.
  Vyr::HierInstPartVectContainer* sword = instance->part_containers[0].get();
  EXPECT_EQ(sword->name, "sword");
  EXPECT_EQ(sword->use_count, 2u);
  EXPECT_EQ(Record(true)->effect_instance.container, sword);
  EXPECT_EQ(Record(false)->effect_instance.container, sword);
  // Direction 0's square, as the emitters see it through the effect instance.
  auto* provider = static_cast<Vyr::IPolyProvider*>(
      Record(true)->effect_instance.CastTo(Vyr::IPolyProvider::StaticClass()));
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->GetPolygon(), Square());
  EXPECT_FLOAT_EQ(provider->GetPerimeter(), 40.0f);
  EXPECT_EQ(provider->GetBoundsMin(), (Point2D<float>{0, 0}));
  EXPECT_EQ(provider->GetBoundsMax(), (Point2D<float>{10, 10}));

  // Kills look in the list they are told to.
  EXPECT_FALSE(instance->KillEffect(static_cast<uint8_t>(first), false));
  EXPECT_TRUE(instance->KillEffect(static_cast<uint8_t>(first), true));
  EXPECT_TRUE(Record(true)->dying);
  EXPECT_TRUE(Record(true)->effect_instance.IsStopped());
  // KillEffect() marks the record and stops its effect; it is Update() that takes the record out
  // and gives back its use of the container.
  instance->Update(0.1f, 0, 0);
  EXPECT_EQ(instance->front_effects.size(), 1u);  // only the aura's is left in front
  ASSERT_EQ(instance->part_containers.size(), 2u);
  EXPECT_EQ(sword->use_count, 1u);

  EXPECT_FALSE(instance->KillEffectByName("effects\\other.vyr", false));
  EXPECT_TRUE(instance->KillEffectByName(kEffect, false));
  // The second effect is in the back list, so a search in front finds nothing even though the id
  // exists.
  EXPECT_FALSE(instance->KillEffect(static_cast<uint8_t>(second), true));
  instance->Update(0.1f, 0, 0);
  EXPECT_TRUE(instance->back_effects.empty());
  // The last "sword" effect is gone and its container with it, so `sword` must not be read from
  // here on.
  ASSERT_EQ(instance->part_containers.size(), 1u);
  EXPECT_EQ(instance->part_containers[0]->name, "aura");
}

TEST_F(AttachedEffectsTest, ATimeToLiveStopsTheEffectAndItLeavesWithItsLastParticle) {
  for (bool front : {true, false}) {
    SCOPED_TRACE(front ? "front" : "back");
    // A new instance for each pass, so both records start at index 0 and 1 of an empty list.
    instance.reset(hierarchy->CreateInstance());
    instance->AddEffect(kEffect, front, "sword", 2.0f);
    instance->AddEffect(kEffect, front, "sword");  // the default runs until killed
    // Live particles keep a stopped effect in the list. The probe is shared by both passes and
    // ends each at 0, so the number is set anew here.
    probe->particles = 3;
    // Seven steps of 0.25 s use up 1.75 of the 2 seconds and leave 0.25; the eighth ends the time.
    // These values are exact in binary, so no rounding shifts the frame.
    for (int frame = 0; frame < 7; ++frame) instance->Update(0.25f, 0, 0);
    EXPECT_FALSE(Record(front, 0)->dying);
    EXPECT_FLOAT_EQ(Record(front, 0)->time_to_live, 0.25f);
    instance->Update(0.25f, 0, 0);
    EXPECT_TRUE(Record(front, 0)->dying);
    EXPECT_TRUE(Record(front, 0)->effect_instance.IsStopped());
    for (int frame = 0; frame < 10; ++frame) instance->Update(0.1f, 0, 0);
    ASSERT_EQ((front ? instance->front_effects : instance->back_effects).size(), 2u);  // its particles live on
    probe->particles = 0;
    // Two updates, because a step is held back until the next call, as the drawing order test
    // below shows.
    instance->Update(0.1f, 0, 0);
    instance->Update(0.1f, 0, 0);
    auto& list = front ? instance->front_effects : instance->back_effects;
    ASSERT_EQ(list.size(), 1u);
    // The survivor is the effect added without a time. Its -1 is not counted down, however many
    // updates pass.
    EXPECT_FLOAT_EQ(list[0]->time_to_live, -1.0f);
    EXPECT_FALSE(list[0]->dying);
    EXPECT_FALSE(list[0]->effect_instance.IsStopped());
  }
}

TEST_F(AttachedEffectsTest, ContainersFollowTheDirectionAndTheStoredOffset) {
  instance->AddEffect(kEffect, true, "sword");
  Vyr::HierInstPartVectContainer* sword = instance->part_containers[0].get();
  instance->SetCurrentDir(5);  // the group has no outline there
  EXPECT_TRUE(sword->points.empty());
  EXPECT_FLOAT_EQ(sword->perimeter, 0.0f);
  // Adding works without an outline here because the group's container is already there to be
  // shared. The `turned` instance below has no container yet, and the same call fails.
  EXPECT_EQ(instance->AddEffect(kEffect, true, "sword"), 2);  // the container exists already
  instance->SetCurrentDir(6);
  EXPECT_EQ(sword->points, Square(600.0f));
  EXPECT_EQ(sword->min, (Point2D<float>{600, 0}));
  // Setting the field does not rebuild the outlines by itself. After the rebuild the square that
  // began at x = 600 begins at 650.
  instance->x = 50.0f;
  instance->RebuildPartContainers();
  EXPECT_EQ(sword->points, Square(650.0f));

  // A new group cannot be measured in a direction without its outline.
  std::unique_ptr<HierHierarchyInstance> turned(hierarchy->CreateInstance());
  turned->SetCurrentDir(5);
  EXPECT_EQ(turned->AddEffect(kEffect, false, "sword"), -1);
  // The failed add before this one used up no id, so the first effect still gets 1.
  EXPECT_EQ(turned->AddEffect(kEffect, false, "aura"), 1);
}

TEST(AttachedEffectContainer, ExtentsTreatMinusOneAsNotSetAndAnOpenOutlineSkipsItsClosingEdge) {
  struct Case {
    const char* what;
    Points points;
    int32_t mode;
    Point2D<float> min, max;
    float perimeter;
  };
  // In the last case the minimum x goes from -1 to 4, since -1 counts as empty, and then to -3.
  // The minimum y goes from -1 to 2 and stays there, as 6 is larger. That gives {-3, 2}, although
  // a point lies at y = -1. The open square leaves out the edge from the last point back to the
  // first, so three sides of 10 make 30.
  const Case cases[] = {
      {"square", Square(), 0, {0, 0}, {10, 10}, 40.0f},
      {"open square", Square(), Vyr::IPolyProvider::kOpenOutline, {0, 0}, {10, 10}, 30.0f},
      // -1 is taken for "no value yet": the minimum x and y forget the -1 coordinates.
      {"minus one", {{-1, -1}, {4, 2}, {-3, 6}}, 0, {-3, 2}, {4, 6},
       std::sqrt(34.0f) + std::sqrt(65.0f) + std::sqrt(53.0f)},
  };
  for (const Case& c : cases) {
    Vyr::HierInstPartVectContainer container("c");
    container.mode = c.mode;
    container.points = c.points;
    container.UpdateExtents();
    EXPECT_EQ(container.min, c.min) << c.what;
    EXPECT_EQ(container.max, c.max) << c.what;
    EXPECT_FLOAT_EQ(container.perimeter, c.perimeter) << c.what;
    // Without points the bounds stay as they were.
    container.points.clear();
    // Runs on the same container, so the bounds compared below are the ones left by the first
    // call; the perimeter does go back to 0.
    container.UpdateExtents();
    EXPECT_EQ(container.min, c.min) << c.what;
    EXPECT_FLOAT_EQ(container.perimeter, 0.0f) << c.what;
  }
}

// Notes the order in which effects draw.
class OrderProbe : public FxTest::ProbeElement {
 public:
  OrderProbe(std::vector<std::string>* order, std::string tag) : order_(order), tag_(std::move(tag)) {}
  // Notes the tag just for calls that draw, as simulation steps arrive here too. The base call
  // must stay, since the test also reads the probe's recorded values.
  int Update(float dt, Vyr::Point3D<float> origin, float angle, float power, bool draw, void* state,
             Vyr::EffectInstanceBase* instance) override {
    if (draw) order_->push_back(tag_);
    return ProbeElement::Update(dt, origin, angle, power, draw, state, instance);
  }

 private:
  std::vector<std::string>* order_;
  std::string tag_;
};

TEST_F(AttachedEffectsTest, BackEffectsDrawBeforeFrontEffectsAtTheFiguresPosition) {
  // Declared before the effects, because their probes write to it through a pointer and it has to
  // outlive them.
  std::vector<std::string> order;
  std::vector<StrongRef<Vyr::ParticleEffect>> effects;
  std::vector<OrderProbe*> probes;
  for (const char* tag : {"back", "front"}) {
    effects.emplace_back(new Vyr::ParticleEffect(std::string("effects\\") + tag + ".vyr"));
    // Far longer than the half second the test simulates, so neither effect runs out before it is
    // drawn.
    effects.back()->effectTime = 100.0f;
    probes.push_back(new OrderProbe(&order, tag));
    effects.back()->InsertObject(probes.back(), Vyr::ParticleEffect::ELEMENTS, 1);
    ASSERT_EQ(Vyr::EffectManager::Get()->InsertObject(effects.back().Get()), 0);
  }
  // The front effect is added first on purpose: if drawing followed the order of adding, the
  // expected order below would fail.
  instance->AddEffect("effects\\front.vyr", true, "aura");
  instance->AddEffect("effects\\back.vyr", false, "aura");
  // The first step is held back and simulated, without drawing, when the next one comes.
  instance->Update(0.25f, 30, 40);
  EXPECT_EQ(probes[0]->calls, 0);
  instance->Update(0.25f, 30, 40);
  EXPECT_EQ(probes[0]->calls, 1);
  EXPECT_FALSE(probes[0]->lastDraw);
  EXPECT_FLOAT_EQ(probes[0]->lastDt, 0.25f);

  // The second update's step is still held back at this point. Rendering uses it up, which is why
  // both pending steps are 0 afterwards.
  instance->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, 30, 40);
  EXPECT_EQ(order, (std::vector<std::string>{"back", "front"}));
  EXPECT_EQ(probes[1]->lastOrigin, (Vyr::Point3D<float>{30, 40, 0}));
  EXPECT_FLOAT_EQ(probes[1]->lastPower, 1.0f);
  EXPECT_FLOAT_EQ(Record(false)->effect_instance.pendingStep, 0.0f);
  EXPECT_FLOAT_EQ(Record(true)->effect_instance.pendingStep, 0.0f);
  // The instance's records refer to these effects, so it goes before they leave the manager.
  instance.reset();
  for (auto& e : effects) Vyr::EffectManager::Get()->RemoveObject(e.Get());
}

// ---- the saved records ----

class AttachedEffectRecordTest : public AttachedEffectsTest {
 protected:
  // The writer's flag is false for saving, and LoadInstance() passes true for reading. Both give
  // Serialize() the same second argument, so a record is read back in the form in which it was
  // written.
  std::vector<uint8_t> SaveInstance(HierHierarchyInstance& from) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
    Vyr::StreamSerializator writer(file.Get(), false);
    EXPECT_TRUE(from.Serialize(&writer, 6));
    return file->Bytes();
  }
  // Returns the result instead of expecting success, since the damaged records below have to fail.
  bool LoadInstance(HierHierarchyInstance& into, const std::vector<uint8_t>& bytes) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
    file->Bytes() = bytes;
    Vyr::StreamSerializator reader(file.Get(), true);
    return into.Serialize(&reader, 6);
  }
};

TEST_F(AttachedEffectRecordTest, RecordsComeBackAndNewIdsContinuePastTheLoadedOnes) {
  instance->AddEffect(kEffect, true, "sword", 2.5f);
  instance->AddEffect(kEffect, true, "aura");
  instance->AddEffect(kEffect, false, "sword");
  // No Update() follows, so the killed effect is still listed and is saved as dying.
  instance->KillEffect(2, true);
  const std::vector<uint8_t> bytes = SaveInstance(*instance);

  std::unique_ptr<HierHierarchyInstance> copy(hierarchy->CreateInstance());
  ASSERT_TRUE(LoadInstance(*copy, bytes));
  ASSERT_EQ(copy->front_effects.size(), 2u);
  ASSERT_EQ(copy->back_effects.size(), 1u);
  const Vyr::HierAttachedEffect& timed = *copy->front_effects[0];
  EXPECT_EQ(timed.id, 1);
  EXPECT_EQ(timed.effect_name, kEffect);
  EXPECT_EQ(timed.poly_group_name, "sword");
  EXPECT_FLOAT_EQ(timed.time_to_live, 2.5f);
  // The record carries the effect's name, and loading finds the same effect object again through
  // it.
  EXPECT_EQ(timed.effect_instance.GetEffect(), effect.Get());
  const Vyr::HierAttachedEffect& killed = *copy->front_effects[1];
  EXPECT_EQ(killed.id, 2);
  EXPECT_TRUE(killed.dying);
  EXPECT_TRUE(killed.effect_instance.IsStopped());
  EXPECT_EQ(copy->back_effects[0]->id, 3);
  ASSERT_EQ(copy->part_containers.size(), 2u);
  // Records 1 and 3 both use "sword", one in front and one in back, so loading has to count two
  // uses of a single container.
  EXPECT_EQ(copy->part_containers[0]->use_count, 2u);

  // The counter is not in the record: a new effect must not take an id that a loaded one holds.
  EXPECT_EQ(copy->AddEffect(kEffect, true, "sword"), 4);
  // The ids loaded are 1, 2 and 3, so the new effect got 4. Had it been given 1 again, this kill
  // could have hit the wrong record.
  EXPECT_TRUE(copy->KillEffect(1, true));
  EXPECT_FALSE(copy->front_effects[2]->dying);
}

TEST_F(AttachedEffectRecordTest, LoadedIdsOutsideTheRangeLeaveTheCounterAndUnmeasurableRecordsAreDropped) {
  instance->AddEffect(kEffect, true, "sword");
  instance->AddEffect(kEffect, true, "aura");
  // Above the highest id of 126, so loading must not move the counter to it. The next id follows
  // the other record's 1 and is 2.
  instance->front_effects[1]->id = 200;  // no id a figure gives out
  const std::vector<uint8_t> bytes = SaveInstance(*instance);
  std::unique_ptr<HierHierarchyInstance> copy(hierarchy->CreateInstance());
  ASSERT_TRUE(LoadInstance(*copy, bytes));
  EXPECT_EQ(copy->AddEffect(kEffect, true, "aura"), 2);

  // Into a figure that has no "sword", that record is dropped with the warning.
  StrongRef<HierHierarchy> plain(AnimTest::MakeFigure("plain.hier"));
  plain->Release();
  AnimTest::AddOutlineGroup(plain.Get(), "aura", plain->BodyParts()[1]);
  std::unique_ptr<HierHierarchyInstance> other(plain->CreateInstance());
  // Cleared so that the warning found below can come from this load alone.
  log->Clear();
  // Dropping a record is not a failed load. "sword" is the first of the two, so finding "aura"
  // afterwards shows that reading went on behind the dropped one.
  ASSERT_TRUE(LoadInstance(*other, bytes));
  EXPECT_TRUE(log->Contains("Failed to find poly sword in hierarchy plain.hier"));
  ASSERT_EQ(other->front_effects.size(), 1u);
  EXPECT_EQ(other->front_effects[0]->poly_group_name, "aura");
  EXPECT_EQ(other->part_containers.size(), 1u);
}

TEST_F(AttachedEffectRecordTest, EffectCountsBeyondTheBytesLeftFailTheLoad) {
  instance->AddEffect(kEffect, false, "sword");
  std::vector<uint8_t> bytes = SaveInstance(*instance);
  // The back count sits before the last record: the effect's name, the id, the group's name, the
  // flag and the time to live follow it.
  const size_t record = 4 + std::string(kEffect).size() + 1 + 4 + 5 + 1 + 4;
  // Counted from the end: the one back record closes the data, and its 4-byte count stands
  // directly before it. The check below confirms the place by finding the low byte of the count 1.
  const size_t backCount = bytes.size() - record - 4;
  ASSERT_EQ(bytes[backCount], 1);
  // Replaces the highest byte of the little-endian count. 0x01 makes it 0x01000001, or 16777217
  // records, where the data holds one; 0xFF makes it negative if read as a signed number. The load
  // has to fail in each case without leaving a back effect behind.
  for (uint8_t high : {uint8_t(0x01), uint8_t(0x7F), uint8_t(0xFF)}) {
    std::vector<uint8_t> damaged = bytes;
    damaged[backCount + 3] = high;
    std::unique_ptr<HierHierarchyInstance> copy(hierarchy->CreateInstance());
    EXPECT_FALSE(LoadInstance(*copy, damaged)) << int(high);
    EXPECT_TRUE(copy->back_effects.empty()) << int(high);
  }
}

}  // namespace
