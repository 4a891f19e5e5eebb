// Fire patches burning on the board: their intensity over their lifetime, the light they tint, the
// flames they try at random points of their disc, and the glowing ring they draw.
#include <cmath>
#include <map>
#include <numbers>

#include "dungeon/scene/shared_random.h"
#include "engine/storage/random_engine.h"
#include "game/rules/presentation/fire_obj.h"
#include "tests/game/rules/presentation/board_drawing_fixture.h"

namespace PresentationTest {
namespace {

using Vyr::StrongRef;

constexpr float kPi = std::numbers::pi_v<float>;

class FireObjDrawTest : public BoardDrawingTest {
 protected:
  void SetUp() override {
    BoardDrawingTest::SetUp();
    for (const char* name : {DskFireObj::kFlameEffect, DskFireObj::kIgnitionEffect, DskFireObj::kSmallFlameEffect})
      effects.push_back(KnownEffect(name));
  }
  void TearDown() override {
    effects.clear();
    BoardDrawingTest::TearDown();
  }
  // A patch made by its class name as the avalanche's impact makes one, on the board.
  StrongRef<DskFireObj> Ignite(float x, float y, float radius, float lifetime) {
    StrongRef<Vyr::RefObj> made(Vyr::Class::FindClass("DskFireObj")->CreateRefInstance());
    StrongRef<DskFireObj> fire(Vyr::Cast<DskFireObj>(made.Get()));
    EXPECT_TRUE(fire);
    fire->SetPos(x, y);
    fire->radius = radius;
    fire->flags = DskFireObj::kCreatorFlags;
    fire->lifetime = lifetime;
    fire->spawnInterval = 0.0075f;
    fire->flameCounter = 3;
    for (float& v : fire->visibility) v = 1.0f;
    EXPECT_TRUE(scene->InsertDungObj(fire.Get(), false));
    return fire;
  }
  // How many numbers the visual generator handed out since it was in the state `before`.
  static int DrawsSince(Vyr::RandomEngine before) {
    int n = 0;
    while (!(before == Vyr::VisualRandomEngine()) && n < 100000) {
      before.Next();
      ++n;
    }
    return n;
  }

