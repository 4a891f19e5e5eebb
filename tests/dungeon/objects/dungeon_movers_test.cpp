// The appear, disappear and fade movers: how each bends a figure's body and shadow records at
// chosen points of its run, how each ends, and the saved transparency.
#include "dungeon/objects/appear_bounce_mover.h"
#include "dungeon/objects/appear_elastic_bounce_mover.h"
#include "dungeon/objects/appear_elastic_mover.h"
#include "dungeon/objects/appear_scale_mover.h"
#include "dungeon/objects/appear_smooth_fall_mover.h"
#include "dungeon/objects/cc_enter_mover.h"
#include "dungeon/objects/directional_fade_mover.h"
#include "dungeon/objects/disappear_bounce_scale_mover.h"
#include "dungeon/objects/disappear_spider_style_mover.h"
#include "dungeon/objects/fade_mover.h"
#include "dungeon/objects/mage_electro_disappear.h"
#include "dungeon/objects/transparent_mover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/objects/appear_bounce_scale_mover.h"
#include "engine/anim/easing.h"
#include "engine/render/texture_manager.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/engine/render/texture_fixture.h"

namespace DungeonTest {
namespace {

using Vyr::HierDrawList;
using Vyr::HierDrawRecord;
using Vyr::HierMover;

// A figure of a shadow (drawn in the shadow pass) and body parts, and the records its instance
// builds with nothing bending them.
class DungeonMoversTest : public DungeonFixture {
 protected:
  // Everything the tests compare against is built once here: the figure, its instance and the
  // unbent records, drawn in opaque white so that an expected alpha is simply the mover's factor
  // times 255.
  void SetUp() override {
    DungeonFixture::SetUp();
    figure = AnimTest::MakeFigure("movers.hier", 16);
    figure->Release();  // the strong reference keeps it
    instance.reset(figure->CreateInstance());
    instance->BuildRecords(rest, 0.0f, 0.0f, Vyr::Color(0xFFFFFFFFu), Vyr::HierRecordFilter{});
    // Guards the whole suite: with an empty list the per-record loops would pass without checking
    // a thing, and the front() fallbacks below would have nothing to return.
    ASSERT_GE(rest.size(), 4u);
  }

  // The records after `mover` alone has bent them; `prepare` runs on them first.
  HierDrawList Bent(HierMover& mover, const std::function<void(HierDrawRecord&)>& prepare = nullptr) {
    // Works on a copy, so bends never pile up between calls and rest stays the baseline. No time
    // passes here: the result depends on what the mover's updates or directly set fields left
    // behind.
    HierDrawList records = rest;
    if (prepare)
      for (HierDrawRecord& r : records) prepare(r);
    mover.Apply(0.0f, records, instance.get());
    return records;
  }
  // rfind with position 0 can match only at the start, so this tests for the prefix "shadow" and
  // also accepts longer names that begin with it.
  static bool IsShadow(const HierDrawRecord& r) { return r.element->element->GetName().rfind("shadow", 0) == 0; }
  // The first record of the shadow, or of a body part.
  static const HierDrawRecord& Shadow(const HierDrawList& records) {
    for (const HierDrawRecord& r : records)
      if (IsShadow(r)) return r;
    return records.front();
  }
  // The reference points into the list passed in. Body(Bent(mover)).y is fine inside one
  // expression, because the temporary list lives until its end; to keep the record longer, store
  // the list in a variable first, as most tests do.
  static const HierDrawRecord& Body(const HierDrawList& records) {
    for (const HierDrawRecord& r : records)
      if (!IsShadow(r)) return r;
    return records.front();
  }
  static void Run(HierMover& mover, float seconds, float step = 0.01f) {
    // Stopping half a step early keeps rounding in the summed floats from adding or losing an
    // update: 0.3 s at a step of 0.01 gives 30 updates. No instance owns the mover here, so one
    // that ends stays readable and its dead flag can be checked.
    for (float t = 0.0f; t < seconds - step * 0.5f; t += step) mover.Update(step);
  }

