// The falling arrow: its flight and landing with the look's floor-hit effect and sound, its fade and
// removal, its record and tilt, and the shaft, head, trail and glow quads it draws.
#include <cmath>
#include <cstring>
#include <numbers>

#include "game/rules/presentation/vertical_arrow_obj.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/game/rules/presentation/board_drawing_fixture.h"

namespace PresentationTest {
namespace {

using Vyr::StrongRef;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kPlainHit = "effects\\spear_floor_hit.vyr";

// Fixture for the arrow tests. It keeps references to the effects and the landing sound for the
// length of a test, so the tests can compare them by name through Effects() and Played().
class VerticalArrowTest : public BoardDrawingTest {
 protected:
  // The base fixture is set up first, because the effects and the sound are registered into what
  // it builds.
  void SetUp() override {
    BoardDrawingTest::SetUp();
    for (const char* name : {kPlainHit, "effects\\spear_fire_floor_hit.vyr", "effects\\spear_ice_floor_hit.vyr",
                             "effects\\spear_poison_floor_hit.vyr", "effects\\arrow_trail.vyr"})
      effects.push_back(KnownEffect(name));
    landSound = ManagedSound(VerticalArrowObj::kLandSound);
  }
  // The held references are dropped before the base fixture is torn down, the reverse of the order
  // in SetUp.
  void TearDown() override {
    effects.clear();
    landSound.Reset();
    BoardDrawingTest::TearDown();
  }
  // An arrow made by its class name, flying along the velocity for the duration, on the board.
  StrongRef<VerticalArrowObj> Shoot(float x, float y, float duration, Vyr::Point2D<float> velocity, int32_t look = 0) {
    // The arrow is created through the class registry, so this also checks that the class is
    // registered under that name and can be created from it. `made` keeps the object alive until
    // `arrow` holds its own reference.
    StrongRef<Vyr::RefObj> made(Vyr::Class::FindClass("VerticalArrowObj")->CreateRefInstance());
    StrongRef<VerticalArrowObj> arrow(Vyr::Cast<VerticalArrowObj>(made.Get()));
    EXPECT_TRUE(arrow);
    arrow->SetPos(x, y);
    arrow->flightDuration = duration;
    arrow->velocity = velocity;
    arrow->look = look;
    // The tilt is derived from the velocity, so it has to be computed after the velocity is set.
    // The fade is left at the constructor's -1, which means the arrow is still flying.
    arrow->ComputeTilt();
    EXPECT_TRUE(scene->InsertDungObj(arrow.Get(), false));
    return arrow;
  }

