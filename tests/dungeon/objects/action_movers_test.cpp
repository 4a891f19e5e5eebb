// The jump, impact and action movers on a figure of named parts: what each does to body and shadow
// records over its clock, how it ends and what it saves.
#include "dungeon/objects/accel_mover.h"
#include "dungeon/objects/action_mover.h"
#include "dungeon/objects/action_movers.h"
#include "dungeon/objects/bleat_mover.h"
#include "dungeon/objects/monster_cast_mover.h"
#include "dungeon/objects/rotate_mover.h"
#include "dungeon/objects/fall_down_mover.h"
#include "dungeon/objects/hit_mover.h"
#include "dungeon/objects/jump_flex_mover.h"
#include "dungeon/objects/jump_float_mover.h"
#include "dungeon/objects/jump_mover.h"
#include "dungeon/objects/kangaroo_jump_mover.h"
#include "dungeon/objects/laugh_mover.h"
#include "dungeon/objects/leg_stomp_mover.h"
#include "dungeon/objects/monster_shake_mover.h"
#include "dungeon/objects/smash_mover.h"
#include "dungeon/objects/spider_lob_attack_mover.h"
#include "dungeon/objects/zombie_plant_attack_mover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "dungeon/objects/hier_part_mover.h"
#include "engine/anim/easing.h"
#include "tests/dungeon/objects/mover_fixture.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/engine/gui/frames_fixture.h"

