// Falling rocks and meteors: the start, the smoke coming down, the light and the darkening of the
// scene, the impact with its sound, crumble and crater, and what each kind draws.
#include <cmath>

#include "dungeon/scene/decal_obj.h"
#include "game/rules/presentation/falling_obj.h"
#include "game/rules/presentation/shockwave_obj.h"
#include "tests/game/rules/presentation/board_drawing_fixture.h"

namespace PresentationTest {
namespace {

using Vyr::StrongRef;

// Falling objects are started at (500, 600) and stepped by calling UpdateObj directly, so each
// test controls the fall time exactly. Time 0 is the start of the fall and 0.5 s is the landing;
// negative times are a meteor's approach, when it already dims the scene but draws nothing. The
// tests read the results through the board fixture: sounds, spawned effects, craters and
// shockwaves, then drawn quads and the light sprite queue. Those records and the board outlast a
// single case, so looping tests drain or clear what they count.
constexpr const char* kSwoosh = "sound_emw\\meteor_swoosh.ogg";
constexpr const char* kExplosion = "sound_emw\\bomb_exp.ogg";
constexpr const char* kRockFall = "sound_emw\\boulder_fall.ogg";

class FallingObjTest : public BoardDrawingTest {
 protected:
  void SetUp() override {
    BoardDrawingTest::SetUp();
    for (const char* name : {DskFallingObj::kSmokeEffect, DskFallingObj::kCrumbleEffect})
      effects.push_back(KnownEffect(name));
    for (const char* name : {kSwoosh, kExplosion, kRockFall}) typed.push_back(ManagedSound(name));
    scene->LoadDungSounds();
  }
  // The effect and sound references are dropped before the base fixture takes the scene and the
  // sound output down.
  void TearDown() override {
    effects.clear();
    typed.clear();
    BoardDrawingTest::TearDown();
  }
  // A falling object made by its class name, started and put on the board.
  StrongRef<DskFallingObj> Drop(int32_t kind, float x, float y) {
    // The returned reference keeps the object alive after the impact takes it off the board, which
    // is what lets a test ask IsInScene afterwards.
    StrongRef<Vyr::RefObj> made(Vyr::Class::FindClass("DskFallingObj")->CreateRefInstance());
    StrongRef<DskFallingObj> falling(Vyr::Cast<DskFallingObj>(made.Get()));
    EXPECT_TRUE(falling);
    falling->Start(scene.Get(), kind, x, y);
    EXPECT_TRUE(scene->InsertDungObj(falling.Get(), false));
    return falling;
  }
  // The scene keeps weak references to the objects it preserves from the fade, so the match is
  // made on the pointer each one resolves to. Being listed there is how a test tells that this
  // object darkens the scene.
  bool DarkensTheScene(DskFallingObj* falling) {
    for (const Vyr::WeakRef& ref : scene->GetFadePreservedObjs())
      if (ref.Get() == falling) return true;
    return false;
  }

