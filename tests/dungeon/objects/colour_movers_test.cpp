// The colour, scale and idle movers on a figure of named parts: tints and their ramps, kills,
// scales, the controller's push, flight, the boss's idle bob and moved parts, and what they save.
#include "dungeon/objects/color_blink_mover.h"
#include "dungeon/objects/colorize_mover.h"
#include "dungeon/objects/constant_scale_mover.h"
#include "dungeon/objects/control_mover.h"
#include "dungeon/objects/flying_mover.h"
#include "dungeon/objects/hier_mover_boss_idle.h"
#include "dungeon/objects/hier_part_mover.h"
#include "dungeon/objects/xy_scale_mover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/dungeon/objects/mover_fixture.h"
#include "tests/engine/gui/frames_fixture.h"

namespace MoverTest {
namespace {

using Vyr::Color;

// The class adds nothing to its base. Most tests follow one path: Run or Update moves a mover's
// clock, Bent returns the figure's draw records as the mover leaves them, and Of picks one part's
// record by name.
class ColourMoversTest : public MoverFixture {};

// The mover's record written and read back into `into`; the byte count of the record.
size_t RoundTrip(Vyr::HierMover& from, Vyr::HierMover& into) {
  // The flag chooses the direction: false collects bytes, true reads those given. Comparing the
  // read position with the byte count fails the test when the reader takes fewer bytes than the
  // writer made, even if the compared fields agree.
  FramesTest::RecordStream out(false);
  EXPECT_TRUE(from.Serialize(&out));
  FramesTest::RecordStream in(true, out.bytes);
  EXPECT_TRUE(into.Serialize(&in));
  EXPECT_EQ(in.position, out.bytes.size());
  return out.bytes.size();
}

// The mover ends at delay plus duration, 0.5 + 2 = 2.5 s, and both ramps lie inside the duration.
// At 0.625 s, 0.125 of the 0.25 s ramp has passed, so the strength is 0.5; at 2.375 s the same
// 0.125 s is left. Half strength halves the flash's alpha along with its red: 0x80 becomes 0x40
// and 0xFF becomes 0x7F.
TEST_F(ColourMoversTest, TheColorizeWaitsRampsInHoldsAndRampsOut) {
  // Two seconds after half a second of delay, ramps of a quarter second.
  EmwColorizeMover tint(2.0f, Color(0xFF0000FFu), Color(0x80FF0000u), 0.25f, 0.5f);
  struct Step {
    float at;        // seconds since creation
    float strength;
    // A white body comes out as 0xFE in each channel even at strength 0, so an untinted body can't
    // be compared with plain white.
    uint32_t color;  // of the body
    uint32_t flash;
  } steps[] = {{0.25f, 0.0f, 0xFEFEFEFEu, 0u},          {0.5f, 0.0f, 0xFEFEFEFEu, 0u},
               {0.625f, 0.5f, 0xFE7F7FFEu, 0x407F0000u}, {1.0f, 1.0f, 0xFE0000FEu, 0x80FF0000u},
               {2.25f, 1.0f, 0xFE0000FEu, 0x80FF0000u},  {2.375f, 0.5f, 0xFE7F7FFEu, 0x407F0000u}};
  float now = 0.0f;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    // Advances by the gap since the previous sample. Every gap is a multiple of 1/8 s, which a
    // float holds exactly, so no sample lands beside its ramp.
    Run(tint, s.at - now, 0.125f);
    now = s.at;
    EXPECT_FLOAT_EQ(tint.Strength(), s.strength);
    const Vyr::HierDrawList records = Bent(tint);
    EXPECT_EQ(Of(records, "body").color, Color(s.color));
    EXPECT_EQ(Of(records, "body").flash_color, Color(s.flash));
    EXPECT_EQ(Of(records, "shadow").color, Color(0xFFFFFFFFu));
    EXPECT_EQ(tint.dead, 0);
  }
  tint.Update(0.125f);
  EXPECT_EQ(tint.dead, 1);
  EXPECT_EQ(tint.Strength(), 0.0f);

