// Sprites that ride on effect instances and on particles: their life line and kill fade, frames,
// colour modes, the particles they follow, and their records.
#include <cmath>
#include <cstring>
#include <set>

#include "engine/fx/aff_force.h"
#include "engine/fx/effect_attached_sprite.h"
#include "engine/fx/em_auto_mover.h"
#include "engine/fx/par_attached_sprite.h"
#include "engine/fx/particle_affector.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "tests/engine/fx/fx_fixture.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using d3d9::RecordedVertex;
using Vyr::Color;
using Vyr::EffectAttachedSprite;
using Vyr::EffectInstanceBase;
using Vyr::ParAttachedSprite;
using Vyr::Particle;
using Vyr::StrongRef;
using Vyr::Texture;

// Both are opaque and differ in each colour channel, so a swap, a blend or a fade shows in the
// drawn value.
constexpr uint32_t kColorA = 0xFF102030u, kColorB = 0xFF90A0B0u;

// One drawn sprite: which sprite of the sheet, where its first corner lies, its size and colour.
struct Quad {
  // UINT32_MAX when the texture coordinates match no sprite of the sheet.
  uint32_t frame;
  float x, y, width, height;
  uint32_t colour;
  uint8_t alpha() const { return static_cast<uint8_t>(colour >> 24); }
};

class AttachedSpriteTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A fixed seed gives the same random values on each run; the checks that several frames or
    // both colours turn up depend on it.
    Vyr::VisualRandomEngine().seed(7);
    // Sprite 0 covers the sheet; sprites 1 to 5 are 8 × 8 cells along the top with the hot spot in
    // the middle.
    sheet = new Texture("sheet");
    ASSERT_TRUE(sheet->CreateEmpty(64, 64));
    // Sprite 0 exists already, so i = 2 makes sprite 3, at x 16 to 24. The table ends at id 5.
    for (int i = 0; i < 5; ++i) sheet->AddSpriteEx(i * 8, 0, i * 8 + 8, 8, 4, 4);
    effect = new Vyr::ParticleEffect("effects\\sprites.vyr");
    device->ClearLog();
  }
  void TearDown() override {
    // The effect's sprites hold references to the sheet, so both are let go before the base
    // fixture takes the device down.
    effect = nullptr;
    sheet = nullptr;
    RenderFixture::TearDown();
  }
  template <class T>
  T* Add(T* element) {
    // The effect takes over the element. The returned pointer is borrowed and ends with the
    // effect, so a test that assigns a new effect must add its sprites again.
    effect->InsertObject(element, Vyr::ParticleEffect::ELEMENTS, 1);
    return element;
  }
  EffectAttachedSprite* AddSprite() {
    auto* sprite = Add(new EffectAttachedSprite("glow"));
    sprite->SetTexture(sheet.Get());
    return sprite;
  }
  // The quads drawn since the last call.
  std::vector<Quad> Quads() {
    std::vector<RecordedVertex> v = Drawn();
    std::vector<Quad> out;
    // Four vertices make one quad: the second lies across from the first and the fourth below it,
    // which gives width and height.
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
      uint32_t frame = UINT32_MAX;
      for (uint32_t s = 0; s < sheet->GetSpriteCount(); ++s) {
        const Vyr::SpriteRecord& r = sheet->GetSprite(s);
        // Left, top and right are enough to tell the sprites apart: sprite 0 and sprite 1 share a
        // corner, but their right edges are 64 and 8.
        if (r.left == v[i].u && r.top == v[i].v && r.right == v[i + 1].u) frame = s;
      }
      out.push_back({frame, v[i].x, v[i].y, v[i + 1].x - v[i].x, v[i + 3].y - v[i].y, v[i].color});
    }
    return out;
  }
  // One game frame takes both calls, with the same place and power. Each Frame() draws one quad
  // per visible sprite, and the quad counts in the tests build on that.
  static void Frame(EffectInstanceBase& instance, float dt, Vyr::Point3D<float> at = {0, 0, 0}, float power = 1) {
    instance.Update(dt, 0, at, power);
    instance.ApplyPendingTime(0, at, power);
  }
  // The cast is unchecked, so the index must name an EffectAttachedSprite in the effect's element
  // order.
  static EffectAttachedSprite::State& StateOf(EffectInstanceBase& instance, size_t index = 0) {
    return *static_cast<EffectAttachedSprite::State*>(instance.GetState(index));
  }

  StrongRef<Texture> sheet;
  StrongRef<Vyr::ParticleEffect> effect;
};