namespace MoverTest {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using Vyr::Color;

class ActionMoversTest : public MoverFixture {};

TEST_F(ActionMoversTest, TheJumpLandsAtSixTenthsAndHopsAgainAtFourTenthsHeight) {
  struct Case {
    float elapsed;
    float lift;  // of the body
    float a;     // how far up the current hop is: the shadow shifts 20 by it and grows 0.3 by it
  } cases[] = {{0.3f, 100.0f, 1.0f}, {0.6f, 0.0f, 0.0f}, {0.8f, 40.0f, 1.0f}, {1.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    EmwJumpMover jump(100.0f, 1.0f, true);
    jump.elapsed = c.elapsed;
    const Vyr::HierDrawList records = Bent(jump);
    EXPECT_NEAR(Of(records, "body").y, -c.lift, 1e-3f);
    EXPECT_NEAR(Of(records, "legs").y, -c.lift, 1e-3f);
    EXPECT_NEAR(Of(records, "shadow").y, -8.0f * c.a, 1e-3f);
    EXPECT_NEAR(Of(records, "shadow").scale_x, 1.0f + 0.3f * c.a, 1e-4f);
  }
  // At the top of the first jump the shadow is shifted, fainter and larger.
  EmwJumpMover jump(100.0f, 1.0f, true);
  jump.elapsed = 0.3f;
  Vyr::HierDrawList records = Bent(jump);
  EXPECT_FLOAT_EQ(Of(records, "shadow").x, -20.0f);
  EXPECT_EQ(Of(records, "shadow").color, Color(0xB2FFFFFFu));  // alpha 255 x 0.7, truncated
  // Without the flag the shadow stays as it is.
  EmwJumpMover flat(100.0f, 1.0f, false);
  flat.elapsed = 0.3f;
  records = Bent(flat);
  EXPECT_EQ(Of(records, "shadow").x, 0.0f);
  EXPECT_EQ(Of(records, "shadow").color, Color(0xFFFFFFFFu));
  // The clock ends the jump at its duration.
  EmwJumpMover timed(100.0f, 0.5f);
  EXPECT_EQ(FramesAlive(timed, 0.125f), 4);
}

TEST_F(ActionMoversTest, LiftsAndTurnsOfTheOtherJumpsAndFalls) {
  // Kangaroo: at mid-hop the body is at full height and stretched; the legs part keeps the rest.
  EmwKangarooJumpMover kangaroo(100.0f, 1.0f);
  kangaroo.elapsed = 0.5f;
  Vyr::HierDrawList records = Bent(kangaroo);
  EXPECT_NEAR(Of(records, "legs").y, -100.0f, 1e-3f);
  EXPECT_NEAR(Of(records, "body").y, -100.0f, 1e-3f);  // same bob values as the legs
  EXPECT_FLOAT_EQ(Of(records, "body").scale_y, 1.125f);
  EXPECT_NEAR(Of(records, "shadow").scale_x, 0.7f, 1e-5f);

  // Jump and float: up to the height after the jump time, down to the floor after the fall.
  struct FloatCase {
    float elapsed, lift, tolerance;
  } floats[] = {{0.0f, 0.0f, 0.0f}, {0.5f, 50.0f, 1e-3f}, {1.5f, 50.0f, 5.0f}, {2.6f, 25.0f, 1e-3f}, {2.7f, 0.0f, 0.0f}};
  for (const FloatCase& c : floats) {
    EmwJumpFloatMover hover(50.0f, 0.5f, 2.0f, 0.2f);
    hover.elapsed = c.elapsed;
    EXPECT_NEAR(Of(Bent(hover), "body").y, -c.lift, c.tolerance) << c.elapsed;
  }

  // Smash: at the top at 85 % of the duration, on the floor at its end.
  EmwSmashMover smash(100.0f, 1.0f, 0.0f, true);
  smash.elapsed = 0.85f;
  records = Bent(smash);
  EXPECT_FLOAT_EQ(Of(records, "body").y, -100.0f);
  EXPECT_EQ(Of(records, "shadow").color.a(), 127);
  EXPECT_FLOAT_EQ(Of(records, "shadow").scale_y, 2.0f);
  smash.elapsed = 1.0f;
  EXPECT_FLOAT_EQ(Of(Bent(smash), "body").y, 0.0f);
  EmwSmashMover waiting(100.0f, 1.0f, 0.5f);
  EXPECT_FLOAT_EQ(Of(Bent(waiting), "body").y, 0.0f);

  // Fall down: highest as the fall is half done, lying on its side from 90 % of the duration.
  struct FallCase {
    bool keelRight;
    float elapsed, lift, rotation;
  } falls[] = {{true, 0.45f, 150.0f, kPi / 6.0f}, {true, 0.9f, 75.0f, kPi / 2.0f}, {false, 1.0f, 75.0f, -kPi / 2.0f}};
  for (const FallCase& c : falls) {
    EmwFallDownMover fall(150.0f, 1.0f, c.keelRight);
    fall.elapsed = c.elapsed;
    records = Bent(fall);
    EXPECT_NEAR(Of(records, "body").y, -c.lift, 1e-3f) << c.elapsed;
    EXPECT_NEAR(Of(records, "body").rotation, c.rotation, 1e-5f) << c.elapsed;
    EXPECT_EQ(Of(records, "shadow").rotation, 0.0f);
  }

  // Push: the body moves by e^2 x accel; the shadow follows sideways only, drifting as it fades.
  EmwAccelMover push(1.0f, 0.0f, 30.0f, -100.0f);
  push.elapsed = 0.5f;
  records = Bent(push);
  EXPECT_FLOAT_EQ(Of(records, "body").x, 7.5f);
  EXPECT_FLOAT_EQ(Of(records, "body").y, -25.0f);
  EXPECT_FLOAT_EQ(Of(records, "shadow").x, 2.5f);
  EXPECT_FLOAT_EQ(Of(records, "shadow").y, -2.0f);
  EXPECT_EQ(Of(records, "shadow").color.a(), 191);
  EXPECT_FLOAT_EQ(Of(records, "shadow").scale_x, 1.5f);
}

TEST_F(ActionMoversTest, TheFlexWaitsOutItsDelayAndSquatsStretchesAndSettles) {
  // A delay shorter than a frame: the first advance is by the part of the step the delay still had.
  EmwJumpFlexMover shortDelay(0.2f, 1.0f, false, 0.01f);
  shortDelay.Update(0.05f);
  EXPECT_NEAR(shortDelay.phase, 0.08f, 1e-6f);
  // A longer delay shows nothing while it runs.
  EmwJumpFlexMover longDelay(0.2f, 1.0f, false, 0.1f);
  longDelay.Update(0.05f);
  EXPECT_LT(longDelay.phase, 0.0f);
  EXPECT_EQ(Of(Bent(longDelay), "body").scale_y, 1.0f);

  struct Case {
    float phase;
    bool forPlayer;
    float scaleY, y;
  } cases[] = {{0.25f, false, (0.125f - 1.0f) * 0.2f + 1.0f, 0.0f},  // squat: b = |(-0.5)^3|
               {1.0f, false, 0.95f, 0.0f},                                 // stretch under way: b 0.75
               {1.0f, true, 0.95f, 0.05f * 55.0f},
               {2.5f, false, 1.0f, 0.0f}};                                 // settled
  for (const Case& c : cases) {
    EmwJumpFlexMover flex(0.2f, 1.0f, c.forPlayer);
    flex.phase = c.phase;
    const Vyr::HierDrawList records = Bent(flex);
    EXPECT_NEAR(Of(records, "body").scale_y, c.scaleY, 1e-5f) << c.phase;
    EXPECT_NEAR(Of(records, "body").y, c.y, 1e-4f) << c.phase;
    EXPECT_EQ(Of(records, "shadow").scale_y, 1.0f);
  }
  EmwJumpFlexMover timed(0.2f, 1.0f);  // 2.5 phases at 8 per second
  EXPECT_EQ(FramesAlive(timed, 0.0625f), 5);
}

TEST_F(ActionMoversTest, AHitTintsTheColourOrWithNoStrengthTheFlash) {
  struct Case {
    float strength;
    uint32_t color, flash;  // of the body at the hit's start
  } cases[] = {{4.0f, 0xFEFE0000u, 0x00000000u}, {0.0f, 0xFFFFFFFFu, 0xFFFF0000u}, {-4.0f, 0xFFFFFFFFu, 0xFFFF0000u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strength);
    EmwHitMover hit(c.strength, 4.0f, Color(0xFFFF0000u));
    Vyr::HierDrawList records = Bent(hit);
    EXPECT_EQ(Of(records, "body").color, Color(c.color));
    EXPECT_EQ(Of(records, "body").flash_color, Color(c.flash));
    EXPECT_EQ(Of(records, "shadow").color, Color(0xFFFFFFFFu));
    EXPECT_EQ(Of(records, "shadow").flash_color, Color(0u));
    // Every record shakes alike, by at most the strength.
    EXPECT_EQ(Of(records, "shadow").x, Of(records, "body").x);
    EXPECT_LE(std::fabs(Of(records, "body").x), std::fabs(c.strength) + 1e-4f);
    // At its end the tint and the shake are gone.
    EXPECT_EQ(FramesAlive(hit, 0.125f), 2);
    records = Bent(hit);
    EXPECT_EQ(Of(records, "body").flash_color, Color(0u));
    EXPECT_EQ(Of(records, "body").x, 0.0f);
  }
}

TEST_F(ActionMoversTest, TheChargeShakeTremblesUpAndSidewaysButNeverDown) {
  EmwMonsterShakeMover shake(2.0f, 4.0f, 0.3f);
  shake.progress = 1.0f;
  float lowest = 0.0f, left = 0.0f, right = 0.0f;
  for (int i = 0; i < 200; ++i) {
    const Vyr::HierDrawList records = Bent(shake);
    for (const Vyr::HierDrawRecord& r : records) {
      EXPECT_LE(r.y, 0.0f);
      EXPECT_GE(r.y, -4.0f);
      EXPECT_LE(std::fabs(r.x), 4.0f);
      EXPECT_FLOAT_EQ(r.scale_x, 1.3f);
      lowest = std::min(lowest, r.y);
      left = std::min(left, r.x);
      right = std::max(right, r.x);
    }
  }
  EXPECT_LT(lowest, -2.0f);
  EXPECT_LT(left, -2.0f);
  EXPECT_GT(right, 2.0f);
  EmwMonsterShakeMover timed(1.0f);
  EXPECT_EQ(FramesAlive(timed, 0.25f), 4);
}

TEST_F(ActionMoversTest, TheChargeShakeGrowsSpritesAboutTheirLowerMiddle) {
  // Body sprite 20 x 30 with its hot spot at (10, 30); arm 8 x 16 at (4, 0); the shadow is not moved.
  instance.reset();
  hierarchy = AnimTest::MakeBoxedFigure("shaken.hier");
  instance.reset(hierarchy->CreateInstance());
  EmwMonsterShakeMover grow(2.0f, 0.0f, 0.3f);
  grow.progress = 1.0f;
  const Vyr::HierDrawList records = Bent(grow);
  EXPECT_NEAR(Of(records, "body").x, 0.0f, 1e-5f);
  EXPECT_NEAR(Of(records, "body").y, 9.0f - 6.75f, 1e-5f);
  EXPECT_NEAR(Of(records, "arm").y, -3.6f, 1e-5f);
  EXPECT_EQ(Of(records, "shadow").y, 0.0f);
  EXPECT_FLOAT_EQ(Of(records, "shadow").scale_y, 1.3f);
}

TEST_F(ActionMoversTest, LegsStompInTurn) {
  std::vector<Part> parts = {{"shadow", 0, 3}, {"body", 1, 0}, {"head", 1, 1}, {"legs", 1, 3}, {"leg_x", 1, 3}};
  for (int i = 0; i < 8; ++i) parts.push_back({"leg_" + std::to_string(i), 1, 3});
  Build(parts);
  // Each leg is fully up (8 units) at its own phase of the stomp: 0.25 + digit / divisor / 2, with
  // the divisor 1 for one or two legs, else the leg count less one.
  struct Case {
    int32_t legs;
    const char* part;
    float phase;
  } cases[] = {{8, "leg_0", 0.25f}, {8, "leg_3", 0.25f + 3.0f / 14.0f}, {8, "leg_7", 0.75f},
               {1, "leg_1", 0.75f}, {2, "leg_1", 0.75f},                {3, "leg_1", 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " of " + std::to_string(c.legs));
    EmwLegStompMover stomp(2, c.legs, 1.0f);
    stomp.stompsLeft = 1.0f + c.phase;
    Vyr::HierDrawList records = Bent(stomp);
    EXPECT_NEAR(Of(records, c.part).y, -8.0f, 1e-3f);
    EXPECT_EQ(Of(records, "legs").y, 0.0f);
    EXPECT_EQ(Of(records, "leg_x").y, 0.0f) << "no digit: never lifted";
    stomp.stompsLeft = 1.0f + c.phase + 0.5f;
    EXPECT_NEAR(Of(Bent(stomp), c.part).y, 0.0f, 1e-3f) << "half a stomp away it is down";
  }
  // The count runs down, so within a stomp the leg of the highest digit lifts first.
  EmwLegStompMover stomp(2, 8, 1.0f);
  std::vector<int> peakFrame(8, -1);
  std::vector<float> peak(8, 0.0f);
  for (int frame = 0; !stomp.dead && frame < 200; ++frame) {
    stomp.Update(0.01f);
    if (stomp.stompsLeft < 1.0f) break;
    const Vyr::HierDrawList records = Bent(stomp);
    for (int i = 0; i < 8; ++i) {
      const float lift = -Of(records, "leg_" + std::to_string(i)).y;
      if (lift > peak[i]) peak[i] = lift, peakFrame[i] = frame;
    }
  }
  for (int i = 1; i < 8; ++i) EXPECT_LT(peakFrame[i], peakFrame[i - 1]) << i;
  // The main body shudders, body type 1 bobs.
  EmwLegStompMover body(2, 8, 1.0f);
  body.stompsLeft = 1.0f + 1.0f / 12.0f;
  EXPECT_NEAR(Of(Bent(body), "body").y, 2.0f, 1e-4f);
  body.stompsLeft = 1.5f;
  EXPECT_NEAR(Of(Bent(body), "head").y, 4.0f, 1e-4f);
  EXPECT_EQ(FramesAlive(body, 0.25f), 6);
}

TEST_F(ActionMoversTest, LungesRunTheirActionCountDown) {
  struct Case {
    uint8_t actions;
    int frames;  // at 1/8 s, 1 action per second
  } cases[] = {{0, 8}, {1, 8}, {2, 16}, {3, 24}};
  for (const Case& c : cases) {
    EmwActionMover lunge(10.0f, 0.0f, 1.0f, c.actions);
    EXPECT_EQ(FramesAlive(lunge, 0.125f), c.frames) << int(c.actions);
    EmwZombiePlantAttackMover plant(10.0f, 0.0f, 1.0f, c.actions);
    EXPECT_EQ(FramesAlive(plant, 0.125f), c.frames) << int(c.actions);
  }
  EXPECT_FLOAT_EQ(EmwActionMover(0, 0, 4.0f).GetActionDuration(), 0.25f);

  // A quarter into the action: halfway out, the body lifted by its bob amplitude x 1.5, the
  // shadow shrunk; three quarters in: halfway back, no lift.
  struct Pose {
    const char* mover;
    float progress;
    float bodyY, headY, shadowY, shadowScale;
  } poses[] = {
      {"action", 0.25f, -5.0f - 3.5f * 1.5f, -5.0f - 3.5f * 1.5f, -5.0f, 0.9f},
      {"action", 0.75f, -5.0f, -5.0f, -5.0f, 1.0f},
      {"spider", 0.25f, -5.0f - 13.5f * 2.5f * 1.5f, -5.0f - 13.5f * 2.5f * 1.5f, -5.0f, 0.9f},
      {"plant", 0.25f, -5.0f - 3.5f * 1.5f, 0.0f, 0.0f, 1.0f},  // only the main body type moves
  };
  for (const Pose& p : poses) {
    SCOPED_TRACE(std::string(p.mover) + " at " + std::to_string(p.progress));
    EmwActionMover action(20.0f, -10.0f);
    EmwSpiderLobAttackMover spider(20.0f, -10.0f);
    EmwZombiePlantAttackMover plant(20.0f, -10.0f);
    const std::string kind = p.mover;
    EmwGenericActionMover* mover = kind == "action" ? static_cast<EmwGenericActionMover*>(&action)
                                   : kind == "spider" ? static_cast<EmwGenericActionMover*>(&spider)
                                                      : static_cast<EmwGenericActionMover*>(&plant);
    mover->progress = p.progress;
    const Vyr::HierDrawList records = Bent(*mover);
    EXPECT_NEAR(Of(records, "body").x, 10.0f, 1e-4f);
    EXPECT_NEAR(Of(records, "body").y, p.bodyY, 1e-3f);
    EXPECT_NEAR(Of(records, "head").y, p.headY, 1e-3f);
    EXPECT_NEAR(Of(records, "shadow").y, p.shadowY, 1e-3f);
    EXPECT_NEAR(Of(records, "shadow").scale_x, p.shadowScale, 1e-5f);
  }
}

TEST_F(ActionMoversTest, ACastLiftsByThirtyTwoUnitsAndEndsOnlyWhenKilled) {
  EmwMonsterCastMover cast;
  EXPECT_EQ(cast.height, 32.0f);
  struct Case {
    float elapsed, lift;
  } cases[] = {{0.0f, 0.0f}, {1.0f, 32.0f}, {2.0f, 24.0f}, {3.0f, 32.0f}};
  for (const Case& c : cases) {
    cast.elapsed = c.elapsed;
    const Vyr::HierDrawList records = Bent(cast);
    EXPECT_NEAR(Of(records, "body").y, -c.lift, 1e-3f) << c.elapsed;
    EXPECT_NEAR(Of(records, "shadow").scale_x, 1.0f - c.lift / 32.0f, 1e-5f);
  }
  // Over its first seconds the lift stays within the back curve's small overshoot of 32.
  EmwMonsterCastMover rising;
  float highest = 0.0f;
  for (int frame = 0; frame < 400; ++frame) {
    rising.Update(0.01f);
    highest = std::max(highest, -Of(Bent(rising), "body").y);
  }
  EXPECT_GT(highest, 32.0f);
  EXPECT_LT(highest, 32.5f);
  EXPECT_EQ(rising.dead, 0);

  // The countdown kills it over 0.2 s.
  EmwMonsterCastMover timed(0.5f);
  for (int frame = 0; frame < 3; ++frame) timed.Update(0.125f);
  EXPECT_FALSE(timed.IsBeingKilled());
  timed.Update(0.125f);
  EXPECT_TRUE(timed.IsBeingKilled());
  EXPECT_EQ(FramesAlive(timed, 0.125f), 1);
}

TEST_F(ActionMoversTest, TheRotationTurnsTwiceAgainstTheDirectionOrder) {
  instance->SetCurrentDir(3);
  EmwRotateMover rotate(1.0f, 255, 16, -1);
  Vyr::HierDrawList records = Rest();
  std::vector<int> seen;
  for (int k = 0; k <= 16; ++k) {
    if (k > 0) rotate.Update(1.0f / 16.0f);
    const Vyr::HierDrawList before = records;
    rotate.Apply(0.0f, records, instance.get());
    EXPECT_EQ(records.size(), before.size());
    seen.push_back(instance->GetCurrentDir());
  }
  const std::vector<int> expected = {3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1, 0, 7, 6, 5, 4, 3};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(rotate.dead, 1);
  EXPECT_EQ(rotate.startDir, 3);

  // A hierarchy without directions: the mover ends at once and the figure keeps its direction.
  hierarchy->direction_count = 0;
  EmwRotateMover stuck;
  stuck.Update(0.25f);
  stuck.Apply(0.0f, records, instance.get());
  EXPECT_EQ(stuck.dead, 1);
  EXPECT_EQ(instance->GetCurrentDir(), 3);
}

TEST_F(ActionMoversTest, BleatAndLaughMoveOnlyTheMainBody) {
  EmwBleatMover bleat;
  bleat.progress = 0.5f;
  Vyr::HierDrawList records = Bent(bleat);
  EXPECT_FLOAT_EQ(Of(records, "body").y, 5.0f);
  EXPECT_EQ(Of(records, "head").y, 0.0f);
  EmwBleatMover timed;
  EXPECT_EQ(FramesAlive(timed, 0.25f), 3);

  EmwLaughMover laugh(2.0f);
  EXPECT_EQ(Of(Bent(laugh), "body").y, 0.0f) << "the envelope starts at 0";
  laugh.elapsed = 1.0f;
  records = Bent(laugh);
  EXPECT_NE(Of(records, "body").y, 0.0f);
  EXPECT_EQ(Of(records, "head").y, 0.0f);
  EXPECT_EQ(Of(records, "shadow").y, 0.0f);
  EmwLaughMover timedLaugh(1.0f);
  EXPECT_EQ(FramesAlive(timedLaugh, 0.25f), 5);
  EXPECT_EQ(timedLaugh.elapsed, 1.0f);
}

TEST_F(ActionMoversTest, SavedMoversReadBackTheirFields) {
  EXPECT_TRUE(EmwMonsterShakeMover().IsSerializable());
  EXPECT_TRUE(EmwLaughMover().IsSerializable());
  EXPECT_TRUE(EmwMonsterCastMover().IsSerializable());
  EXPECT_FALSE(EmwHitMover().IsSerializable());
  EXPECT_FALSE(EmwActionMover().IsSerializable());
  EXPECT_FALSE(EmwJumpMover().IsSerializable());

  // Base fields (10 bytes), then progress, charge time, grow and shake, in that order.
  EmwMonsterShakeMover shake(1.5f, 6.0f, 0.25f);
  shake.progress = 0.5f;
  FramesTest::RecordStream out(false);
  ASSERT_TRUE(shake.Serialize(&out));
  ASSERT_EQ(out.bytes.size(), 10u + 16u);
  float fields[4];
  std::memcpy(fields, out.bytes.data() + 10, sizeof fields);
  EXPECT_EQ(fields[0], 0.5f);
  EXPECT_EQ(fields[1], 1.5f);
  EXPECT_EQ(fields[2], 0.25f);
  EXPECT_EQ(fields[3], 6.0f);
  EmwMonsterShakeMover back;
  FramesTest::RecordStream in(true, out.bytes);
  ASSERT_TRUE(back.Serialize(&in));
  EXPECT_EQ(back.chargeTime, 1.5f);
  EXPECT_EQ(back.shake, 6.0f);
  EXPECT_EQ(back.grow, 0.25f);

  EmwMonsterCastMover cast;
  cast.elapsed = 2.5f;
  FramesTest::RecordStream castOut(false);
  ASSERT_TRUE(cast.Serialize(&castOut));
  EXPECT_EQ(castOut.bytes.size(), 18u);
  EmwMonsterCastMover castBack;
  FramesTest::RecordStream castIn(true, castOut.bytes);
  ASSERT_TRUE(castBack.Serialize(&castIn));
  EXPECT_EQ(castBack.elapsed, 2.5f);
  // A record cut short fails.
  FramesTest::RecordStream cut(true, std::vector<uint8_t>(castOut.bytes.begin(), castOut.bytes.end() - 2));
  EXPECT_FALSE(EmwLaughMover().Serialize(&cut));
}

TEST_F(ActionMoversTest, TheSpiderLobTakesItsSlotFromTheActionMoversPool) {
  Vyr::StrongRef<Vyr::HierMover> spider(new EmwSpiderLobAttackMover(1.0f, 2.0f));
  void* slot = spider.Get();
  spider = nullptr;
  Vyr::StrongRef<Vyr::HierMover> action(new EmwActionMover);
  // The sanitizer build gives every slot a heap allocation of its own.
  if (Vyr::SlotPool::kPooling) { EXPECT_EQ(static_cast<void*>(action.Get()), slot); }
  EXPECT_NE(Vyr::Cast<EmwActionMover>(Vyr::StrongRef<Vyr::HierMover>(new EmwSpiderLobAttackMover).Get()), nullptr);
}

}  // namespace
}  // namespace MoverTest

TEST(MoverClocks, AClockOfNoLengthEndsAtTheFirstUpdate) {
  struct Case {
    const char* name;
    Vyr::HierMover* mover;
  };
  const Case cases[] = {
      {"fall of no duration", new EmwFallDownMover(150.0f, 0.0f)},
      {"push of no duration", new EmwAccelMover(0.0f)},
      {"part mover of no duration", new EmwHierPartMover(0.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<Vyr::HierMover> mover(c.mover);
    mover->Update(1.0f / 60);
    EXPECT_TRUE(mover->dead);
  }
}