  std::vector<StrongRef<Vyr::ParticleEffect>> effects;
  StrongRef<Vyr::Sound> landSound;
};

TEST_F(VerticalArrowTest, AnArrowFliesForItsFlightTimeThenLandsWhereItIs) {
  struct Case {
    const char* name;
    float duration;
    int flyingUpdates;  // of 0.25 s each before the landing update
    float landedX;
  };
  // With 0.25 s updates, a 1 s flight moves 25 units at 0.25, 0.5 and 0.75 s, reaching 575, and
  // lands on the fourth update. A 0.6 s flight moves twice, to 550, and lands when the clock
  // passes 0.6 at 0.75 s.
  const Case cases[] = {
      {"no flight time: lands at its first update without moving", 0.0f, 0, 500},
      {"one second at 100 units per second", 1.0f, 3, 575},
      {"a flight time between two updates", 0.6f, 2, 550},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<VerticalArrowObj> arrow = Shoot(500, 600, c.duration, {100, 0});
    // The whole flag word is compared, so a bit added to or dropped from a new arrow's flags fails
    // here.
    EXPECT_EQ(arrow->flags, 0x1C110u);
    for (int i = 0; i < c.flyingUpdates; ++i) {
      arrow->UpdateObj(0.25f, scene.Get());
      EXPECT_EQ(arrow->fade, -1.0f);
    }
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(Effects().empty());
    arrow->UpdateObj(0.25f, scene.Get());
    EXPECT_FLOAT_EQ(arrow->x, c.landedX) << "the landing update does not move";
    // The landing update already counts towards the fade: it starts from 0 and gains 0.25 s times
    // 0.5 per second, which is 0.125.
    EXPECT_FLOAT_EQ(arrow->fade, 0.125f);
    EXPECT_TRUE(arrow->HasFlags(EmwDungObj::FLAG_MAIN_PASS));
    EXPECT_FALSE(arrow->HasFlags(EmwDungObj::FLAG_FRONT_PASS)) << "landed arrows join the y-sorted pass";
    EXPECT_EQ(Effects(), std::vector<std::string>{kPlainHit});
    EXPECT_EQ(Played(), std::vector<std::string>{VerticalArrowObj::kLandSound});
    // The next case expects Effects() to be empty while its arrow flies, so this arrow and the hit
    // effect it left are removed first.
    scene->RemoveDungObj(arrow.Get(), 0.0f);
    for (EmwPartFXObj* fx : ObjectsOf<EmwPartFXObj>()) scene->RemoveDungObj(fx, 0.0f);
  }
}

TEST_F(VerticalArrowTest, EachLookLandsWithItsFloorHitEffect) {
  struct Case {
    int32_t look;
    const char* effect;
  };
  // Look 4 is a valid look with sprites of its own, yet it shares the plain hit effect. -1 and 255
  // check both sides of the table, so a bad look must not index outside it.
  const Case cases[] = {
      {0, kPlainHit},
      {1, "effects\\spear_fire_floor_hit.vyr"},
      {2, "effects\\spear_ice_floor_hit.vyr"},
      {3, "effects\\spear_poison_floor_hit.vyr"},
      {4, kPlainHit},
      // Looks outside the table draw nothing but land as the plain arrow does.
      {5, kPlainHit},
      {255, kPlainHit},
      {-1, kPlainHit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    // A flight time of 0 lands the arrow on its first update without moving, so the hit effect
    // must stand exactly at 300, 300.
    StrongRef<VerticalArrowObj> arrow = Shoot(300, 300, 0.0f, {0, 1}, c.look);
    arrow->UpdateObj(0.1f, scene.Get());
    const std::vector<EmwPartFXObj*> hits = ObjectsOf<EmwPartFXObj>();
    // Stopping here unless there is exactly one effect keeps hits[0] below from reading an empty
    // list.
    ASSERT_EQ(Effects(), std::vector<std::string>{c.effect});
    EXPECT_EQ(hits[0]->GetPos(), Vyr::Point2D<float>(300, 300));
    EXPECT_EQ(Played(), std::vector<std::string>{VerticalArrowObj::kLandSound});
    scene->RemoveDungObj(hits[0], 0.0f);
    scene->RemoveDungObj(arrow.Get(), 0.0f);
  }
}

TEST_F(VerticalArrowTest, ALandedArrowStopsItsTrailThenFadesAndLeavesAfterTwoSeconds) {
  StrongRef<VerticalArrowObj> arrow = Shoot(400, 400, 0.5f, {0, -50});
  EmwPartFXObj* trail = scene->AddFxToObj("effects\\arrow_trail.vyr", arrow.Get(), true, false);
  ASSERT_NE(trail, nullptr);
  // SetTrail tells the arrow which effect to stop on landing. The effect itself was created and
  // attached by the scene.
  arrow->SetTrail(trail);
  arrow->UpdateObj(0.25f, scene.Get());
  EXPECT_FALSE(trail->GetEffectInstance()->IsStopped()) << "flying";
  arrow->UpdateObj(0.25f, scene.Get());
  EXPECT_TRUE(trail->GetEffectInstance()->IsStopped()) << "landed";
  // Fading at half a unit per second from the landing update on.
  float fade = arrow->fade;
  // After the landing update the fade is 0.125, and each 0.1 s step adds 0.05. Seventeen steps
  // give 0.975, so the arrow is still there; the eighteenth gives 1.025 and removes it. The
  // tolerance below is therefore just over one step.
  while (arrow->IsInScene()) {
    EXPECT_LT(fade, 1.0f);
    arrow->UpdateObj(0.1f, scene.Get());
    fade += 0.05f;
  }
  EXPECT_NEAR(fade, 1.0f, 0.051f);
}

TEST_F(VerticalArrowTest, ASilentLandingLeavesAtTheNextUpdateWithoutEffectOrSound) {
  StrongRef<VerticalArrowObj> arrow = Shoot(400, 400, 3.0f, {0, 10});
  EmwPartFXObj* trail = scene->AddFxToObj("effects\\arrow_trail.vyr", arrow.Get(), true, false);
  arrow->SetTrail(trail);
  // Land is called directly, well before the 3 s flight is over, with the flag that makes it
  // silent. The arrow changes to the main pass at once but stays in the scene until its next
  // update.
  arrow->Land(scene.Get(), true);
  EXPECT_TRUE(trail->GetEffectInstance()->IsStopped());
  EXPECT_TRUE(arrow->HasFlags(EmwDungObj::FLAG_MAIN_PASS));
  EXPECT_TRUE(arrow->IsInScene());
  // At the normal rate 0.01 s would add only 0.005 to the fade, far from the 1 that ends it, so
  // leaving now is due to the silent landing and not to ordinary fading.
  arrow->UpdateObj(0.01f, scene.Get());
  EXPECT_FALSE(arrow->IsInScene());
  // The stopped trail is still listed, and no floor-hit effect has joined it.
  EXPECT_EQ(Effects(), std::vector<std::string>{"effects\\arrow_trail.vyr"});
  EXPECT_TRUE(Played().empty());
}

TEST_F(VerticalArrowTest, TheRecordKeepsTheFlightAndTheTiltIsReadBackFromTheVelocity) {
  struct Case {
    const char* name;
    float direction;  // the tilt the velocity gives
    float tilt;       // the tilt loaded
  };
  // Two ranges of tilt snap to their lower end, one starting at 5.0 and one at 0.5. The other rows
  // sit just outside each range and must come through unchanged.
  const Case cases[] = {
      {"5.3 snaps down to 5.0", 5.3f, 5.0f},       {"0.8 snaps down to 0.5", 0.8f, 0.5f},
      {"5.65 is above the band", 5.65f, 5.65f},   {"1.15 is above the band", 1.15f, 1.15f},
      {"0.45 is below the band", 0.45f, 0.45f},   {"4.9 is below the band", 4.9f, 4.9f},
      {"straight down the board", kPi, kPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // tilt = atan2(-vx, vy) + pi.
    const float angle = c.direction - kPi;
    // ComputeTilt is not called on this arrow, so the tilt found on the loaded one must have been
    // worked out from the velocity while reading.
    StrongRef<VerticalArrowObj> arrow(new VerticalArrowObj);
    arrow->velocity = {-80 * std::sin(angle), 80 * std::cos(angle)};
    arrow->flightDuration = 1.5f;
    arrow->flightTime = 0.5f;
    arrow->reserved = 7;
    arrow->fade = -1;
    arrow->look = 3;
    // A stream made with false records what is written, and one made with true plays the given
    // bytes back, so the same Serialize method is tested in both directions.
    DungeonTest::RecordStream out(false);
    ASSERT_TRUE(arrow->Serialize(&out, scene.Get()));

    StrongRef<VerticalArrowObj> loaded(new VerticalArrowObj);
    DungeonTest::RecordStream in(true, out.bytes);
    ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
    EXPECT_NEAR(loaded->tilt, c.tilt, 1e-4f);
    EXPECT_EQ(loaded->velocity, arrow->velocity);
    EXPECT_EQ(std::vector<float>({loaded->flightTime, loaded->reserved, loaded->flightDuration, loaded->fade}),
              std::vector<float>({0.5f, 7, 1.5f, -1}));
    EXPECT_EQ(loaded->look, 3);
    EXPECT_EQ(loaded->roll, -1.0f) << "not saved";
  }
}

// Ordered comparisons with NaN are false, so a landing that waited for the flight time to reach
// the duration would never come. Such a record has to land on its first update instead.
TEST_F(VerticalArrowTest, ARecordWhoseFlightIsNoNumberLandsAtOnce) {
  StrongRef<VerticalArrowObj> arrow(new VerticalArrowObj);
  arrow->SetPos(500, 500);
  DungeonTest::RecordStream out(false);
  ASSERT_TRUE(arrow->Serialize(&out, scene.Get()));
  // Base record (18 bytes), then velocity (8), flight time, reserved, flight duration, fade.
  std::vector<uint8_t> bytes = out.bytes;
  const float nan = std::nanf("");
  // Offset 26 is the flight time, right after the velocity. Offset 34 is the flight duration, past
  // the flight time and the reserved value at 4 bytes each.
  std::memcpy(&bytes[18 + 8], &nan, 4);
  std::memcpy(&bytes[18 + 16], &nan, 4);
  StrongRef<VerticalArrowObj> loaded(new VerticalArrowObj);
  DungeonTest::RecordStream in(true, bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  ASSERT_TRUE(scene->InsertDungObj(loaded.Get(), false));
  loaded->UpdateObj(0.1f, scene.Get());
  // A flying arrow has a fade of -1, so 0 or more shows that it has landed.
  EXPECT_GE(loaded->fade, 0.0f);
  EXPECT_EQ(Played(), std::vector<std::string>{VerticalArrowObj::kLandSound});
  // A record cut short fails.
  DungeonTest::RecordStream cut(true, std::vector<uint8_t>(out.bytes.begin(), out.bytes.end() - 5));
  EXPECT_FALSE(StrongRef<VerticalArrowObj>(new VerticalArrowObj)->Serialize(&cut, scene.Get()));
}

TEST_F(VerticalArrowTest, EachLookDrawsItsShaftHeadAndTrailAndTheColouredOnesAGlow) {
  struct Case {
    int32_t look;
    int shaft, head;    // sprites while flying
    uint32_t trailRGB;  // 0: nothing is drawn
    bool glow;
  };
  // The sprite and colour columns are what each look must draw while flying. Looks 5 and 200 lie
  // outside the table and must draw no quads at all, not even a trail.
  const Case cases[] = {
      {0, 0xF1, 0xF2, 0x808080, false}, {1, 0xF1, 0xF7, 0xFF8020, true}, {2, 0xF1, 0xF6, 0x2080FF, true},
      {3, 0xF1, 0xF5, 0x20FF40, true},  {4, 0xF3, 0xF4, 0xFFC880, true}, {5, 0, 0, 0, false},
      {200, 0, 0, 0, false},
  };
  BeginFrame2D();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    StrongRef<VerticalArrowObj> arrow(new VerticalArrowObj);
    arrow->SetPos(300, 400);
    arrow->look = c.look;
    arrow->flightDuration = 2.0f;
    arrow->flightTime = 0.5f;
    arrow->RenderFront(0, scene.Get());
    // Quads are checked in drawing order: shaft, head, trail, then the glow if the look has one.
    std::vector<DrawnQuad> quads = Quads();
    if (!c.trailRGB) {
      EXPECT_TRUE(quads.empty());
      continue;
    }
    ASSERT_EQ(quads.size(), c.glow ? 4u : 3u);
    EXPECT_EQ(SpriteAt(quads[0].v[0]), c.shaft);
    EXPECT_EQ(SpriteAt(quads[1].v[0]), c.head);
    // This 195 is the trail's sprite number. The 195 in the next check is the trail's full alpha;
    // with 1.5 of 2 seconds left, 0.75 * 195 = 146.25, cut to 146.
    EXPECT_EQ(SpriteAt(quads[2].v[0]), 195);
    // Three quarters of the flight left: 0.75 of 195.
    EXPECT_EQ(quads[2].v[0].color, 146u << 24 | c.trailRGB);
    for (int q = 0; q < 3; ++q) EXPECT_EQ(quads[q].destinationBlend, uint32_t(d3d9::D3DBLEND_INVSRCALPHA));
    if (c.glow) {
      EXPECT_EQ(SpriteAt(quads[3].v[0]), 0xF9);
      EXPECT_EQ(quads[3].v[0].color, 0x80FF8020u) << "the same orange for every look";
      EXPECT_EQ(quads[3].destinationBlend, uint32_t(d3d9::D3DBLEND_ONE));
    }
    // The glow is drawn with additive blending, so the normal mode has to be back afterwards or
    // whatever is drawn next would be added to the picture too.
    EXPECT_EQ(DX8::GraphicsState.blendMode, 1);

    // Landed, the sprites 0x123 further on are drawn; the trail has run out.
    arrow->fade = 0.0f;
    // The flight time now equals the duration, so no flight is left and the trail's alpha is 0.
    // The trail quad is still drawn, and its colour is the bare RGB value.
    arrow->flightTime = 2.0f;
    arrow->Render(0, scene.Get());
    quads = Quads();
    ASSERT_GE(quads.size(), 3u);
    EXPECT_EQ(SpriteAt(quads[0].v[0]), c.shaft + 0x123);
    EXPECT_EQ(SpriteAt(quads[1].v[0]), c.head + 0x123);
    EXPECT_EQ(quads[2].v[0].color, c.trailRGB);
  }
}

TEST_F(VerticalArrowTest, TheShaftStandsAtItsRollTurnsByItsTiltAndShrinksAtTheEndOfItsFade) {
  // Sprites are 8 x 12 with the pivot at the middle of the bottom edge.
  struct Case {
    const char* name;
    float tilt, fade;
    float size;      // about the arrow's position
    uint8_t shade;   // red, green and blue of the shaft
  };
  // The last three rows share tilt 0 and so the same shade, which shows that the fade changes only
  // the size. At 0.875 half of the last quarter is left and the size is still above 1; it reaches
  // 0 at the end.
  const Case cases[] = {
      {"tilt 0, flying", 0.0f, -1.0f, 1.0f, 0xFA},
      {"turned a quarter", kPi / 2, -1.0f, 1.0f, 0xFF},
      {"tilt 5.0, leaning toward the viewer", 5.0f, -1.0f, 1.0f, 0xEA},
      {"landed, at full size until three quarters of the fade", 0.0f, 0.75f, 1.0f, 0xFA},
      {"overshooting as it starts to shrink", 0.0f, 0.875f, 1.0876975f, 0xFA},
      {"gone at the end", 0.0f, 1.0f, 0.0f, 0xFA},
  };
  BeginFrame2D();
  // The expected corners are worked out from the arrow's position alone, so a transform left over
  // from earlier drawing would shift every one of them.
  ASSERT_TRUE(DX8::GetTransform() == d3d9::D3DXMATRIX::Identity());
  const float x = 300, y = 400, roll = -1.0f;
  const float cornerX[4] = {-4, 4, 4, -4}, cornerY[4] = {-12, -12, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<VerticalArrowObj> arrow(new VerticalArrowObj);
    arrow->SetPos(x, y);
    arrow->tilt = c.tilt;
    arrow->fade = c.fade;
    arrow->Render(0, scene.Get());
    const std::vector<DrawnQuad> quads = Quads();
    // The count is the same for every row: at size 0 the three quads are still drawn, collapsed
    // onto one point.
    ASSERT_EQ(quads.size(), 3u);
    for (int k = 0; k < 4; ++k) {
      // The roll splits a corner's height into a part along the ground, which the tilt then turns,
      // and a lift, which it does not. For corner 0 at tilt 0 these are -6.48 and 10.10, so the
      // corner lies at x 296 and y 403.61 before the vertical scale.
      const float along = std::cos(roll) * cornerY[k], lift = std::sin(roll) * cornerY[k];
      const float gx = std::cos(c.tilt) * cornerX[k] - std::sin(c.tilt) * along;
      const float gy = std::sin(c.tilt) * cornerX[k] + std::cos(c.tilt) * along + lift;
      const Vyr::Point2D<float> shaft = quads[0].OnScreen(k), head = quads[1].OnScreen(k);
      EXPECT_NEAR(shaft.x, x + c.size * gx, 1e-3f) << k;
      EXPECT_NEAR(shaft.y, (y + c.size * gy) / kVerticalScale, 1e-3f) << k;
      EXPECT_NEAR(head.y, shaft.y - c.size * 1.5f / kVerticalScale, 1e-3f) << "the head sits 1.5 higher";
      EXPECT_EQ(quads[0].v[k].color, 0xFF000000u | c.shade * 0x10101u);
    }
    // The trail runs from the shaft's first edge to its opposite edge carried on by twice its length.
    for (int k : {0, 1}) {
      // The trail is compared with the head quad because it lies at the head's height, 1.5 above
      // the shaft. Its first two corners coincide with the head's.
      EXPECT_NEAR(quads[2].OnScreen(k).x, quads[1].OnScreen(k).x, 1e-3f);
      EXPECT_NEAR(quads[2].OnScreen(k).y, quads[1].OnScreen(k).y, 1e-3f);
    }
    for (int k : {2, 3}) {
      // Corners 2 and 3 are both moved by twice the vector from corner 0 to corner 3, so the trail
      // is three times as long as the head quad.
      const Vyr::Point2D<float> from = quads[1].OnScreen(k), edge = quads[1].OnScreen(3), start = quads[1].OnScreen(0);
      EXPECT_NEAR(quads[2].OnScreen(k).x, from.x + 2 * (edge.x - start.x), 1e-3f);
      EXPECT_NEAR(quads[2].OnScreen(k).y, from.y + 2 * (edge.y - start.y), 1e-3f);
    }
  }
}

TEST_F(VerticalArrowTest, TheTopPassAddsThePlainShaftOnlyWhileFlying) {
  BeginFrame2D();
  StrongRef<VerticalArrowObj> arrow(new VerticalArrowObj);
  arrow->SetPos(300, 400);
  // Look 2 draws head 0xF6 in the front pass, so finding 0xF2 below shows that this pass does not
  // take its head from the look.
  arrow->look = 2;
  arrow->RenderTop(0, scene.Get());
  std::vector<DrawnQuad> quads = Quads();
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(SpriteAt(quads[1].v[0]), 0xF2) << "the plain head whatever the look";
  EXPECT_EQ(SpriteAt(quads[3].v[0]), 0xF9) << "the look's glow";
  // Unlike the front pass, where only the glow is additive, this pass adds all four quads.
  for (const DrawnQuad& q : quads) EXPECT_EQ(q.destinationBlend, uint32_t(d3d9::D3DBLEND_ONE));
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  arrow->fade = 0.5f;
  arrow->RenderTop(0, scene.Get());
  EXPECT_TRUE(Quads().empty());
}

}  // namespace
}  // namespace PresentationTest
