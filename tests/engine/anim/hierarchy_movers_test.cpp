// The framework's movers on a figure: the colorizer's flash over its lifetime, the idle and walk bobs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/hier_mover_colorizer.h"
#include "engine/anim/hier_mover_idle.h"
#include "engine/anim/hier_mover_walk.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/support/fresh_root.h"

namespace {

using AnimTest::MakeFigure;
using Vyr::Color;
using Vyr::HierDrawRecord;
using Vyr::HierHierarchy;
using Vyr::HierHierarchyInstance;
using Vyr::StrongRef;

// Checks movers by what they do to a figure's draw records and by when they leave its mover list.
// The tests insert movers into one instance, advance time with Update, and then look a part up in
// the records from Applied or ask Listed whether a mover is still attached. Applied passes a time
// step of 0, so looking does not move a mover on. The tests hold their own references, so a mover
// can still be compared after the instance drops it.
class HierarchyMoverTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    hierarchy = StrongRef<HierHierarchy>(MakeFigure());
    // Gives back the reference that came with MakeFigure's pointer, leaving the StrongRef to keep
    // the figure alive.
    hierarchy->Release();
    instance.reset(hierarchy->CreateInstance());
  }
  void TearDown() override {
    instance.reset();
    hierarchy = nullptr;
    FreshRootTest::TearDown();
  }
  // The records at (0, 100) with the movers applied, as the next update would see them.
  Vyr::HierDrawList Applied() {
    Vyr::HierDrawList records;
    instance->BuildRecords(records, 0, 100, Color(0xFFFFFFFFu), Vyr::HierRecordFilter{});
    instance->ApplyMovers(0.0f, records);
    return records;
  }
  // The result refers into records, so with Record(Applied(), ...) it is good only until the end
  // of that statement. A missing part reports a failure and yields an empty static record, so the
  // test can run on.
  const HierDrawRecord& Record(const Vyr::HierDrawList& records, const std::string& part) {
    for (const HierDrawRecord& r : records)
      if (r.element->element->GetName() == part + ".0") return r;
    static HierDrawRecord none;
    ADD_FAILURE() << part;
    return none;
  }
  bool Listed(Vyr::HierMover* mover) {
    for (Vyr::HierMover* m = instance->GetFirstMover(); m; m = m->GetNext())
      if (m == mover) return true;
    return false;
  }

  StrongRef<HierHierarchy> hierarchy;
  std::unique_ptr<HierHierarchyInstance> instance;
};

TEST_F(HierarchyMoverTest, KilledMoversLeaveInTheFrameTheirTimeRunsOut) {
  StrongRef<Vyr::HierMover> now(new Vyr::HierMoverWalk()), soon(new Vyr::HierMoverWalk());
  instance->InsertMover(now.Get());
  instance->InsertMover(soon.Get());
  now->Kill(0.0f);
  soon->Kill(0.2f);
  EXPECT_TRUE(soon->IsBeingKilled());
  instance->Update(0.04f, 0, 0);
  EXPECT_FALSE(Listed(now.Get()));
  // Frames 2 to 4 bring the total to 0.16 s, short of the 0.2 s given to Kill; the fifth update
  // reaches it.
  for (int frame = 2; frame <= 4; ++frame) instance->Update(0.04f, 0, 0);
  EXPECT_TRUE(Listed(soon.Get()));
  instance->Update(0.04f, 0, 0);
  EXPECT_FALSE(Listed(soon.Get()));
}

TEST_F(HierarchyMoverTest, TheColorizerFlashesInAndOutOverItsLifetime) {
  StrongRef<Vyr::HierMoverColorizer> flash(new Vyr::HierMoverColorizer(3.0f));
  flash->flash_color = Color(0xC0804020u);
  flash->color = Color(0xFF00FF00u);
  instance->InsertMover(flash.Get());
  struct Step {
    float dt;       // the update before the look
    uint32_t seen;  // the flash colour of the main-pass records
  };
  // Strength 0 at first, then whole from 1 s to 2 s, half with half a second left.
  const Step steps[] = {{0.0f, 0xFF000000u}, {0.5f, 0xDF402010u}, {0.5f, 0xC0804020u},
                        {1.0f, 0xC0804020u}, {0.5f, 0xDF402010u}};
  // The steps add up to 0, 0.5, 1, 2 and 2.5 s. The flash blends from 0xFF000000 to the flash
  // colour by strength: at 0.5 s the alpha is halfway from 0xFF to 0xC0, 0xDF, and red is half of
  // 0x80, 0x40.
  for (const Step& s : steps) {
    instance->Update(s.dt, 0, 0);
    Vyr::HierDrawList records = Applied();
    EXPECT_EQ(Record(records, "body").flash_color.argb, s.seen) << flash->elapsed;
    EXPECT_EQ(Record(records, "body").color, Color(0xFF00FF00u));
    EXPECT_EQ(Record(records, "shadow").flash_color.argb, 0u) << "shadows are left alone";
    EXPECT_EQ(Record(records, "shadow").color, Color(0xFFFFFFFFu));
  }
  EXPECT_TRUE(Listed(flash.Get()));
  instance->Update(0.5f, 0, 0);
  EXPECT_FALSE(Listed(flash.Get()));
}