TEST_F(AttachedSpriteTest, AStoppedInstanceFadesTheSpriteOutWhileItsAgeStandsStill) {
  EffectAttachedSprite* sprite = AddSprite();
  sprite->spriteId = {0, 4};
  sprite->spriteFps = 10;
  sprite->killFadeOut = 0.5f;
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());  // endless
  // A first step of half a frame time keeps the ages away from the frame changes, where rounding
  // could decide. The ages are 0.05, 0.15 and 0.25 s, and at 10 frames a second the last one gives
  // 2.5, so frame 2.
  Frame(instance, 0.05f);
  Frame(instance, 0.1f);
  Frame(instance, 0.1f);
  std::vector<Quad> q = Quads();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q.back().frame, 2u);
  EXPECT_EQ(q.back().alpha(), 255);

  instance.Stop();
  // Each frame adds 0.1 s to the kill time, a fifth of the 0.5 s fade: 255 × 0.8 = 204, then 153
  // and so on. Past the end the sprite is still drawn, with alpha 0, so there is one quad each
  // time.
  for (int expected : {204, 153, 102, 51, 0, 0}) {
    Frame(instance, 0.1f);
    q = Quads();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].alpha(), expected, 1);
    EXPECT_EQ(q[0].frame, 2u);  // the flip-book does not move on
  }
  EXPECT_FLOAT_EQ(StateOf(instance).age, 0.25f);

  // A reset restarts age and kill and keeps the random values.
  const int32_t random = StateOf(instance).randomInt;
  instance.Reset(false);
  EXPECT_EQ(StateOf(instance).age, 0.0f);
  EXPECT_EQ(StateOf(instance).kill, 0.0f);
  EXPECT_EQ(StateOf(instance).randomInt, random);
}

TEST_F(AttachedSpriteTest, FramesComeFromTheFlipBookOrOneRandomPickAndStayInTheirRange) {
  struct Case {
    const char* name;
    Vyr::Point2D<uint32_t> ids;
    float fps;
    std::vector<uint32_t> frames;  // per frame of 0.05 s, then 0.1 s each
  };
  const std::vector<Case> cases = {
      // A maximum below the minimum is raised to it.
      {"ids (3, 1)", {3, 1}, 10, {3, 3, 3, 3}},
      {"flip-book at 10", {0, 4}, 10, {0, 1, 2, 3, 4, 0, 1}},
  };
  for (const Case& c : cases) {
    // A fresh effect for each case leaves the new sprite as its sole element.
    effect = new Vyr::ParticleEffect("effects\\frames.vyr");
    EffectAttachedSprite* sprite = AddSprite();
    sprite->spriteId = c.ids;
    sprite->spriteFps = c.fps;
    EffectInstanceBase instance;
    instance.SetEffect(effect.Get());
    std::vector<uint32_t> frames;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      // The ages run 0.05, 0.15 and on to 0.65 s. With ids 0 to 4 the sixth, 0.55 s, gives 5 and
      // wraps to frame 0.
      Frame(instance, i == 0 ? 0.05f : 0.1f);
      for (const Quad& q : Quads()) frames.push_back(q.frame);
    }
    EXPECT_EQ(frames, c.frames) << c.name;
    // The raised maximum is written back to the sprite's own field, so the ids (3, 1) read as (3,
    // 3) afterwards.
    EXPECT_GE(sprite->spriteId.y, sprite->spriteId.x) << c.name;
  }

  // At 0 frames a second each instance keeps one random frame of the range for its whole life.
  effect = new Vyr::ParticleEffect("effects\\random.vyr");
  EffectAttachedSprite* sprite = AddSprite();
  sprite->spriteId = {0, 4};
  std::set<uint32_t> seen;
  // One frame per instance shows that the pick is kept; more than two different frames over 20
  // instances shows that it is made anew for each of them.
  for (int n = 0; n < 20; ++n) {
    EffectInstanceBase instance;
    instance.SetEffect(effect.Get());
    std::set<uint32_t> own;
    for (int i = 0; i < 4; ++i) {
      Frame(instance, 0.3f);
      for (const Quad& q : Quads()) own.insert(q.frame);
    }
    ASSERT_EQ(own.size(), 1u);
    EXPECT_LE(*own.begin(), 4u);
    seen.insert(*own.begin());
  }
  EXPECT_GT(seen.size(), 2u);
}