  // An add colour of alpha 0 leaves the flash alone; a negative duration lasts until killed.
  EmwColorizeMover endless(-1.0f, Color(0xFF0000FFu), Color(0x00FF0000u), 0.25f);
  Run(endless, 100.0f, 0.5f);
  EXPECT_EQ(endless.dead, 0);
  const Vyr::HierDrawList records = Bent(endless);
  EXPECT_EQ(Of(records, "body").color, Color(0xFE0000FEu));
  EXPECT_EQ(Of(records, "body").flash_color, Color(0u));
}

// A positive time is the length of the fade, a negative one falls back to the mover's own
// fadeTime, and 0 drops the strength at once. One frame after the kill, 1 - 0.125 / 1 = 0.875 is
// left in the first case and 1 - 0.125 / 0.25 = 0.5 in the second.
TEST_F(ColourMoversTest, KillingAColorizeFadesItOut) {
  struct Case {
    float time;       // given to Kill
    float fadeTime;   // the mover's own
    int frames;       // at 1/8 s until it ends
    float afterOne;   // the strength one frame after the kill
  } cases[] = {{1.0f, 0.25f, 8, 0.875f}, {-1.0f, 0.25f, 2, 0.5f}, {0.0f, 0.25f, 1, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EmwColorizeMover tint(5.0f, Color(0xFF0000FFu), Color(0u), c.fadeTime);
    Run(tint, 2.0f, 0.125f);  // holding
    ASSERT_EQ(tint.Strength(), 1.0f);
    tint.Kill(c.time);
    EXPECT_EQ(tint.Strength(), c.time == 0.0f ? 0.0f : 1.0f);
    tint.Update(0.125f);
    EXPECT_FLOAT_EQ(tint.Strength(), c.afterOne);
    // The Update above was already one frame of the fade, hence the 1 added.
    EXPECT_EQ(1 + FramesAlive(tint, 0.125f), c.frames);
  }
  // A kill at once ends the mover in the frame of the kill, also inside an instance.
  Vyr::StrongRef<EmwColorizeMover> held(new EmwColorizeMover(3.0f));
  instance->InsertMover(held.Get());
  instance->KillAllMovers(0.0f);
  instance->Update(0.1f, 0, 0);
  EXPECT_EQ(instance->GetFirstMover(), nullptr);
}

TEST_F(ColourMoversTest, OutlineSilhouettesAreDrawnWithoutTheTint) {
  EmwColorizeMover tint(-1.0f, Color(0xFF0000FFu), Color(0xFFFF0000u), 0.0f);
  tint.Update(0.1f);
  // The flag is static, so it is put back right after the bend; left set, the second bend would
  // lose its tint too. The mover isn't updated in between, which shows that the flag alone
  // decides.
  EmwMoverFrame::g_outlinePass = true;
  Vyr::HierDrawList records = Bent(tint);
  EmwMoverFrame::g_outlinePass = false;
  EXPECT_EQ(Of(records, "body").color, Color(0xFFFFFFFFu));
  EXPECT_EQ(Of(records, "body").flash_color, Color(0u));
  records = Bent(tint);
  EXPECT_EQ(Of(records, "body").flash_color, Color(0xFFFF0000u));
}

TEST_F(ColourMoversTest, TheBlinkPulsesUntilKilledAtOnce) {
  EmwColorBlinkMover blink(Color(0xFFFF0000u), 1.0f);
  EXPECT_EQ(Of(Bent(blink), "body").color, Color(0xFEFEFEFEu));
  blink.Update(1.0f);  // d = 1: the full colour
  Vyr::HierDrawList records = Bent(blink);
  EXPECT_EQ(Of(records, "body").color, Color(0xFEFE0000u));
  EXPECT_EQ(Of(records, "shadow").color, Color(0xFFFFFFFFu));
  blink.Kill(0.5f);
  Run(blink, 5.0f, 0.25f);
  EXPECT_EQ(blink.dead, 0) << "only a kill at once ends it";
  // This mover is dead as soon as Kill returns, with no Update needed.
  blink.Kill(0.0f);
  EXPECT_EQ(blink.dead, 1);
}

TEST_F(ColourMoversTest, ScalesHoldUntilKilled) {
  EmwConstantScaleMover both(2.0f);
  EmwXYScaleMover axes(2.0f, 0.5f);
  struct Case {
    Vyr::HierMover* mover;
    float x, y;
  } cases[] = {{&both, 2.0f, 2.0f}, {&axes, 2.0f, 0.5f}};
  for (const Case& c : cases) {
    const Vyr::HierDrawList records = Bent(*c.mover);
    for (const char* part : {"shadow", "body"}) {
      EXPECT_FLOAT_EQ(Of(records, part).scale_x, c.x);
      EXPECT_FLOAT_EQ(Of(records, part).scale_y, c.y);
    }
    Run(*c.mover, 10.0f, 0.25f);
    EXPECT_EQ(c.mover->dead, 0);
    c.mover->Kill(0.5f);
    EXPECT_EQ(FramesAlive(*c.mover, 0.125f), 4);
  }
}

TEST_F(ColourMoversTest, TheControllerHoldsTheFigureAndLetsItGoSmoothly) {
  EmwControlMover push({10.0f, -50.0f});
  Vyr::HierDrawList records = Bent(push);
  EXPECT_FLOAT_EQ(Of(records, "body").x, 10.0f);
  EXPECT_FLOAT_EQ(Of(records, "body").y, -50.0f);
  EXPECT_EQ(Of(records, "shadow").color.a(), 191);  // lifted halfway: alpha x 0.75
  EXPECT_FLOAT_EQ(Of(records, "shadow").scale_x, 1.5f);
  EXPECT_FLOAT_EQ(Of(records, "shadow").x, -0.005f);
  // Half of the one-second release is over after 0.5 s, so half the offset is left: (5, -25) from
  // (10, -50).
  push.Kill(1.0f);
  push.Update(0.5f);  // weight 0.5
  records = Bent(push);
  EXPECT_FLOAT_EQ(Of(records, "body").x, 5.0f);
  EXPECT_FLOAT_EQ(Of(records, "body").y, -25.0f);

  push.reserved = 7.0f;
  EmwControlMover back;
  // The record length is split into the 10 bytes that each round trip in this file starts from and
  // 12 for three four-byte values: the offset's x and y, and `reserved`.
  EXPECT_EQ(RoundTrip(push, back), 10u + 12u);
  EXPECT_EQ(back.offset, push.offset);
  EXPECT_EQ(back.reserved, 7.0f);
  EXPECT_TRUE(back.IsSerializable());
}

TEST_F(ColourMoversTest, AFlierDriftsOnlyOnceItHasHeightAndClimbsTowardsItsTarget) {
  EmwFlyingMover fly(1.0f);
  EXPECT_GE(fly.phase, -5000.0f);
  EXPECT_LT(fly.phase, -4000.0f);
  fly.Update(0.1f);
  Vyr::HierDrawList records = Bent(fly);
  EXPECT_EQ(Of(records, "body").x, 0.0f);
  EXPECT_EQ(Of(records, "shadow").x, 0.0f);
  EXPECT_EQ(Of(records, "shadow").y, 0.0f);
  EXPECT_FLOAT_EQ(Of(records, "body").y, -std::sin(fly.phase) * 3.5f);  // the bob alone

  // The climb slows as the target nears and never passes it.
  fly.SetTargetHeight(100.0f);
  // Each update covers dt times the remaining distance: 100 x 0.1 = 10, then 10 + 90 x 0.1 = 19.
  // The 2 s step would give 19 + 81 x 2 = 181, so the share is capped at the whole distance and
  // the height stops at 100.
  fly.Update(0.1f);
  EXPECT_FLOAT_EQ(fly.height, 10.0f);
  fly.Update(0.1f);
  EXPECT_FLOAT_EQ(fly.height, 19.0f);
  fly.Update(2.0f);
  EXPECT_FLOAT_EQ(fly.height, 100.0f);
  records = Bent(fly);
  EXPECT_NE(Of(records, "body").x, 0.0f);
  EXPECT_FLOAT_EQ(Of(records, "shadow").x, Of(records, "body").x / 2.0f);

  EmwFlyingMover back;
  EXPECT_EQ(RoundTrip(fly, back), 10u + 20u);
  EXPECT_EQ(back.phase, fly.phase);
  EXPECT_EQ(back.targetHeight, 100.0f);
}

TEST_F(ColourMoversTest, TheBossIdleKeepsItsLeftLegPlanted) {
  HierMoverBossIdle idle(1.0f);
  idle.Update(1.0f);
  const float bob = std::fabs(std::sin(1.0f)) * 3.5f;
  // Without a "leg_left" part every part bobs.
  Vyr::HierDrawList records = Bent(idle);
  EXPECT_FLOAT_EQ(Of(records, "body").y, -bob);
  EXPECT_FLOAT_EQ(Of(records, "legs").y, -bob);
  EXPECT_EQ(Of(records, "shadow").y, 0.0f);
  EXPECT_EQ(Of(records, "body").color, Color(0xFEFEFEFEu));
  EXPECT_EQ(Of(records, "shadow").color, Color(0xFEFFFFFFu));
  // With one the figure is lifted by that leg's bob.
  PartNamed("legs")->SetName("big_leg_left");
  // The leg is found although "leg_left" is just a part of its name. Doubling the body's amplitude
  // makes its own bob 2 x bob; once the figure is shifted by the leg's bob, the leg ends at 0 and
  // the body at -bob. With equal amplitudes both would be 0 and the shift could not be told from
  // no bob.
  PartNamed("body")->m_BobAmplitude = 7.0f;
  records = Bent(idle);
  EXPECT_FLOAT_EQ(Of(records, "legs").y, 0.0f);
  EXPECT_FLOAT_EQ(Of(records, "body").y, bob - 2.0f * bob);

  // Two spare values are written and dropped on reading.
  idle.color = Color(0x80102030u);
  HierMoverBossIdle back;
  EXPECT_EQ(RoundTrip(idle, back), 10u + 16u + 8u);
  EXPECT_EQ(back.time, 1.0f);
  EXPECT_EQ(back.color, Color(0x80102030u));
  EXPECT_EQ(back.flashColor, Color(0x00FF0000u));
}

TEST_F(ColourMoversTest, APartMoverMovesTheNamedPartsOutAndBack) {
  EmwHierPartMover none(0.5f);
  none.Update(0.25f);
  Vyr::HierDrawList records = Bent(none);
  for (const Vyr::HierDrawRecord& r : records) EXPECT_EQ(r.x, 0.0f);
  EXPECT_EQ(FramesAlive(none, 0.125f), 2);

  EmwHierPartMover arm(0.5f);
  arm.AddEntry("head", 5.0f, -10.0f);
  arm.AddEntry("leg", 1.0f, 1.0f);  // names match exactly: "legs" stays
  // The full offset is reached at half the duration and is gone again at the end. At 0.125 of
  // those 0.25 s half of (5, -10) is applied, which is (2.5, -5).
  struct Case {
    float elapsed, x, y;
  } cases[] = {{0.0f, 0.0f, 0.0f}, {0.125f, 2.5f, -5.0f}, {0.25f, 5.0f, -10.0f}, {0.5f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    // The clock is set directly, so the pose at 0.5 s can be read without an Update running the
    // mover to its end.
    arm.elapsed = c.elapsed;
    records = Bent(arm);
    EXPECT_FLOAT_EQ(Of(records, "head").x, c.x) << c.elapsed;
    EXPECT_FLOAT_EQ(Of(records, "head").y, c.y) << c.elapsed;
    EXPECT_EQ(Of(records, "legs").x, 0.0f);
    EXPECT_EQ(Of(records, "body").y, 0.0f);
  }
}

TEST_F(ColourMoversTest, ColorizeSavesItsTimesAndColours) {
  EmwColorizeMover tint(2.0f, Color(0xFF0000FFu), Color(0x80FF0000u), 0.25f, 0.5f);
  // `elapsed` counts from the end of the delay: 1 s of update less 0.5 s of delay leaves 0.5.
  tint.Update(1.0f);
  EXPECT_TRUE(tint.IsSerializable());
  EmwColorizeMover back;
  // The 12 bytes are the three times and the 8 are the two colours compared below, so the record
  // has no separate field for the delay.
  EXPECT_EQ(RoundTrip(tint, back), 10u + 12u + 8u);
  EXPECT_EQ(back.elapsed, 0.5f);
  EXPECT_EQ(back.duration, 2.0f);
  EXPECT_EQ(back.fadeTime, 0.25f);
  EXPECT_EQ(back.multiColor, Color(0xFF0000FFu));
  EXPECT_EQ(back.addColor, Color(0x80FF0000u));
  tint.serialize = 0;
  EXPECT_FALSE(tint.IsSerializable());
}

}  // namespace
}  // namespace MoverTest