TEST_F(HierarchyMoverTest, AColorizerKeptPastItsLifetimeShowsNoTint) {
  // A mover that is not killed by its weight (a loaded one, or one whose kill was called off) can
  // outlive its lifetime: its strength stays at 0 rather than going negative.
  StrongRef<Vyr::HierMoverColorizer> flash(new Vyr::HierMoverColorizer(1.0f));
  flash->flash_color = Color(0xC0804020u);
  // Calls off the removal at the end of the lifetime, so the updates can reach 0.5, 1.5 and 6.5 s
  // against a lifetime of 1 s.
  flash->kill_speed = -1.0f;
  instance->InsertMover(flash.Get());
  for (float dt : {0.5f, 1.0f, 5.0f}) {
    instance->Update(dt, 0, 0);
    ASSERT_TRUE(Listed(flash.Get()));
  }
  EXPECT_EQ(Record(Applied(), "body").flash_color.argb, 0xFF000000u);
}

TEST_F(HierarchyMoverTest, ColorizerLifetimesWithoutEndAndWithoutTime) {
  StrongRef<Vyr::HierMoverColorizer> forever(new Vyr::HierMoverColorizer(-1.0f));
  forever->flash_color = Color(0x80112233u);
  StrongRef<Vyr::HierMoverColorizer> never(new Vyr::HierMoverColorizer(0.0f));
  // A lifetime of 0 marks the mover dead in its constructor; it can still be inserted, and the
  // updates take it off the list.
  EXPECT_EQ(never->dead, 1);
  instance->InsertMover(forever.Get());
  instance->InsertMover(never.Get());
  for (int frame = 0; frame < 100; ++frame) instance->Update(0.1f, 0, 0);
  EXPECT_FALSE(Listed(never.Get()));
  EXPECT_TRUE(Listed(forever.Get()));
  EXPECT_EQ(Record(Applied(), "arm").flash_color, Color(0x80112233u));
  forever->Kill(0.0f);
  instance->Update(0.1f, 0, 0);
  EXPECT_FALSE(Listed(forever.Get()));
}

TEST_F(HierarchyMoverTest, TheIdleBobLiftsTheBodyOverStandingLegs) {
  StrongRef<Vyr::HierMoverIdle> idle(new Vyr::HierMoverIdle(1.0f));
  idle->color = Color(0x80FF8040u);
  instance->InsertMover(idle.Get());
  instance->Update(1.0f, 0, 0);
  const float bob = std::fabs(std::sin(1.0f)) * 3.5f;
  Vyr::HierDrawList records = Applied();
  EXPECT_FLOAT_EQ(Record(records, "legs").y, 100.0f);
  EXPECT_FLOAT_EQ(Record(records, "body").y, 100.0f);  // its own bob, then the legs' lift back
  EXPECT_EQ(Record(records, "body").color, Color::Modulate(Color(0x80FF8040u), Color(0xFFFFFFFFu)));
  EXPECT_EQ(Record(records, "shadow").y, 100.0f);
  EXPECT_EQ(Record(records, "shadow").color, Color(0x7FFFFFFFu));
  // Without legs every main-pass part bobs by its own amplitude.
  hierarchy->BodyParts()[3]->SetName("feet");
  hierarchy->BodyParts()[1]->m_BobAmplitude = 7.0f;
  // No Update comes in between, so the bob is still the one at 1 s; the mover reads the part's new
  // name and amplitude when applied. Record still finds "legs" because it goes by the element's
  // name, not the renamed body part's.
  records = Applied();
  EXPECT_FLOAT_EQ(Record(records, "legs").y, 100.0f - bob);
  EXPECT_FLOAT_EQ(Record(records, "body").y, 100.0f - 2.0f * bob);
}

TEST_F(HierarchyMoverTest, TheWalkBobFlattensAsItsWeightRunsOut) {
  StrongRef<Vyr::HierMoverWalk> walk(new Vyr::HierMoverWalk());
  instance->InsertMover(walk.Get());
  hierarchy->BodyParts()[1]->m_BobPhase = 0.5f;
  instance->Update(1.0f, 0, 0);
  // The part's phase is added to the time, 1.0 + 0.5 = 1.5, which puts the body near 96.51. Unlike
  // the idle bob, this one is not cancelled by the legs.
  EXPECT_FLOAT_EQ(Record(Applied(), "body").y, 100.0f - std::fabs(std::sin(1.5f)) * 3.5f);
  walk->Kill(1.0f);
  instance->Update(0.5f, 0, 0);  // weight 0.5: ease 0.75
  // The walk goes on while it fades: 1.5 s plus phase 0.5 gives sin(2.0), and 0.909 * 3.5 * 0.75 =
  // 2.39 leaves the body near 97.61.
  EXPECT_FLOAT_EQ(Record(Applied(), "body").y, 100.0f - std::fabs(std::sin(2.0f)) * 3.5f * 0.75f);
  EXPECT_FLOAT_EQ(Record(Applied(), "shadow").y, 100.0f);
}

}  // namespace