TEST_F(AttachedSpriteTest, ColourModesBlendOverTheLifeOrPickByTheRandomValue) {
  struct Case {
    const char* name;
    uint8_t mode;
    int16_t loops;
  };
  // Loops of -1 make the effect endless and 0 gives a single pass. An endless effect has no end to
  // blend towards, so mode 1 stays at colour A there.
  const std::vector<Case> cases = {{"mode 1, endless", 1, -1}, {"mode 1, one pass", 1, 0}, {"mode 2", 2, -1}};
  for (const Case& c : cases) {
    effect = new Vyr::ParticleEffect("effects\\colours.vyr");
    effect->loops = c.loops;
    EffectAttachedSprite* sprite = AddSprite();
    sprite->colorA = Color(kColorA);
    sprite->colorB = Color(kColorB);
    sprite->colorMode = c.mode;
    std::set<uint32_t> colours;
    for (int n = 0; n < 12; ++n) {
      EffectInstanceBase instance;
      instance.SetEffect(effect.Get());
      Frame(instance, 0.25f);
      // The second step brings the age to 0.5 s of a one-second pass, which is why the second quad
      // is the one compared.
      Frame(instance, 0.25f);
      std::vector<Quad> q = Quads();
      ASSERT_EQ(q.size(), 2u) << c.name;
      uint32_t expected;
      // An odd random value takes colour A and an even one colour B. The value is widened first
      // because the absolute value of the smallest 32-bit integer does not fit in 32 bits.
      if (c.mode == 2)
        expected = std::abs(static_cast<int64_t>(StateOf(instance).randomInt)) % 2 ? kColorA : kColorB;
      else if (c.loops == -1)
        expected = kColorA;
      else
        expected = Color::Lerp(Color(kColorA), Color(kColorB), 0.5f).argb;  // half way through its life
      EXPECT_EQ(q[1].colour, expected) << c.name;
      colours.insert(q[1].colour);
    }
    // Mode 2 gives both colours among the instances.
    EXPECT_EQ(colours.size(), c.mode == 2 ? 2u : 1u) << c.name;
  }
}