  std::vector<StrongRef<Vyr::ParticleEffect>> effects;
};

TEST_F(FireObjDrawTest, APatchSwellsInBurnsAndDiesDownDuringItsLastSecond) {
  struct Step {
    float age, intensity;
    bool inScene;
  };
  const Step timed[] = {{0.25f, 0.25f, true}, {0.5f, 0.5f, true},  {1.0f, 1.0f, true},  {1.75f, 1.0f, true},
                        {2.0f, 0.75f, true},  {2.5f, 0.25f, true}, {2.75f, 0.0f, true}, {3.0f, 0.0f, false}};
  StrongRef<DskFireObj> fire = Ignite(600, 600, 100, 3.0f);
  fire->spawnInterval = 100.0f;
  size_t next = 0;
  for (int frame = 1; frame <= 12 && next < std::size(timed); ++frame) {
    fire->UpdateObj(0.25f, scene.Get());
    if (fire->age != timed[next].age) continue;
    SCOPED_TRACE(fire->age);
    EXPECT_FLOAT_EQ(fire->intensity, timed[next].intensity);
    EXPECT_EQ(fire->IsInScene(), timed[next].inScene);
    EXPECT_FLOAT_EQ(fire->clock, fire->age);
    ++next;
  }
  EXPECT_EQ(next, std::size(timed));

  // A patch without a lifetime burns on until someone removes it.
  StrongRef<DskFireObj> endless = Ignite(600, 600, 100, -1.0f);
  endless->spawnInterval = 100.0f;
  for (int frame = 0; frame < 400; ++frame) endless->UpdateObj(0.25f, scene.Get());
  EXPECT_TRUE(endless->IsInScene());
  EXPECT_EQ(endless->intensity, 1.0f);
}

TEST_F(FireObjDrawTest, ThePatchesLightFollowsItsIntensity) {
  struct Case {
    float intensity;  // after the update
    uint32_t colour;
  };
  const Case cases[] = {{0.0f, 0xFF000000u}, {0.5f, 0xFF7F5220u}, {1.0f, 0xFFFFA540u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intensity);
    StrongRef<DskFireObj> fire = Ignite(600, 600, 200, -1.0f);
    fire->spawnInterval = 100.0f;
    fire->SetLightParams(8.0f, Vyr::Color(0xFFFFA540u), 6, false, false);
    fire->intensity = c.intensity - 0.25f;
    fire->UpdateObj(0.25f, scene.Get());
    EXPECT_EQ(fire->intensity, c.intensity);
    EXPECT_EQ(fire->light->color.argb, c.colour);
    scene->RemoveDungObj(fire.Get(), 0.0f);
  }
}

TEST_F(FireObjDrawTest, FlamesAreTriedEverySpawnIntervalAtRandomPointsOfTheDiscOverFloor) {
  // The patch straddles the edge of a hole: its left half is off the floor.
  Hole(0, 1);
  StrongRef<DskFireObj> fire = Ignite(400, 600, 100, -1.0f);
  fire->intensity = 1.0f;
  const Vyr::RandomEngine start = Vyr::VisualRandomEngine();
  int attempts = 0;
  for (int frame = 0; frame < 60; ++frame) {
    const Vyr::RandomEngine before = Vyr::VisualRandomEngine();
    fire->UpdateObj(1.0f / 60.0f, scene.Get());
    const int draws = DrawsSince(before);
    // Two numbers per attempt; about two attempts per frame at an interval of 0.0075 s.
    EXPECT_EQ(draws % 2, 0);
    EXPECT_GE(draws / 2, 2) << frame;
    EXPECT_LE(draws / 2, 3) << frame;
    attempts += draws / 2;
  }
  EXPECT_NEAR(attempts, 1.0 / 0.0075, 1.0);

  // Replayed: a flame stands wherever an attempt fell inside the disc and over floor.
  Vyr::RandomEngine replay = start;
  int inside = 0;
  for (int a = 0; a < attempts; ++a) {
    const float dx = 100.0f * static_cast<float>(2.0 * EmwRandom::Uniform(replay) - 1.0);
    const float dy = 100.0f * static_cast<float>(2.0 * EmwRandom::Uniform(replay) - 1.0);
    if (dx * dx + dy * dy < 100.0f * 100.0f && 400.0f + dx >= 400.0f) ++inside;
  }
  const std::vector<EmwPartFXObj*> flames = ObjectsOf<EmwPartFXObj>();
  ASSERT_EQ(static_cast<int>(flames.size()), inside);
  ASSERT_GT(inside, 3);
  for (EmwPartFXObj* flame : flames) {
    const Vyr::Point2D<float> at = flame->GetPos();
    EXPECT_GE(at.x, 400.0f);
    EXPECT_LT(std::hypot(at.x - 400.0f, at.y - 600.0f), 100.0f);
  }
  // The first flame is the ignition burst; after it every third is a full flame.
  std::map<std::string, int> kinds;
  for (const std::string& name : Effects()) ++kinds[name];
  EXPECT_EQ(kinds[DskFireObj::kIgnitionEffect], 1);
  EXPECT_EQ(kinds[DskFireObj::kFlameEffect], (inside - 1) / 3);
  EXPECT_EQ(kinds[DskFireObj::kSmallFlameEffect], inside - 1 - (inside - 1) / 3);
}

TEST_F(FireObjDrawTest, NoFlamesAreTriedWithoutASizeOrInTheLastTwoSecondsOfATimedPatch) {
  struct Case {
    const char* name;
    float radius, lifetime, age, interval;
    bool tries;
  };
  const Case cases[] = {
      {"endless", 100, -1.0f, 50.0f, 0.0075f, true},
      {"more than two seconds left", 100, 5.0f, 2.8f, 0.0075f, true},
      {"less than two seconds left", 100, 5.0f, 3.0f, 0.0075f, false},
      {"a patch of no size", 0, -1.0f, 50.0f, 0.0075f, false},
      // Without a positive interval the countdown would never climb back: one attempt per update.
      {"an interval of 0", 100, -1.0f, 50.0f, 0.0f, true},
      {"a negative interval", 100, -1.0f, 50.0f, -1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskFireObj> fire = Ignite(600, 600, c.radius, c.lifetime);
    fire->age = c.age;
    fire->intensity = 1.0f;
    fire->spawnInterval = c.interval;
    const Vyr::RandomEngine before = Vyr::VisualRandomEngine();
    fire->UpdateObj(0.1f, scene.Get());
    const int draws = DrawsSince(before);
    if (!c.tries) {
      EXPECT_EQ(draws, 0);
    } else if (c.interval > 0) {
      EXPECT_EQ(draws, 2 * 14);  // 0.1 s at 0.0075 s
    } else {
      EXPECT_EQ(draws, 2);
    }
    EXPECT_LE(fire->spawnCountdown, c.interval > 0 ? c.interval : 0.0f);
    scene->RemoveDungObj(fire.Get(), 0.0f);
  }
}

TEST_F(FireObjDrawTest, TheRingIsDrawnAtTheVisibleSizeInTheColourOfItsFlare) {
  struct Case {
    const char* name;
    float intensity, flare, flareStart;
    float size;
    uint32_t colour;
  };
  const Case cases[] = {
      {"burning", 1.0f, 0.0f, 0.0f, 100.0f, 0xCDFF8040u},
      {"half lit", 0.5f, 0.0f, 0.0f, 50.0f, 0x66FF8040u},
      {"mid flare: swollen, white hot", 1.0f, 0.5f, 20.0f, 75.0f, 0xFFFFFF80u},
      {"a flare starting at its start size", 1.0f, 1.0f, 20.0f, 20.0f, 0xCDFF8040u},
      {"out", 0.0f, 0.0f, 0.0f, 0.0f, 0x00FF8040u},
  };
  BeginFrame2D();
  ASSERT_TRUE(DX8::GetTransform() == d3d9::D3DXMATRIX::Identity());
  const float x = 600, y = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskFireObj> fire = Ignite(x, y, 100, -1.0f);
    fire->intensity = c.intensity;
    fire->flare = c.flare;
    fire->flareStartSize = c.flareStart;
    EXPECT_FLOAT_EQ(fire->VisibleSize(), c.size);
    fire->RenderBack(0.01f, scene.Get());
    const std::vector<DrawnQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 12u);
    const Vyr::SpriteRecord& ring = sprites->GetSprite(DskFireObj::kRingSprite);
    for (int i = 0; i < 12; ++i) {
      const DrawnQuad& q = quads[i];
      const float a = i * kPi / 6, b = (i + 1) * kPi / 6;
      // Inner and outer vertex of point i, then outer and inner of the next point.
      const float radii[4] = {0.9f * c.size, c.size, c.size, 0.9f * c.size};
      const float angles[4] = {a, a, b, b};
      for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(q.OnScreen(k).x, x - radii[k] * std::sin(angles[k]), 1e-3f);
        EXPECT_NEAR(q.OnScreen(k).y, (y - radii[k] * std::cos(angles[k])) / kVerticalScale, 1e-3f);
        EXPECT_EQ(q.v[k].color, c.colour);
      }
      EXPECT_EQ(q.v[0].u, ring.left) << "across the band, inner edge";
      EXPECT_EQ(q.v[1].u, ring.right) << "outer edge";
      EXPECT_EQ(q.v[0].v, i % 2 == 0 ? ring.top : ring.bottom) << "alternating along the ring";
      EXPECT_EQ(q.v[3].v, i % 2 == 0 ? ring.bottom : ring.top);
    }
    EXPECT_TRUE(DX8::GetTransform() == d3d9::D3DXMATRIX::Identity());
    scene->RemoveDungObj(fire.Get(), 0.0f);
  }
}