  std::vector<StrongRef<Vyr::ParticleEffect>> effects;
  std::vector<StrongRef<Vyr::Sound>> typed;
};

TEST_F(FallingObjTest, EachKindFallsForHalfASecondThenLands) {
  struct Case {
    const char* name;
    int32_t kind;
    bool meteor;
    std::vector<std::string> impactSounds;
  };
  // Kind picks the behaviour: 1 is the meteor and 2 the rock. The values 0 and 7 show that other
  // numbers are accepted and fall like a rock, but without an impact sound.
  const Case cases[] = {
      {"a meteor", 1, true, {kExplosion}},
      {"a rock", 2, false, {kRockFall}},
      {"kind 0 falls as a silent rock", 0, false, {}},
      {"kind 7 falls as a silent rock", 7, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskFallingObj> falling = Drop(c.kind, 500, 600);
    EXPECT_EQ(falling->state, DskFallingObj::STATE_STARTED);
    // The sprite field starts as the rock sprite for a meteor too; the drawing test shows a meteor
    // drawing another sprite.
    EXPECT_EQ(falling->sprite, DskFallingObj::kRockSprite);
    EXPECT_EQ(falling->radius, 40.0f);
    // Reading the sounds also clears them, so the later checks see just what was played after the
    // start.
    EXPECT_EQ(Played(), std::vector<std::string>{kSwoosh}) << "every kind starts with the swoosh";
    EXPECT_EQ(falling->HasFlags(EmwDungObj::FLAG_LIGHT_PASS), c.meteor);
    EXPECT_EQ(DarkensTheScene(falling.Get()), c.meteor);

    // 0.125 is exact in binary, so four steps add up to exactly 0.5 and the landing falls on the
    // fourth update with no rounding doubt.
    falling->UpdateObj(0.125f, scene.Get());
    EXPECT_EQ(falling->state, DskFallingObj::STATE_FALLING);
    EXPECT_EQ(falling->light != nullptr, c.meteor);
    EXPECT_EQ(falling->GetSmoke() != nullptr, c.meteor);
    EXPECT_EQ(Effects(), c.meteor ? std::vector<std::string>{DskFallingObj::kSmokeEffect} : std::vector<std::string>{});
    if (EmwPartFXObj* smoke = falling->GetSmoke()) {
      // The smoke comes down diagonally from the top of the view: h = (1 - 2t) x the screen y.
      const float h = 0.75f * scene->WorldToScreen(500, 600).y;
      // At t = 0.125 the factor 1 - 2t is 0.75. The offset is half of h sideways and all of h
      // upwards, and both shrink to 0 as t reaches 0.5.
      EXPECT_FLOAT_EQ(smoke->emitterOffset.x, 0.5f * h);
      EXPECT_FLOAT_EQ(smoke->emitterOffset.y, -h);
      EXPECT_EQ(smoke->GetFollowedObj(), falling.Get());
    }
    for (int i = 0; i < 2; ++i) falling->UpdateObj(0.125f, scene.Get());
    EXPECT_TRUE(falling->IsInScene()) << "still falling at 0.375 s";
    EXPECT_TRUE(Played().empty());

    falling->UpdateObj(0.125f, scene.Get());
    EXPECT_FALSE(falling->IsInScene());
    EXPECT_EQ(Played(), c.impactSounds);
    bool crumbled = false;
    for (EmwPartFXObj* fx : ObjectsOf<EmwPartFXObj>()) {
      // A meteor's smoke may still be among the effect objects, so other effects are skipped
      // rather than counted.
      if (fx->GetEffectInstance()->GetEffect()->GetName() != DskFallingObj::kCrumbleEffect) continue;
      // The crumble sits one unit further along y than the crater and the wave, which are at y =
      // 600.
      EXPECT_EQ(fx->GetPos(), Vyr::Point2D<float>(500, 601));
      crumbled = true;
    }
    EXPECT_TRUE(crumbled);
    const std::vector<EmwDecalObj*> craters = ObjectsOf<EmwDecalObj>();
    ASSERT_EQ(craters.size(), 1u);
    EXPECT_EQ(craters[0]->GetPos(), Vyr::Point2D<float>(500, 600));
    EXPECT_EQ(craters[0]->sprite, 166u);
    EXPECT_EQ(craters[0]->style, 1);
    EXPECT_EQ(craters[0]->lifetime, 10.0f);
    // The crater's scale varies from one impact to another, so the test pins the range, 0.8 up to
    // but not including 1.2.
    EXPECT_GE(craters[0]->scale, 0.8f);
    EXPECT_LT(craters[0]->scale, 1.2f);
    // By default a fire wave of size 3 runs out from the point.
    const std::vector<DskShockwaveObj*> waves = ObjectsOf<DskShockwaveObj>();
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_EQ(waves[0]->GetPos(), Vyr::Point2D<float>(500, 600));
    EXPECT_EQ(waves[0]->element, 1);
    EXPECT_EQ(waves[0]->maximumRadius, 250.0f);
    // ObjectsOf returns a separate vector, so removing objects while looping over it is fine.
    // Without this clearing, the next case would count this one's crater and wave as well.
    for (EmwDungObj* left : ObjectsOf<EmwDungObj>()) scene->RemoveDungObj(left, 0.0f);
  }
}

TEST_F(FallingObjTest, OverAHoleTheImpactCrumblesButLeavesNoCrater) {
  // The point (500, 600) lies in sector (1, 1). The crater needs floor under it, while the crumble
  // and the shockwave do not.
  Hole(1, 1);
  StrongRef<DskFallingObj> falling = Drop(DskFallingObj::KIND_ROCK, 500, 600);
  for (int i = 0; i < 4; ++i) falling->UpdateObj(0.125f, scene.Get());
  EXPECT_FALSE(falling->IsInScene());
  EXPECT_EQ(Effects(), std::vector<std::string>{DskFallingObj::kCrumbleEffect});
  EXPECT_TRUE(ObjectsOf<EmwDecalObj>().empty());
  EXPECT_EQ(ObjectsOf<DskShockwaveObj>().size(), 1u);
}

TEST_F(FallingObjTest, TheImpactSendsOutTheShockwaveItsFieldsDescribe) {
  struct Case {
    const char* name;
    bool onImpact;
    int32_t size;
    uint8_t element;
    float sizeModifier, speedModifier;
    bool wave;
    float radius, rate;
  };
  // The rate is a speed divided by the final radius, modifier included: 900 / 510 is about 1.76,
  // and the plain wave's 7.0 over a radius of 100 is a speed of 700. A size or element outside the
  // table gives no wave at all, rather than being clamped to a valid one.
  const Case cases[] = {
      {"an ice wave of size 5, wider and faster", true, 5, 2, 10, 50, true, 510, 900.0f / 510},
      {"a plain wave of size 1", true, 1, 0, 0, 0, true, 100, 7.0f},
      {"switched off", false, 3, 1, 0, 0, false, 0, 0},
      {"a size outside the table", true, 8, 1, 0, 0, false, 0, 0},
      {"an element outside the table", true, 3, 4, 0, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskFallingObj> falling = Drop(DskFallingObj::KIND_ROCK, 500, 600);
    // These fields are set after Start and still take effect, because they are read at the impact.
    falling->shockwaveOnImpact = c.onImpact;
    falling->shockwaveSize = c.size;
    falling->shockwaveElement = c.element;
    falling->shockwaveSizeModifier = c.sizeModifier;
    falling->shockwaveSpeedModifier = c.speedModifier;
    // One update of 0.5 s takes the object from its start straight to the landing, so a long frame
    // does not skip the impact.
    falling->UpdateObj(0.5f, scene.Get());
    EXPECT_FALSE(falling->IsInScene());
    const std::vector<DskShockwaveObj*> waves = ObjectsOf<DskShockwaveObj>();
    ASSERT_EQ(waves.size(), c.wave ? 1u : 0u);
    if (c.wave) {
      EXPECT_EQ(waves[0]->element, c.element);
      EXPECT_FLOAT_EQ(waves[0]->maximumRadius, c.radius);
      EXPECT_FLOAT_EQ(waves[0]->rate, c.rate);
    }
    for (EmwDungObj* left : ObjectsOf<EmwDungObj>()) scene->RemoveDungObj(left, 0.0f);
  }
}

TEST_F(FallingObjTest, AMeteorDimsTheSceneWhileItFallsAndBrightensItBackBeforeImpact) {
  struct Case {
    float time, factor;
  };
  // The factor falls from 1 at -1 s to 0.45 at 0 s, holds there at 0.2 s and is back at 1 by 0.5
  // s. The way down is curved: halfway, at -0.5 s, it is already 0.611, where a straight line
  // would give 0.725. Times outside the range stay at 1.
  const Case cases[] = {
      {-2.0f, 1.0f},  {-1.0f, 1.0f},    {-0.5f, 0.6110913f}, {0.0f, 0.45f}, {0.2f, 0.45f},
      {0.4f, 0.7895267f}, {0.5f, 1.0f}, {0.6f, 1.0f},
  };
  StrongRef<DskFallingObj> falling(new DskFallingObj);
  for (const Case& c : cases) {
    falling->time = c.time;
    EXPECT_NEAR(falling->GetLightFactor(), c.factor, 1e-5f) << c.time;
  }
}

TEST_F(FallingObjTest, AMeteorsLightShrinksAsItFalls) {
  struct Case {
    const char* name;
    float startTime;  // set by the creator after the start
    float size;
    uint32_t colour;
  };
  // The update adds 0.1 s before the light is worked out, so a start time of 0.2 is measured at
  // 0.3 s. Both falling rows fit 8.5 - 15t: 7 at 0.1 s and 4 at 0.3 s. During the approach the
  // size stays at 16 and the colour fades in instead: at -0.9 s the red FF and green 80 are halved
  // to 7F and 40, with alpha left at FF.
  const Case cases[] = {
      {"0.1 s into the fall", 0.0f, 7.0f, 0xFFFF8000u},
      {"0.3 s into the fall", 0.2f, 4.0f, 0xFFFF8000u},
      {"still approaching, half lit", -1.0f, 16.0f, 0xFF7F4000u},
      {"approaching, fully lit", -0.8f, 16.0f, 0xFFFF8000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskFallingObj> falling = Drop(DskFallingObj::KIND_METEOR, 500, 600);
    falling->time = c.startTime;
    falling->UpdateObj(0.1f, scene.Get());
    ASSERT_NE(falling->light, nullptr);
    EXPECT_NEAR(falling->light->size, c.size, 1e-4f);
    EXPECT_EQ(falling->light->color.argb, c.colour);
    scene->RemoveDungObj(falling.Get(), 0.0f);
  }
}

TEST_F(FallingObjTest, AMeteorDrawsItsSpriteFlareAndLightMapGlowAndARockItsSprite) {
  BeginFrame2D();
  // The expected positions below hold only if no other transform is in force, so that is checked
  // first.
  ASSERT_TRUE(DX8::GetTransform() == d3d9::D3DXMATRIX::Identity());
  const float x = 500, y = 600;
  const float screenY = scene->WorldToScreen(x, y).y;
  struct Case {
    int32_t kind;
    float time;
  };
  for (const Case c : {Case{1, 0.05f}, Case{1, 0.25f}, Case{1, 0.45f}, Case{2, 0.25f}, Case{0, 0.45f}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.time);
    StrongRef<DskFallingObj> falling(new DskFallingObj);
    falling->Start(scene.Get(), c.kind, x, y);
    // State and time are set by hand, so Render is tested at a chosen moment without an update
    // spawning smoke or moving the clock.
    falling->state = DskFallingObj::STATE_FALLING;
    falling->time = c.time;
    // The height h runs from the full screen y at t = 0 down to 0 at landing; at t = 0.25 it is
    // half of it. World y is divided by the vertical scale for drawing, so the landing point is at
    // 600 / 0.5 = 1200 and top lies h above that.
    const float h = (1 - 2 * c.time) * screenY, top = y / kVerticalScale - h;
    // The queue is static and shared by every scene, so an entry from the previous case would
    // break the count of one below.
    EmwDungeonBase::LightSpriteQueue().clear();
    falling->Render(0, scene.Get());
    std::vector<DrawnQuad> quads = Quads();
    if (c.kind != DskFallingObj::KIND_METEOR) {
      ASSERT_EQ(quads.size(), 1u);
      // Vertex 0 carries the sprite's top left texture corner, which is what SpriteAt looks up.
      // Vertex 3 is the bottom left corner, 4 pixels left of the pivot.
      EXPECT_EQ(SpriteAt(quads[0].v[0]), 400);
      // The sprite's pivot is at the middle of its bottom edge.
      EXPECT_NEAR(quads[0].OnScreen(3).x + 4, x, 1e-3f);
      EXPECT_NEAR(quads[0].OnScreen(3).y, top, 1e-3f);
      EXPECT_TRUE(EmwDungeonBase::LightSpriteQueue().empty());
      falling->RenderLight(0, scene.Get());
      EXPECT_TRUE(Quads().empty());
      continue;
    }
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(SpriteAt(quads[0].v[0]), 0x1A8);
    // A meteor comes in at a slant, half of h to the side, while a rock drops straight down at x.
    EXPECT_NEAR(quads[0].OnScreen(3).x + 4, x + 0.5f * h, 1e-3f);
    EXPECT_NEAR(quads[0].OnScreen(3).y, top, 1e-3f);
    EXPECT_EQ(quads[0].v[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(quads[0].destinationBlend, uint32_t(d3d9::D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(SpriteAt(quads[1].v[0]), 0x161);
    // A destination blend of ONE makes the flare add to what is behind it, whereas the meteor's
    // own sprite is blended by its alpha.
    EXPECT_EQ(quads[1].destinationBlend, uint32_t(d3d9::D3DBLEND_ONE));
    const uint32_t flareAlpha = quads[1].v[0].color >> 24;
    EXPECT_EQ(quads[1].v[0].color & 0xFFFFFFu, 0xFF8000u);
    // The flare's strength g lies in [0.3, 1.0]: alpha g x 128.
    EXPECT_GE(flareAlpha, 38u);
    EXPECT_LE(flareAlpha, 128u);
    EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
    // The glow in the light map flares at the start and at the end of the fall.
    const float f = c.time < 0.1f ? 1 - 10 * c.time : (c.time < 0.4f ? 0 : 10 * (c.time - 0.4f));
    ASSERT_EQ(EmwDungeonBase::LightSpriteQueue().size(), 1u);
    const EmwLightSprite glow = EmwDungeonBase::LightSpriteQueue()[0];
    EXPECT_NEAR(glow.x, x + h / 3, 1e-3f);
    EXPECT_NEAR(glow.y, top, 1e-3f);
    EXPECT_EQ(glow.sprite, 0xFFu);
    // At t = 0.05 and t = 0.45 f is 0.5, so the scale is 10; at t = 0.25 f is 0 and the scale is
    // 20.
    EXPECT_NEAR(glow.scale, (1 - f) * 20, 1e-4f);
    EXPECT_EQ(glow.color, 0xFFFF8000u);
    // The light pass draws the same flare at twice the strength.
    falling->RenderLight(0, scene.Get());
    quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(SpriteAt(quads[0].v[0]), 0x161);
    const uint32_t lightAlpha = quads[0].v[0].color >> 24;
    // Both passes must use the same strength g, or the two alphas would not match. With g = 0.3
    // the flare has alpha 38 and the light pass 76, against 38 x 255 / 128 = 75.7. The tolerance
    // of 2 covers the rounding of the first alpha, which the factor nearly doubles.
    EXPECT_NEAR(static_cast<float>(lightAlpha), flareAlpha * 255.0f / 128.0f, 2.0f);
  }
}

TEST_F(FallingObjTest, NothingIsDrawnBeforeTheFall) {
  BeginFrame2D();
  StrongRef<DskFallingObj> falling(new DskFallingObj);
  falling->Start(scene.Get(), DskFallingObj::KIND_METEOR, 500, 600);
  // At -0.3 s the meteor is still approaching, so neither pass may draw a quad or queue a glow,
  // although the scene is already being dimmed at that time.
  falling->time = -0.3f;
  falling->Render(0, scene.Get());
  falling->RenderLight(0, scene.Get());
  EXPECT_TRUE(Quads().empty());
  EXPECT_TRUE(EmwDungeonBase::LightSpriteQueue().empty());
}

}  // namespace
}  // namespace PresentationTest