TEST_F(AttachedSpriteTest, TheSpriteFollowsTheInstanceWithItsOffsetAndMoversAndRestoresTheTransform) {
  effect->loops = 0;  // an endless instance reports no drawn area
  EffectAttachedSprite* sprite = AddSprite();
  sprite->positionOffset = {5, 6};
  sprite->size = {2, 3};
  auto* mover = new Vyr::EmAutoMover("mover");
  mover->harmonicRadius = {10, 20};
  mover->harmonicPeriod = {4, 4};
  sprite->InsertObject(mover);
  StrongRef<Vyr::AffForce> notAMover(new Vyr::AffForce("force"));
  // The sprite's group takes movers alone, so the force is refused. It stays with the StrongRef,
  // which frees it.
  EXPECT_EQ(sprite->InsertObject(notAMover.Get()), Vyr::VYR_GROUP_NONE);
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  const d3d9::D3DXMATRIX before = DX8::GetTransform();
  Frame(instance, 1.0f, {100, 50, 0.5f});  // a quarter period: the mover is at (10, 0)
  // Sprites are collected in a batch; without the flush the device would have no draw call to look
  // at yet.
  DX8::FlushBatch(false);
  const d3d9::RecordedCall* draw = device->Last(d3d9::CallKind::DrawIndexedPrimitive);
  ASSERT_NE(draw, nullptr);
  // Instance, offset and mover add up: 100 + 5 + 10 = 115 across and 50 + 6 + 0 = 56 down. The sum
  // sits in the view matrix, so the vertices below stay relative to the hot spot.
  EXPECT_NEAR(draw->state->view._41 - before._41, 115, 1e-3);
  EXPECT_NEAR(draw->state->view._42 - before._42, 56, 1e-3);
  EXPECT_EQ(draw->state->RenderState(d3d9::D3DRS_DESTBLEND), static_cast<d3d9::DWORD>(d3d9::D3DBLEND_ONE));
  std::vector<Quad> q = Quads();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].x, -8);  // the hot spot (4, 4) at the origin, scaled by the size
  EXPECT_FLOAT_EQ(q[0].y, -12);
  EXPECT_FLOAT_EQ(q[0].width, 16);
  EXPECT_FLOAT_EQ(q[0].height, 24);
  const d3d9::D3DXMATRIX after = DX8::GetTransform();
  // A comparison of bytes asks for the saved matrix itself; undoing the move by subtraction could
  // leave a rounding difference.
  EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0);
  EXPECT_EQ(instance.GetDrawnArea(), 8 * 8 * 2 * 3);
}

TEST_F(AttachedSpriteTest, SpriteIdsBeyondTheTableDrawNothingAndAddNoArea) {
  effect->loops = 0;
  EffectAttachedSprite* sprite = AddSprite();
  // The table holds ids 0 to 5, so 6 is the first one past its end.
  sprite->spriteId = {6, 9};
  auto* onParticles = Add(new ParAttachedSprite("on particles"));
  onParticles->SetTexture(sheet.Get());
  onParticles->spriteId = {6, 0xFFFFFFFFu};
  Add(FxTest::PointEmitter(0));
  // Elements are numbered in the order they were added: the two sprites are 0 and 1, the emitter
  // is 2.
  onParticles->emitterId = 2;
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  // The emitter has rate 0, so a particle is put in by hand. Without it the second sprite would
  // have nothing to ride on, and an empty result would say nothing about the ids.
  FxTest::Inject(static_cast<Vyr::ParticleList*>(instance.GetState(2)), 10, 10, 0.5f, 1.0f);
  Frame(instance, 0.1f);
  EXPECT_TRUE(Quads().empty());
  EXPECT_EQ(instance.GetDrawnArea(), 0);
}

// ---- sprites on particles ----

class ParticleSpriteTest : public AttachedSpriteTest {
 protected:
  void SetUp() override {
    AttachedSpriteTest::SetUp();
    // The order matters: the emitter becomes element 0 and the sprite element 1, and the tests use
    // these numbers.
    Add(FxTest::PointEmitter(0));  // the carrier, drawing nothing itself
    sprite = Add(new ParAttachedSprite("on particles"));
    sprite->SetTexture(sheet.Get());
    // Turns off the fade over the particle's life, so the alpha shows just what each test sets.
    sprite->partFade = {0, 0};
    instance.SetEffect(effect.Get());
  }
  void TearDown() override {
    // The instance is a member of the fixture and outlives TearDown, so it has to let go of the
    // effect here.
    instance.SetEffect(nullptr);  // the sprites' texture goes before the device
    AttachedSpriteTest::TearDown();
  }
  Particle* Carry(float x, float age, float life = 1.0f) {
    // State 0 is the emitter's particle list; the particle is placed at y 0.
    return FxTest::Inject(static_cast<Vyr::ParticleList*>(instance.GetState(0)), x, 0, age, life);
  }
  // A drawing pass that moves no time.
  std::vector<Quad> Draw(float power = 1) {
    instance.UpdateElements(0, 0, {0, 0, 0}, power, true);
    std::vector<Quad> q = Quads();
    // Quads come in the order of the particle list, so they are sorted by x to let the tests index
    // them from left to right.
    std::sort(q.begin(), q.end(), [](const Quad& a, const Quad& b) { return a.x < b.x; });
    return q;
  }