  // Members are destroyed in reverse order, so the records go first, then the instance whose
  // elements they point to, and the figure last.
  Vyr::StrongRef<Vyr::HierHierarchy> figure;
  std::unique_ptr<Vyr::HierHierarchyInstance> instance;
  HierDrawList rest;
};

TEST_F(DungeonMoversTest, KillZeroEndsEveryMoverInTheSameFrame) {
  std::vector<std::pair<const char*, HierMover*>> movers = {
      {"appear bounce", new EmwAppearBounceMover(100.0f, 5.0f)},
      {"appear bounce scale", new EmwAppearBounceScaleMover(5.0f)},
      {"disappear bounce scale", new EmwDisappearBounceScaleMover(5.0f)},
      {"appear scale", new EmwAppearScaleMover},
      {"elastic", new EmwAppearElasticMover(100.0f, 0.1f)},
      {"elastic bounce", new EmwAppearElasticBounceMover(100.0f, 50.0f, 5.0f)},
      {"smooth fall", new EmwAppearSmoothFallMover},
      {"spider", new EmwDisappearSpiderStyleMover(100.0f, 5.0f)},
      {"directional fade", new EmwDirectionalFadeMover({10.0f, 0.0f}, 0.1f)},
      {"fade", new EmwFadeMover(5.0f, 1.0f, true)},
      {"transparent", new EmwTransparentMover},
      {"electro", new EmwMageElectroDisappear},
      {"walk in", new EmwCCEnterMover},
  };
  // A fresh owner for each mover means GetFirstMover can only return the mover under test, or null
  // once it has been removed.
  for (auto& [name, mover] : movers) {
    Vyr::HierHierarchyInstance owner;
    owner.InsertMover(mover);
    owner.Update(0.01f, 0, 0);
    // The mover has to survive an ordinary update first. Otherwise one that ended by itself would
    // pass the check below without Kill having done anything.
    ASSERT_EQ(owner.GetFirstMover(), mover) << name;
    mover->Kill(0.0f);
    owner.Update(0.01f, 0, 0);
    // Only the owner is asked from here on; the raw mover pointer must not be followed once the
    // owner has dropped it.
    EXPECT_EQ(owner.GetFirstMover(), nullptr) << name;
  }
}

TEST_F(DungeonMoversTest, KillWithTimeFadesClockedMoversButNotThoseWithoutAKillStep) {
  auto held = new EmwDirectionalFadeMover({10.0f, 0.0f}, 4.0f);
  held->SetHold(true);
  struct Case {
    const char* name;
    HierMover* mover;
    float killTime;
    bool aliveAfter;  // 1 s later
  };
  // The two smooth falls differ only in kill time. Their run is 8 + 2 = 10 s, so 0.05 s is
  // stretched to 0.5 s and is over within the 1 s watched, while 0.2 s is not. The other long
  // movers run for 10 s, so ending within 1 s must come from the kill.
  Case cases[] = {
      {"appear bounce over 10 s", new EmwAppearBounceMover(100.0f, 10.0f), 0.2f, false},
      {"fade over 10 s", new EmwFadeMover(10.0f), 0.2f, false},
      // Its kill step is stretched over its whole 10 s run: 0.2 s become 2 s.
      {"smooth fall over 10 s", new EmwAppearSmoothFallMover(100.0f, 8.0f, 30.0f, 2.0f), 0.2f, true},
      {"smooth fall over 10 s, killed in 0.05 s", new EmwAppearSmoothFallMover(100.0f, 8.0f, 30.0f, 2.0f), 0.05f,
       false},
      {"held directional fade", held, 0.2f, true},
      {"holding transparency", new EmwTransparentMover(0.5f, 0.1f), 0.2f, true},
      {"electro", new EmwMageElectroDisappear, 0.2f, true},
  };
  for (const Case& c : cases) {
    Vyr::HierHierarchyInstance owner;
    owner.InsertMover(c.mover);
    c.mover->Kill(c.killTime);
    // 50 updates of 0.02 s make the 1 s that aliveAfter refers to.
    for (int i = 0; i < 50; ++i) owner.Update(0.02f, 0, 0);
    EXPECT_EQ(owner.GetFirstMover() != nullptr, c.aliveAfter) << c.name;
  }
}

TEST_F(DungeonMoversTest, AppearBounceStartsHighAndInvisibleAndEndsAtRest) {
  EmwAppearBounceMover mover(100.0f, 1.0f);
  HierDrawList start = Bent(mover);
  for (size_t i = 0; i < start.size(); ++i) {
    SCOPED_TRACE(rest[i].element->element->GetName());
    if (IsShadow(rest[i])) {
      EXPECT_FLOAT_EQ(start[i].scale_x, 0.0f);
      EXPECT_FLOAT_EQ(start[i].scale_y, 0.0f);
      EXPECT_EQ(start[i].color.a(), 0);
      EXPECT_FLOAT_EQ(start[i].x, rest[i].x - 20.0f);
    } else {
      // Screen y grows downwards, so being 100 units up means a smaller y. The shadow is instead
      // shifted sideways and shrunk to nothing.
      EXPECT_FLOAT_EQ(start[i].y, rest[i].y - 100.0f);
      EXPECT_EQ(start[i].color.a(), 0);
    }
  }
  // The extra 0.05 s carries the 1 s run past its end even if the summed steps fall slightly
  // short, so progress must be capped at exactly 1. The mover can still be applied afterwards, and
  // must then leave the records as they were.
  Run(mover, 1.05f);
  EXPECT_EQ(mover.progress, 1.0f);
  HierDrawList end = Bent(mover);
  for (size_t i = 0; i < end.size(); ++i) {
    SCOPED_TRACE(rest[i].element->element->GetName());
    EXPECT_NEAR(end[i].x, rest[i].x, 1e-4f);
    EXPECT_NEAR(end[i].y, rest[i].y, 1e-4f);
    EXPECT_NEAR(end[i].scale_x, rest[i].scale_x, 1e-6f);
    EXPECT_EQ(end[i].color, rest[i].color);
  }
}

TEST_F(DungeonMoversTest, BounceScaleMoversReplaceTheBodyScaleAndMultiplyTheShadows) {
  struct Case {
    const char* name;
    HierMover* mover;
    float progress;
    float e;  // the curve at that point
    int bodyAlpha;
  };
  auto* grow = new EmwAppearBounceScaleMover(1.0f);
  auto* shrink = new EmwDisappearBounceScaleMover(1.0f);
  // The case table holds plain base pointers, so these references keep both movers alive through
  // the loop and let them go at the end, also when a check fails.
  Vyr::StrongRef<HierMover> keepGrow(grow), keepShrink(shrink);
  // Shrinking reads its curve backwards: progress 0.75 is looked up at 1 - 0.75 = 0.25. The body's
  // alpha ignores the curve and runs at double speed: 0.25 x 2 x 255 gives 127, while 0.8 x 2 is
  // capped at 1 and gives 255.
  Case cases[] = {
      {"grow at 0.25", grow, 0.25f, Vyr::EaseBounce(0.25f), 127},
      {"shrink at 0.75", shrink, 0.75f, Vyr::EaseBackInOut(0.25f), 127},
      {"shrink at 0.2", shrink, 0.2f, Vyr::EaseBackInOut(0.8f), 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // progress is set through the concrete types, because the table only knows the base class.
    if (c.mover == grow)
      grow->progress = c.progress;
    else
      shrink->progress = c.progress;
    // Another mover had doubled every scale before.
    HierDrawList records = Bent(*c.mover, [](HierDrawRecord& r) { r.scale_x = r.scale_y = 2.0f; });
    // The doubled scale set beforehand tells replacing from multiplying: no factor 2 appears here,
    // but it does in the shadow's result below. The body's width follows only half of the curve,
    // so at e = 0 it would still be 0.5 wide with no height.
    EXPECT_FLOAT_EQ(Body(records).scale_x, c.e * 0.5f + 0.5f);
    EXPECT_FLOAT_EQ(Body(records).scale_y, c.e);
    EXPECT_EQ(Body(records).color.a(), c.bodyAlpha);
    EXPECT_FLOAT_EQ(Shadow(records).scale_x, 2.0f * c.e);
    // Unlike the body's, the shadow's alpha follows the curve. The clamp keeps the expected value
    // within a byte should the curve leave the range 0 to 1.
    EXPECT_EQ(Shadow(records).color.a(), std::clamp(static_cast<int>(255 * c.e), 0, 255));
  }
}

TEST_F(DungeonMoversTest, AppearScaleOvershootsOverTwoThirdsOfASecond) {
  EmwAppearScaleMover mover;
  Run(mover, 0.3f);
  // 0.3 s out of two thirds of a second is 0.45 of the run, a point where the curve is already
  // above full size.
  const float k = Vyr::EaseBack(0.45f);
  EXPECT_GT(k, 1.0f);
  HierDrawList records = Bent(mover);
  for (const HierDrawRecord& r : records) EXPECT_NEAR(r.scale_x, k, 1e-4f);
  // 0.3 + 0.37 = 0.67 s, just past two thirds of a second, so the mover must have ended.
  Run(mover, 0.37f);
  EXPECT_EQ(mover.dead, 1);
}

TEST_F(DungeonMoversTest, FallsLiftTheBodyAndShiftTheShadow) {
  struct Case {
    const char* name;
    // A factory rather than a mover, so each case creates its own only when its turn comes and the
    // loop's strong reference can release it.
    std::function<HierMover*()> make;
    float seconds;
    float lift;          // of the body parts
    float shadowScale;   // of the shadow parts
    int bodyAlpha;
  };
  // 0.4 s into a fall of 0.8 s is the half-way point; what remains of the eased drop from 600
  // units is the lift.
  const float smoothMid = (1.0f - Vyr::Ease(10, 0.5f)) * 600.0f;
  // The pull upwards takes the second half of the 1 s run, so 0.7 s is (0.7 - 0.5) / 0.5 = 0.4 of
  // it, and 0.9 s is 0.8.
  const float spiderLift = Vyr::EaseInOutQuad(0.4f) * 80.0f;
  // The shadow's reaction to height depends on the mover. Under the elastic bounce and the spider
  // it shrinks: a lift of 40 out of 100 leaves 1 - 0.4 = 0.6. Under the smooth fall it grows: 30
  // out of 100 gives 1.3, and the full 600 out of 600 gives 2. The bounce peaks half way through
  // its 0.2 s, at 0.8 + 0.1 = 0.9 s.
  Case cases[] = {
      {"elastic bounce at its middle point", [] { return new EmwAppearElasticBounceMover(100.0f, 40.0f, 1.0f, 0.5f); },
       0.5f, 40.0f, 0.6f, 255},
      {"elastic bounce at its end", [] { return new EmwAppearElasticBounceMover(100.0f, 40.0f, 1.0f, 0.5f); }, 1.0f,
       0.0f, 1.0f, 255},
      {"scripted smooth fall before it starts", [] { return EmwAppearSmoothFallMover::CreateScripted(50.0f, 0.8f, 30.0f, 0.2f); },
       0.0f, 600.0f, 2.0f, 0},
      {"scripted smooth fall half way", [] { return EmwAppearSmoothFallMover::CreateScripted(50.0f, 0.8f, 30.0f, 0.2f); },
       0.4f, smoothMid, 1.0f + smoothMid / 600.0f, 255},
      {"smooth fall at the top of its bounce", [] { return new EmwAppearSmoothFallMover(100.0f, 0.8f, 30.0f, 0.2f); },
       0.9f, 30.0f, 1.3f, 255},
      {"spider squatting", [] { return new EmwDisappearSpiderStyleMover(80.0f, 1.0f); }, 0.5f, 0.0f, 1.0f, 255},
      {"spider pulled up", [] { return new EmwDisappearSpiderStyleMover(80.0f, 1.0f); }, 0.7f, spiderLift,
       1.0f - spiderLift / 80.0f, 255},
      {"spider fading", [] { return new EmwDisappearSpiderStyleMover(80.0f, 1.0f); }, 0.9f,
       Vyr::EaseInOutQuad(0.8f) * 80.0f, 1.0f - Vyr::EaseInOutQuad(0.8f), 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<HierMover> mover(c.make());
    if (c.seconds > 0.0f) Run(*mover, c.seconds, 0.05f);
    HierDrawList records = Bent(*mover);
    EXPECT_NEAR(Body(records).y, Body(rest).y - c.lift, 0.01f);
    EXPECT_NEAR(Shadow(records).scale_x, c.shadowScale, 1e-4f);
    // One step of tolerance, since alpha is cut to a whole number and the summed time may lie
    // slightly to either side.
    EXPECT_NEAR(Body(records).color.a(), c.bodyAlpha, 1);
  }
  // The scripted fall ignores the height it is given.
  Vyr::StrongRef<EmwAppearSmoothFallMover> scripted(EmwAppearSmoothFallMover::CreateScripted(50.0f, 1.0f, 20.0f, 0.5f));
  EXPECT_FLOAT_EQ(scripted->fallHeight, 600.0f);
  // The same curve number that smoothMid passes to Ease above; the two have to change together.
  EXPECT_EQ(scripted->easing, 10);
  EXPECT_FLOAT_EQ(scripted->fallDuration, 1.0f);
}

TEST_F(DungeonMoversTest, SpiderSquatsThenStretches) {
  struct Case {
    float seconds;
    float stretch;
  };
  // The squat is deepest at 0.5 s with three quarters of the height. By 0.6 s the body is
  // stretched to 1.25, and it keeps that while being pulled up.
  for (Case c : {Case{0.5f, 0.75f}, Case{0.6f, 1.25f}, Case{0.7f, 1.25f}}) {
    EmwDisappearSpiderStyleMover mover(80.0f, 1.0f);
    Run(mover, c.seconds, 0.05f);
    EXPECT_NEAR(Body(Bent(mover)).scale_y, c.stretch, 1e-4f) << c.seconds;
  }
}

TEST_F(DungeonMoversTest, DirectionalFadeWaitsOutItsDelayAndHoldsAtTheEnd) {
  for (bool hold : {false, true}) {
    SCOPED_TRACE(hold ? "held" : "not held");
    Vyr::HierHierarchyInstance owner;
    auto* mover = new EmwDirectionalFadeMover({100.0f, -40.0f}, 2.0f);
    mover->SetDelay(0.3f);
    mover->SetHold(hold);
    owner.InsertMover(mover);
    // 0.25 s, still inside the delay of 0.3 s, so neither position nor alpha may have changed.
    for (int i = 0; i < 25; ++i) owner.Update(0.01f, 0, 0);
    HierDrawList waiting = Bent(*mover);
    EXPECT_FLOAT_EQ(Body(waiting).x, Body(rest).x);
    EXPECT_EQ(Body(waiting).color.a(), 255);

    for (int i = 0; i < 30; ++i) owner.Update(0.01f, 0, 0);  // 0.25 s of sliding
    HierDrawList sliding = Bent(*mover);
    EXPECT_NEAR(Body(sliding).x, Body(rest).x + 0.25f * 100.0f, 2.5f);
    EXPECT_NEAR(Body(sliding).y, Body(rest).y - 0.25f * 40.0f, 1.0f);

    // Full displacement and no alpha for one frame, then gone unless held.
    while (mover->progress < 1.0f) owner.Update(0.01f, 0, 0);
    ASSERT_EQ(owner.GetFirstMover(), mover);
    HierDrawList end = Bent(*mover);
    EXPECT_FLOAT_EQ(Body(end).x, Body(rest).x + 100.0f);
    EXPECT_EQ(Body(end).color.a(), 0);
    // Another second of updates is ample for removal. A mover that isn't held is gone by then, so
    // only the owner is queried.
    for (int i = 0; i < 100; ++i) owner.Update(0.01f, 0, 0);
    EXPECT_EQ(owner.GetFirstMover() != nullptr, hold);
  }
  // Reversed, it slides in from the end; paused, it stays.
  EmwDirectionalFadeMover back({100.0f, 0.0f}, 2.0f, true);
  // No update has run yet, so this is the reversed starting point: the full displacement.
  EXPECT_FLOAT_EQ(Body(Bent(back)).x, Body(rest).x + 100.0f);
  back.SetPaused(true);
  Run(back, 1.0f);
  EXPECT_FLOAT_EQ(back.progress, 0.0f);
}

TEST_F(DungeonMoversTest, FadeHidesTheFigureDuringItsDelay) {
  struct Case {
    const char* name;
    bool fadeIn;
    float seconds;
    int alpha;
  };
  // Each fade waits 0.5 s and then lasts 1 s, so 0.75 s is a quarter of the way. The fade is
  // eased, not straight: 223 is 0.875 x 255, so only an eighth of the alpha has gone by then.
  // During the delay even a fade-out gives 0, although it starts from full visibility afterwards.
  Case cases[] = {
      {"fading in, delayed", true, 0.3f, 0},   {"fading out, delayed", false, 0.3f, 0},
      {"fading in, half way", true, 1.0f, 127}, {"fading out, a quarter", false, 0.75f, 223},
      {"fading out, done", false, 1.5f, 0},
  };
  for (const Case& c : cases) {
    EmwFadeMover mover(1.0f, 0.5f, c.fadeIn);
    Run(mover, c.seconds, 0.05f);
    HierDrawList records = Bent(mover);
    for (const HierDrawRecord& r : records) EXPECT_EQ(r.color.a(), c.alpha) << c.name;
  }
  // A fade of no length ends at its first update instead of hiding the figure for good.
  EmwFadeMover instant(0.0f, 0.0f, false);
  instant.Update(0.01f);
  EXPECT_EQ(instant.dead, 1);
}

TEST_F(DungeonMoversTest, TransparencyHoldsOrFadesBackFromWhereItIs) {
  struct Case {
    const char* name;
    float remaining;
    float seconds;
    uint32_t phase;
    float factor;
    bool dead;
  };
  // The remaining time of 0.305 s lies between two steps of 0.01, so the turn always falls on the
  // 31st update whatever the rounding. Continuing from 0.4 avoids a jump: a straight fade-in at
  // 0.6 gives 1 - 0.6 x 0.6 = 0.64, and the way back at 0.4 gives 0.4 + 0.6 x 0.4 = 0.64.
  Case cases[] = {
      {"holding without a remaining time", 0.0f, 3.0f, EmwTransparentMover::HOLDING, 0.4f, false},
      // At 0.31 s the fade-in is at 0.6; turning back it starts from 0.4 and ends 0.3 s later.
      {"turned back", 0.305f, 0.35f, EmwTransparentMover::FADING_OUT, 0.4f + 0.6f * 0.5f, false},
      {"turned back and ended", 0.305f, 0.65f, EmwTransparentMover::FADING_OUT, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmwTransparentMover mover(0.4f, 0.5f, 0.0f, c.remaining);
    mover.Kill(0.1f);  // no kill step: it changes nothing
    Run(mover, c.seconds);
    EXPECT_EQ(mover.phase, c.phase);
    EXPECT_NEAR(mover.Factor(), c.factor, 0.02f);
    EXPECT_EQ(mover.dead != 0, c.dead);
  }
  // During its delay it leaves a half-transparent part as it is.
  EmwTransparentMover delayed(0.5f, 0.5f, 1.0f, 0.0f);
  Run(delayed, 0.5f);
  // Starting from a half-transparent part shows that the delay leaves alpha alone; writing full
  // alpha instead of multiplying would turn 127 into 255.
  HierDrawList records = Bent(delayed, [](HierDrawRecord& r) { r.color = Vyr::Color::ScaleAlpha(r.color, 0.5f); });
  EXPECT_EQ(Body(records).color.a(), 127);
}

TEST_F(DungeonMoversTest, TransparencySavesItsFadeAndRefusesAnUnknownPhase) {
  EmwTransparentMover mover(0.3f, 0.25f, 0.0f, 0.0f);
  EXPECT_FALSE(mover.IsSerializable());
  mover.SetSerializable(true);
  EXPECT_TRUE(mover.IsSerializable());
  // Stops in the middle of the fade-in, so the saved value differs from that of a newly made mover
  // and the comparison after loading means something.
  Run(mover, 0.1f);
  RecordStream saved(false);
  ASSERT_TRUE(mover.Serialize(&saved));
  // 10 bytes of base data, then four fields of 4 bytes: alpha, rate, phase and value. Adding a
  // field changes this size, and the offset patched below if it goes before the phase.
  ASSERT_EQ(saved.bytes.size(), 10u + 16u);

  EmwTransparentMover loaded;
  RecordStream reading(true, saved.bytes);
  ASSERT_TRUE(loaded.Serialize(&reading));
  EXPECT_FLOAT_EQ(loaded.alpha, 0.3f);
  // The fade time is kept as a rate per second: 1 / 0.25 s = 4.
  EXPECT_FLOAT_EQ(loaded.rate, 4.0f);
  EXPECT_EQ(loaded.phase, mover.phase);
  EXPECT_FLOAT_EQ(loaded.value, mover.value);

  std::vector<uint8_t> badPhase = saved.bytes;
  badPhase[18] = 3;  // the phase follows the base (10 bytes), the alpha and the rate
  RecordStream badReading(true, badPhase);
  EmwTransparentMover refused;
  EXPECT_FALSE(refused.Serialize(&badReading));
  // A refused load must not leave the bad phase behind; the mover still has the one it was
  // constructed with.
  EXPECT_EQ(refused.phase, EmwTransparentMover::FADING_IN);
}

TEST_F(DungeonMoversTest, ElectroFlashesBlueCollapsesAndComesBack) {
  EmwMageElectroDisappear mover;
  Run(mover, 0.1f);
  // 0.1 s brings the value to 0.5, so the collapse takes 0.2 s.
  EXPECT_NEAR(mover.value, 0.5f, 1e-4f);
  HierDrawList records = Bent(mover, [](HierDrawRecord& r) { r.flash_color = Vyr::Color(0x00FF0000u); });
  // The mover mixes its blue with whatever flash colour the record already had, half and half at
  // this point. The shadow keeps its own flash colour and only fades.
  EXPECT_EQ(Body(records).flash_color, Vyr::Color::Lerp(Vyr::Color(0, 0, 255, 255), Vyr::Color(0x00FF0000u), 0.5f));
  EXPECT_NEAR(Body(records).scale_y, 0.5f, 1e-4f);
  EXPECT_EQ(Body(records).color.a(), 127);
  EXPECT_EQ(Shadow(records).flash_color, Vyr::Color(0x00FF0000u));
  EXPECT_EQ(Shadow(records).color.a(), 127);
  Run(mover, 1.0f);
  EXPECT_FLOAT_EQ(mover.value, 1.0f);
  // Fully collapsed, the mover stays at 1 and alive until it is told to return. Ending here would
  // bring the figure back at once.
  EXPECT_EQ(mover.dead, 0);

  RecordStream saved(false);
  // Set before saving, so that the stream carries the flag and the loaded copy can be checked for
  // it.
  mover.SetReturning(true);
  ASSERT_TRUE(mover.Serialize(&saved));
  EmwMageElectroDisappear loaded;
  RecordStream reading(true, saved.bytes);
  ASSERT_TRUE(loaded.Serialize(&reading));
  EXPECT_FLOAT_EQ(loaded.value, 1.0f);
  EXPECT_EQ(loaded.returning, 1);
  EXPECT_FALSE(loaded.IsSerializable());

  // Coming back is slower than collapsing: it is unfinished after 0.3 s and over by 0.34 s.
  Run(mover, 0.3f);
  EXPECT_EQ(mover.dead, 0);
  Run(mover, 0.04f);
  EXPECT_EQ(mover.dead, 1);
  EXPECT_FLOAT_EQ(mover.value, 0.0f);
}

TEST_F(DungeonMoversTest, WalkInBrightensSlidesAndTurnsTheTargetAtTheEnd) {
  // The sound has to be registered before the mover is made, because the constructor itself starts
  // the footsteps, as the check right after it shows.
  Vyr::StrongRef<Vyr::Sound> steps = ManagedSound("sound_emw\\footsteps_multi.ogg");
  Vyr::HierHierarchyInstance owner;
  auto* mover = new EmwCCEnterMover;
  ASSERT_EQ(sounds.plays.size(), 1u);
  EXPECT_EQ(sounds.plays[0].sound->GetName(), "sound_emw\\footsteps_multi.ogg");
  mover->SetOffset({-200.0f, 10.0f});
  // The target is a different instance from the owner that runs the mover, so the turn at the end
  // must reach the figure through this pointer.
  mover->SetTarget(instance.get(), 5);
  owner.InsertMover(mover);

  mover->progress = 0.5f;
  HierDrawList entering = Bent(*mover);
  // The shadow doesn't bob, so it shows the slide alone. Entering at 0.5 shifts by minus half the
  // offset: -(-200) x 0.5 = 100 across and -10 x 0.5 = -5 down. The colour is half way from black
  // to white.
  EXPECT_FLOAT_EQ(Shadow(entering).x, Shadow(rest).x + 100.0f);
  EXPECT_FLOAT_EQ(Shadow(entering).y, Shadow(rest).y - 5.0f);
  EXPECT_EQ(Shadow(entering).color, Vyr::Color(127, 127, 127, 255));
  // The body bobs: |sin(frequency x p + phase)| x amplitude x 2 on the default bob values.
  EXPECT_NEAR(Body(entering).y, Body(rest).y - 5.0f - std::sin(0.5f) * 3.5f * 2.0f, 1e-3f);

  mover->SetEntering(false);
  HierDrawList leaving = Bent(*mover);
  // Leaving uses the offset with its own sign and only a quarter of it at the same progress: -200
  // x 0.25 = -50. No darkening is applied in this direction.
  EXPECT_FLOAT_EQ(Shadow(leaving).x, Shadow(rest).x - 50.0f);
  EXPECT_EQ(Shadow(leaving).color, Shadow(rest).color);

  // Rewinds so that the owner plays the whole run. The loop ends as soon as the mover is removed,
  // and the limit of 90 updates makes a mover that never ends fail the test instead of hanging it.
  mover->progress = 0.0f;
  for (int i = 0; i < 90 && owner.GetFirstMover(); ++i) owner.Update(0.01f, 0, 0);
  EXPECT_EQ(owner.GetFirstMover(), nullptr);
  EXPECT_EQ(instance->GetCurrentDir(), 5);

  // Without a sound device nothing plays.
  sounds.ready = false;
  Vyr::StrongRef<HierMover> quiet(new EmwCCEnterMover);
  // Still the one play from the first mover.
  EXPECT_EQ(sounds.plays.size(), 1u);
}

// The same figure on a texture, drawn through the recording device.
class DungeonMoversDrawTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    package->files["movers.tga"] = TextureTest::MakeTga(64, 64, [](int, int y) -> uint32_t {
      // Rows 0 to 29 are opaque grey and the rest is empty, which covers all three sprites below:
      // the tallest ends at row 30.
      return y < 30 ? 0xFF808080u : 0u;
    });
    texture = Vyr::TextureManager::Get()->GetTexture("movers.tga", true);
    ASSERT_NE(texture, nullptr);
    texture->AddSpriteEx(0, 0, 20, 30, 10, 30);  // 1 body and legs
    texture->AddSpriteEx(20, 0, 28, 16, 4, 0);   // 2 arm
    texture->AddSpriteEx(28, 0, 52, 8, 12, 4);   // 3 shadow
    hierarchy = Vyr::StrongRef<Vyr::HierHierarchy>(AnimTest::MakeFigure("movers.hier", 16, texture));
    hierarchy->Release();
    instance.reset(hierarchy->CreateInstance());
    instance->Update(0.0f, 0, 0);
    // Drops whatever the setup recorded, so a test sees only its own drawing.
    device->ClearLog();
  }
  void TearDown() override {
    // Users go before what they use: the instance, the figure, the texture, and only then the base
    // fixture. Left to the destructors, the first two would outlive the base fixture's TearDown.
    instance.reset();
    hierarchy = nullptr;
    texture->Release();
    RenderFixture::TearDown();
  }
  // Draws one pass at a fixed place and returns its vertices, four for each part. Pass 0 holds the
  // shadow and pass 1 the three body parts, hence the 4 and 12 expected below.
  std::vector<d3d9::RecordedVertex> Pass(int pass) {
    instance->Render(0.0f, pass, Vyr::Color(0xFFFFFFFFu), false, 100.0f, 200.0f);
    return Drawn();
  }

  Vyr::Texture* texture = nullptr;
  Vyr::StrongRef<Vyr::HierHierarchy> hierarchy;
  std::unique_ptr<Vyr::HierHierarchyInstance> instance;
};

TEST_F(DungeonMoversDrawTest, AFigureBouncingInIsDrawnLiftedAboveItsShrunkShadow) {
  // Taken before the mover is inserted, since these vertices are the baseline for the comparisons
  // below.
  const std::vector<d3d9::RecordedVertex> shadowAtRest = Pass(0), bodyAtRest = Pass(1);
  ASSERT_EQ(shadowAtRest.size(), 4u);
  ASSERT_EQ(bodyAtRest.size(), 12u);

  auto* bounce = new EmwAppearBounceMover(100.0f, 1.0f);
  instance->InsertMover(bounce);
  instance->Update(0.25f, 0, 0);  // 0.25 on the bounce curve
  const float e = Vyr::EaseBounce(0.25f);
  const std::vector<d3d9::RecordedVertex> shadow = Pass(0), body = Pass(1);
  ASSERT_EQ(shadow.size(), 4u);
  ASSERT_EQ(body.size(), 12u);
  for (size_t i = 0; i < body.size(); ++i) {
    // What is left of the 100 unit drop, applied equally to each corner, so the body moves without
    // changing shape.
    EXPECT_NEAR(body[i].y, bodyAtRest[i].y - (1.0f - e) * 100.0f, 0.01f) << i;
    // The top byte of the colour is alpha. It follows time rather than the bounce curve: 0.25 x 2
    // x 255 gives 127.
    EXPECT_EQ(body[i].color >> 24, 127u) << i;  // half way in
  }
  const float restWidth = shadowAtRest[1].x - shadowAtRest[0].x;
  // The first two corners span the quad's width, so their distance measures the shadow's scale
  // wherever the quad has moved.
  EXPECT_NEAR(shadow[1].x - shadow[0].x, restWidth * e, 0.01f);
  EXPECT_EQ(shadow[0].color >> 24, static_cast<uint32_t>(255 * e));
}

}  // namespace
}  // namespace DungeonTest