TEST_F(FireObjDrawTest, RingPartsOffTheFloorFadeOutAndComeBack) {
  // Points 1 to 5 of the ring lie left of x 400, over the hole.
  Hole(0, 1);
  BeginFrame2D();
  StrongRef<DskFireObj> fire = Ignite(400, 600, 100, -1.0f);
  fire->intensity = 1.0f;
  auto alphas = [&] {
    std::vector<uint32_t> out;
    for (const DrawnQuad& q : Quads()) out.push_back(q.v[1].color >> 24);
    return out;
  };
  fire->RenderBack(0.05f, scene.Get());
  std::vector<uint32_t> seen = alphas();
  ASSERT_EQ(seen.size(), 12u);
  for (int i : {1, 2, 3, 4, 5}) EXPECT_EQ(seen[i], 102u) << i;
  for (int i : {0, 7, 8, 9, 10, 11}) EXPECT_EQ(seen[i], 205u) << i;
  fire->RenderBack(0.05f, scene.Get());
  Quads();
  EXPECT_EQ(fire->visibility[3], 0.0f);
  // The floor back, the ring comes in at five per second.
  scene->GetCell(0, 1)->floor = 1;
  fire->RenderBack(0.05f, scene.Get());
  seen = alphas();
  EXPECT_FLOAT_EQ(fire->visibility[3], 0.25f);
  EXPECT_EQ(seen[3], 51u);
  // Without the sprite in the texture, nothing is drawn but the visibility still moves.
  fire->visibility[3] = 0.0f;
  sprites->Sprites().resize(DskFireObj::kRingSprite);
  fire->RenderBack(0.05f, scene.Get());
  EXPECT_TRUE(Quads().empty());
  EXPECT_FLOAT_EQ(fire->visibility[3], 0.25f);
}

}  // namespace
}  // namespace PresentationTest