  ParAttachedSprite* sprite = nullptr;
  EffectInstanceBase instance;
};

TEST_F(ParticleSpriteTest, SpritesShowInTheLifeWindowAndGrowTowardsItsEnd) {
  sprite->lifeWindow = {0.5f, 1.0f};
  sprite->endSizeMulti = 3;
  // The ages are 0.25, 0.5, 0.75 and 1 at x 100 to 400. The first lies before the window; the last
  // sits on its end and still counts.
  for (int i = 1; i <= 4; ++i) Carry(100.0f * i, 0.25f * i);
  std::vector<Quad> q = Draw();
  ASSERT_EQ(q.size(), 3u);
  // The factor runs from 1 to endSizeMulti over the window: at age 0.75 it is 1 + 2 × 0.5 = 2, so
  // the 8 wide sprite becomes 16.
  const float widths[3] = {8, 16, 24};  // factors 1, 2 and 3 over the window
  for (int i = 0; i < 3; ++i) {
    // The hot spot is in the middle of the cell, so a sprite grows evenly to both sides and its
    // centre stays on the particle.
    EXPECT_FLOAT_EQ(q[i].x + q[i].width / 2, 200.0f + 100.0f * i);
    EXPECT_FLOAT_EQ(q[i].width, widths[i]);
    EXPECT_EQ(q[i].frame, 1u);
  }
}

TEST_F(ParticleSpriteTest, TheEffectWindowIsInSecondsAndItsFadesSitAtItsEndsTimesTheEffectTime) {
  effect->effectTime = 4;
  sprite->effectFade = {2, 0};
  Carry(0, 0.5f);
  instance.effectTime = 0.5f;
  std::vector<Quad> q = Draw();
  ASSERT_EQ(q.size(), 1u);
  // At 0.5 s a fade-in of 2 s is a quarter done, and the easing curve is applied to that quarter.
  EXPECT_NEAR(q[0].alpha(), 255 * Vyr::EffectEase(0.25f), 1);
  // 1.5 s is well inside the 4 s effect but past the end of the window, so the window's bounds are
  // not multiplied by the effect time.
  instance.effectTime = 1.5f;
  EXPECT_TRUE(Draw().empty());
}

TEST_F(ParticleSpriteTest, WindowsAndFadesOfNoLengthKeepThePowerAndGiveFiniteSprites) {
  struct Case {
    const char* name;
    float effectTime, now;
    Vyr::Point2D<float> effectWindow, lifeWindow;
    uint8_t colorMode;
    uint32_t colour;  // at power 0.5
    float width;
  };
  const std::vector<Case> cases = {
      // The fade-in sits at 4 × 0.5 = 2 s and has no length: the power stays as it is.
      {"fade of no length", 4, 0.75f, {0.5f, 1}, {0, 1}, 9, 0x7FFFFFFFu, 16},
      // A window of one point: the sprite is at the window's start, not grown.
      {"life window of one point", 1, 0, {0, 1}, {0.5f, 0.5f}, 9, 0x7FFFFFFFu, 8},
      // An effect of no length is at its start: colour A.
      {"effect of no length", 0, 0, {0, 1}, {0, 1}, 1, 0x7F102030u, 16},
  };
  sprite->colorA = Color(kColorA);
  sprite->colorB = Color(kColorB);
  sprite->endSizeMulti = 3;
  // Half way through a one-second life: with a life window of 0 to 1 the size factor is 1 + 2 ×
  // 0.5 = 2, which gives the width 16.
  Carry(100, 0.5f);
  for (const Case& c : cases) {
    effect->effectTime = c.effectTime;
    instance.effectTime = c.now;
    sprite->effectWindow = c.effectWindow;
    sprite->lifeWindow = c.lifeWindow;
    sprite->colorMode = c.colorMode;
    // Power 0.5 of alpha 255 is 127.5, kept as 0x7F. A division by a window or fade of no length
    // would show here as a wrong colour, width or place.
    std::vector<Quad> q = Draw(0.5f);
    ASSERT_EQ(q.size(), 1u) << c.name;
    EXPECT_EQ(q[0].colour, c.colour) << c.name;
    EXPECT_FLOAT_EQ(q[0].width, c.width) << c.name;
    EXPECT_FLOAT_EQ(q[0].x + q[0].width / 2, 100) << c.name;
  }
}

TEST_F(ParticleSpriteTest, ColourModesTakeTheParticlesColourOrPickByItsRandomWord) {
  sprite->colorA = Color(kColorA);
  sprite->colorB = Color(kColorB);
  Particle* odd = Carry(100, 0.5f);
  // Mode 2 goes by the lowest bit of this word: 7 is odd and takes colour A, 10 below is even and
  // takes colour B.
  odd->randomWord = 7;
  odd->red = 10, odd->green = 20, odd->blue = 30, odd->alpha = 200;
  Particle* even = Carry(200, 0.5f);
  even->randomWord = 10;
  even->red = 40, even->green = 50, even->blue = 60, even->alpha = 100;
  struct Case {
    uint8_t mode;
    float power;
    uint32_t odd, even;
  };
  // In mode 5 the alphas 200 and 100 at power 0.5 become 100 and 50, the leading 0x64 and 0x32.
  // Mode 9 draws white, whatever the particle or the sprite's colours are.
  const std::vector<Case> cases = {
      // The particle's own colour, its alpha reduced by the power.
      {5, 0.5f, 0x640A141Eu, 0x3228323Cu},
      {2, 1, kColorA, kColorB},
      {9, 1, 0xFFFFFFFFu, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    sprite->colorMode = c.mode;
    std::vector<Quad> q = Draw(c.power);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].colour, c.odd) << int(c.mode);
    EXPECT_EQ(q[1].colour, c.even) << int(c.mode);
  }
}

TEST_F(ParticleSpriteTest, AnEmitterIdThatNamesNoOtherEmitterDrawsNothing) {
  Add(new EffectAttachedSprite("no particles"));  // an element whose state is no particle list
  // States are made per element when the effect is set, so it is set again for the element just
  // added. The particle is carried afterwards, to land in the list now in use.
  instance.SetEffect(effect.Get());
  StateOf(instance, 2).age = 1.5f;  // no null "first" by chance
  Carry(100, 0.5f);
  struct Case {
    const char* name;
    uint8_t id;
    size_t drawn;
  };
  // With three elements, 0 is the emitter, 1 the sprite itself, 2 the sprite without particles,
  // and 9 lies past the end. The ids 1 and 2 have a state, but reading it as a particle list would
  // be wrong.
  const std::vector<Case> cases = {{"the emitter", 0, 1}, {"itself", 1, 0}, {"not an emitter", 2, 0}, {"none", 9, 0}};
  for (const Case& c : cases) {
    sprite->emitterId = c.id;
    EXPECT_EQ(Draw().size(), c.drawn) << c.name;
  }
}

// ---- records ----

TEST_F(AttachedSpriteTest, RecordsKeepTheirFieldsTextureAndMoversAndRefuseOtherVersions) {
  package->Put("fx\\glow.tga", TextureTest::MakeTga(16, 16, [](int, int) { return 0xFFFFFFFFu; }));
  Texture* loadedGlow = Vyr::TextureManager::Get()->GetTexture("fx\\glow.tga", true);
  ASSERT_NE(loadedGlow, nullptr);
  StrongRef<Texture> glow(loadedGlow);
  loadedGlow->Release();  // the StrongRef holds one

  // The values set on the two sprites mostly differ from one another, so fields read in the wrong
  // order would show up after loading.
  EffectAttachedSprite* onInstance = Add(new EffectAttachedSprite("glow"));
  onInstance->SetTexture(glow.Get());
  onInstance->spriteId = {2, 4};
  onInstance->spriteFps = 12;
  onInstance->killFadeOut = 0.75f;
  onInstance->effectFadeEnd = 0.3f;
  onInstance->colorA = Color(kColorA);
  onInstance->colorMode = 4;
  onInstance->emitterId = 3;
  onInstance->rotSpeed = {-1, 2};
  onInstance->alphaNoiseSpeed = 5;
  onInstance->InsertObject(new Vyr::EmAutoMover("swing"));
  ParAttachedSprite* onParticles = Add(new ParAttachedSprite("sparkle"));
  onParticles->SetTexture(glow.Get());
  onParticles->spriteId = {1, 3};
  onParticles->partFade = {0.2f, 0.4f};
  onParticles->colorB = Color(kColorB);
  onParticles->emitterId = 1;
  onParticles->partRotContrib = 0.5f;
  onParticles->enableRender = false;
  package->Put("effects\\sprites.vyr", FxTest::TreeBytes(effect.Get()));

  // The effect is built anew from the packed bytes, so what is compared below has passed through
  // the record.
  Vyr::ParticleEffect* loaded = Vyr::EffectManager::Get()->GetEffect("effects\\sprites.vyr", true);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->GetElementCount(), 2u);
  auto* a = Vyr::Cast<EffectAttachedSprite>(loaded->Elements()[0]);
  auto* b = Vyr::Cast<ParAttachedSprite>(loaded->Elements()[1]);
  ASSERT_TRUE(a && b);
  // Pointers are compared: the loaded sprite must get the very texture that is already held, not a
  // second copy of it.
  EXPECT_EQ(a->GetTexture(), glow.Get());
  EXPECT_EQ(a->spriteId, (Vyr::Point2D<uint32_t>{2, 4}));
  EXPECT_EQ(a->spriteFps, 12.0f);
  EXPECT_EQ(a->killFadeOut, 0.75f);
  EXPECT_EQ(a->effectFadeEnd, 0.3f);
  EXPECT_EQ(a->colorA, Color(kColorA));
  EXPECT_EQ(a->colorMode, 4);
  EXPECT_EQ(a->emitterId, 3);
  EXPECT_EQ(a->rotSpeed, (Vyr::Point2D<float>{-1, 2}));
  EXPECT_EQ(a->alphaNoiseSpeed, 5.0f);
  ASSERT_EQ(a->Movers().size(), 1u);
  EXPECT_EQ(a->Movers().front()->GetName(), "swing");
  EXPECT_EQ(b->GetTexture(), glow.Get());
  EXPECT_EQ(b->spriteId, (Vyr::Point2D<uint32_t>{1, 3}));
  EXPECT_EQ(b->partFade, (Vyr::Point2D<float>{0.2f, 0.4f}));
  EXPECT_EQ(b->colorB, Color(kColorB));
  EXPECT_EQ(b->emitterId, 1);
  EXPECT_EQ(b->partRotContrib, 0.5f);
  EXPECT_FALSE(b->enableRender);
  // Gives back the reference that came with GetEffect; a and b belong to the loaded effect and are
  // not used after this.
  loaded->Release();

  // The element's version byte and the sprite's own both must be 1.
  for (Vyr::EffectElement* element : {static_cast<Vyr::EffectElement*>(onInstance), static_cast<Vyr::EffectElement*>(onParticles)}) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
    Vyr::StreamSerializator writer(file.Get(), false);
    ASSERT_TRUE(element->Serialize(&writer));
    const std::vector<uint8_t> bytes = file->Bytes();
    for (size_t at : {0, 1}) {
      ASSERT_EQ(bytes[at], 1);
      // Starts from the good bytes each time, so exactly one of the two versions is wrong and each
      // check is tested by itself.
      std::vector<uint8_t> changed = bytes;
      changed[at] = 2;
      file->Bytes() = changed;
      file->Seek(0, Vyr::File::SEEK_FROM_START);
      Vyr::StreamSerializator reader(file.Get(), true);
      // Created through the element's own class, so one loop body serves both sprite types and the
      // reader meets a new object each time.
      StrongRef<Vyr::Object> refused(element->GetClass()->CreateObjInstance("refused"));
      EXPECT_FALSE(refused->Serialize(&reader)) << element->GetName() << " " << at;
    }
  }
}

}  // namespace
