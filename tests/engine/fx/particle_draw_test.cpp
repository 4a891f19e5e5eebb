// What emitters submit to the recording device, and the masked emitter's mask read from a texture.
#include <cmath>
#include <memory>

#include "engine/fx/masked_rect_emitter.h"
#include "engine/render/device_texture.h"
#include "engine/render/texture.h"
#include "tests/engine/fx/fx_fixture.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using d3d9::RecordedVertex;
using Vyr::EffectInstanceBase;
using Vyr::MaskedRectEmitter;
using Vyr::RectEmitter;
using Vyr::StrongRef;
using Vyr::Texture;

// Checks drawing from emitter to vertices: a test configures an emitter inside an effect, binds an
// instance to it, runs Frame and compares what Drawn() returns with corners worked out by hand.
// The device, the sprite sheet and the effect are shared by the fixture, and the random engine is
// seeded for each test. MaskTest builds on the same fixture but looks mostly at how many particles
// survive, since a mask acts on emission and not on the quads. An instance must have its effect
// set before its first Frame, and an emitter belongs in the effect before that.
class ParticleDrawTest : public TextureTest::RenderFixture {
 protected:
  // The base set-up comes first because the texture and the log clearing need its device. The
  // fixed seed makes random choices repeat from run to run, and the last line drops the calls made
  // while creating the sheet.
  void SetUp() override {
    RenderFixture::SetUp();
    Vyr::VisualRandomEngine().seed(99);
    sheet = MakeSheet("sheet");
    effect = new Vyr::ParticleEffect("effects\\drawn.vyr");
    device->ClearLog();
  }
  // References are given up before the base class tears down, so the fixture no longer holds a
  // texture or an effect when the render set-up goes away.
  void TearDown() override {
    effect = nullptr;
    sheet = nullptr;
    RenderFixture::TearDown();
  }
  // A 64 × 64 texture whose sprite 1 is 8 × 8 with its hot spot in the middle.
  static StrongRef<Texture> MakeSheet(const std::string& name) {
    StrongRef<Texture> texture(new Texture(name));
    EXPECT_TRUE(texture->CreateEmpty(64, 64));
    // The third and fourth arguments are the right and bottom edges, not a width and height; the
    // last two are the hot spot. This first sprite gets id 1.
    texture->AddSpriteEx(0, 0, 8, 8, 4, 4);
    return texture;
  }
  // Inserts into whatever effect the fixture holds at that moment, so a test that replaces effect
  // must do so before calling this. The returned pointer is for further settings; the caller does
  // not release it.
  RectEmitter* AddEmitter(Texture* texture, float rate) {
    RectEmitter* emitter = FxTest::PointEmitter(rate);
    emitter->SetTexture(texture);
    emitter->addOrder = 1;
    effect->InsertObject(emitter, Vyr::ParticleEffect::ELEMENTS, 1);
    return emitter;
  }
  // One frame takes both calls, with the same position and power given to each. Tests read Drawn()
  // and the counters only after the pair.
  static void Frame(EffectInstanceBase& instance, float dt, Vyr::Point3D<float> at = {0, 0, 0}, float power = 1) {
    instance.Update(dt, 0, at, power);
    instance.ApplyPendingTime(0, at, power);
  }

  StrongRef<Texture> sheet;
  StrongRef<Vyr::ParticleEffect> effect;
};

TEST_F(ParticleDrawTest, AParticleIsAQuadAroundItsHotSpotWithItsColourAndDepth) {
  RectEmitter* emitter = AddEmitter(sheet.Get(), 4);
  emitter->SetAlphaCurve({{0, 200, 200}, {1, 200, 200}});
  emitter->SetColorCurve({{0, 10, 10, 20, 20, 30, 30}, {1, 10, 10, 20, 20, 30, 30}});
  emitter->SetSizeCurve({{0, 2, 2}, {1, 2, 2}});
  emitter->spriteId = {1, 1};
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  // Rate 4 over 0.25 s gives exactly one particle, hence the four vertices below.
  Frame(instance, 0.25f, {100, 50, 0.5f}, 0.5f);
  std::vector<RecordedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 4u);
  // The hot spot is 4 from each edge and the size is 2, so each side lies 8 from (100, 50): 92 to
  // 108 across and 42 to 58 down. Corners run clockwise from the top left.
  const float corners[4][2] = {{92, 42}, {108, 42}, {108, 58}, {92, 58}};
  const Vyr::SpriteRecord& s = sheet->GetSprite(1);
  const float uv[4][2] = {{s.left, s.top}, {s.right, s.top}, {s.right, s.bottom}, {s.left, s.bottom}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[i].x, corners[i][0]) << i;
    EXPECT_FLOAT_EQ(v[i].y, corners[i][1]) << i;
    EXPECT_FLOAT_EQ(v[i].z, 0.5f);
    EXPECT_EQ(v[i].color, 0x640A141Eu);  // alpha 200 at half power
    EXPECT_FLOAT_EQ(v[i].u, uv[i][0]);
    EXPECT_FLOAT_EQ(v[i].v, uv[i][1]);
  }
  EXPECT_EQ(instance.GetDrawnArea(), 16 * 16);

  // A drawing call with no step draws the same particles again and changes nothing.
  instance.UpdateElements(0, 0, {100, 50, 0.5f}, 0.5f, true);
  std::vector<RecordedVertex> again = Drawn();
  ASSERT_EQ(again.size(), 4u);
  EXPECT_EQ(again[2].x, v[2].x);
  EXPECT_EQ(instance.effectTime, 0.25f);
}

TEST_F(ParticleDrawTest, TheInstancesSizeScaleGrowsEachQuadAboutItsParticleAndIsCopied) {
  RectEmitter* emitter = AddEmitter(sheet.Get(), 4);
  emitter->SetSizeCurve({{0, 2, 2}, {1, 2, 2}});
  emitter->spriteId = {1, 1};
  const struct Case {
    float scale;
    float halfSide;  // 8 x 8 sprite, hot spot in the middle, size 2
  } cases[] = {{1.0f, 8.0f}, {2.0f, 16.0f}, {0.5f, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    EffectInstanceBase instance;
    instance.SetEffect(effect.Get());
    // The scale multiplies the size curve: 4 × 2 × 0.5 gives a half side of 4, and the drawn area
    // then falls to 8 × 8.
    instance.sizeScale = c.scale;
    Frame(instance, 0.25f, {100, 50, 0});
    std::vector<RecordedVertex> v = Drawn();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, 100 - c.halfSide);
    EXPECT_FLOAT_EQ(v[0].y, 50 - c.halfSide);
    EXPECT_FLOAT_EQ(v[2].x, 100 + c.halfSide);
    EXPECT_FLOAT_EQ(v[2].y, 50 + c.halfSide);
    const int side = static_cast<int>(2 * c.halfSide);
    EXPECT_EQ(instance.GetDrawnArea(), side * side);

    // A copy (a trail that splits from its particles) keeps drawing at the same scale.
    std::unique_ptr<EffectInstanceBase> copy(instance.CopyTo(nullptr));
    EXPECT_FLOAT_EQ(copy->sizeScale, c.scale);
    Frame(*copy, 0.25f, {300, 50, 0});
    Frame(*copy, 0.25f, {300, 50, 0});
    v = Drawn();
    ASSERT_FALSE(v.empty());
    // Width is compared instead of position, so the check holds wherever the copy's first particle
    // lies.
    EXPECT_FLOAT_EQ(v[2].x - v[0].x, 2 * c.halfSide);
  }
}

TEST_F(ParticleDrawTest, EachEmitterSetsItsBlendAndTextureOnceForAllItsQuads) {
  StrongRef<Texture> other = MakeSheet("other");
  RectEmitter* many = AddEmitter(sheet.Get(), 2000);  // 500 quads: three runs
  many->blendMode = 2;
  AddEmitter(other.Get(), 40);
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  device->ClearLog();
  Frame(instance, 0.25f);
  // Quads still waiting in the batch must reach the device before calls are counted, or the last
  // run would be missing.
  DX8::FlushBatch(false);
  EXPECT_EQ(device->CountOf(d3d9::CallKind::SetTexture), 2u);
  EXPECT_EQ(device->CountOf(d3d9::CallKind::SetRenderState, d3d9::D3DRS_DESTBLEND), 2u);  // additive, then back
  size_t fromSheet = 0, fromOther = 0;
  for (const d3d9::RecordedCall* draw : device->Draws()) {
    // Each draw is attributed by the texture bound when it was recorded, so a blend state leaking
    // from one emitter into the other's quads shows up here.
    const void* bound = draw->state->textures[0];
    const d3d9::DWORD dest = draw->state->RenderState(d3d9::D3DRS_DESTBLEND);
    if (bound == sheet->GetDeviceTexture()) {
      fromSheet += draw->vertices.size();
      EXPECT_EQ(dest, static_cast<d3d9::DWORD>(d3d9::D3DBLEND_ONE));
    } else if (bound == other->GetDeviceTexture()) {
      fromOther += draw->vertices.size();
      EXPECT_EQ(dest, static_cast<d3d9::DWORD>(d3d9::D3DBLEND_INVSRCALPHA));
    }
  }
  EXPECT_EQ(fromSheet, 500u * 4);
  EXPECT_EQ(fromOther, 10u * 4);
}

TEST_F(ParticleDrawTest, QuadsLeaveInTheParticlesOrderAcrossTheRunsOf225) {
  RectEmitter* many = AddEmitter(sheet.Get(), 2000);  // 500 quads: runs of 225, 225 and 50
  // Spreading the particles over a wide area gives them differing positions; at a single point,
  // swapped or repeated quads would look the same.
  many->SetRectSize({640, 480});
  many->SetSizeCurve({{0, 1, 1}, {1, 1, 1}});
  many->spriteId = {1, 1};
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  device->ClearLog();
  Frame(instance, 0.25f);
  const std::vector<RecordedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 500u * 4);
  // Each quad's first corner lies 4 units up and left of its particle (sprite 8 x 8, hot spot in
  // the middle): no quad is lost or repeated where one run ends and the next begins.
  size_t k = 0;
  for (Vyr::Particle* p = static_cast<Vyr::ParticleList*>(instance.GetState(0))->first; p; p = p->next, ++k) {
    // Stops before v is indexed past its 2000 vertices; the count after the loop catches the
    // opposite case, a list shorter than the quads drawn.
    ASSERT_LT(k, 500u);
    EXPECT_EQ(v[4 * k].x, p->x - 4.0f) << k;
    EXPECT_EQ(v[4 * k].y, p->y - 4.0f) << k;
  }
  EXPECT_EQ(k, 500u);
}

TEST_F(ParticleDrawTest, RotationAndSpeedStretchShapeTheQuad) {
  struct Case {
    const char* name;
    uint8_t rotationMode;
    float speed;
    Vyr::Point2D<float> speedStretch;
    float firstX, firstY;  // the top-left vertex from the particle's position
  };
  const std::vector<Case> cases = {
      {"mode 0 stays axis-aligned", 0, 0, {0, 0}, -4, -4},
      {"mode 1 turns by the spin", 1, 0, {0, 0}, 4, -4},
      {"no speed stretch ignores speed", 0, 100, {0, 0}, -4, -4},
      {"speed stretch widens", 0, 100, {0.01f, 0}, -8, -4},
  };
  for (const Case& c : cases) {
    // A fresh effect for each case leaves one emitter in it, so state 0 belongs to the emitter
    // just configured. The previous instance has already gone out of scope.
    effect = new Vyr::ParticleEffect("effects\\shaped.vyr");
    RectEmitter* emitter = AddEmitter(sheet.Get(), 4);
    emitter->rotationMode = c.rotationMode;
    emitter->speed = {c.speed, 0};
    emitter->speedStretch = c.speedStretch;
    // The spin is a quarter turn, which takes the corner (-4, -4) to (4, -4) in mode 1. Mode 0 has
    // the same spin and must ignore it.
    emitter->SetSpinCurve({{0, 1.5707964f, 1.5707964f}, {1, 1.5707964f, 1.5707964f}});
    EffectInstanceBase instance;
    instance.SetEffect(effect.Get());
    Frame(instance, 0.25f);
    std::vector<RecordedVertex> v = Drawn();
    ASSERT_EQ(v.size(), 4u) << c.name;
    Vyr::Particle* p = static_cast<Vyr::ParticleList*>(instance.GetState(0))->first;
    // Measured from the particle because a moving one leaves its birth point. For the last case,
    // speed 100 × 0.01 adds 1 to the width factor, so -4 becomes -8 while the height stays.
    EXPECT_NEAR(v[0].x - p->x, c.firstX, 1e-3) << c.name;
    EXPECT_NEAR(v[0].y - p->y, c.firstY, 1e-3) << c.name;
  }
}

TEST_F(ParticleDrawTest, SpritesOutsideTheTableAreNotDrawnAndAddNoArea) {
  RectEmitter* emitter = AddEmitter(sheet.Get(), 8);
  emitter->spriteId = {1, 5};  // ids 2 to 5 are beyond the table
  emitter->spriteMode = 4;
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  Frame(instance, 0.5f);  // four particles: ids 1, 2, 3, 4
  // Particles with a missing sprite still live and count; only their quads and area are left out,
  // so the area is that of id 1 alone, 64.
  EXPECT_EQ(instance.particleCount, 4u);
  EXPECT_EQ(Drawn().size(), 4u);
  EXPECT_EQ(instance.GetDrawnArea(), 8 * 8);
  // Taking the texture away from a live emitter ends its drawing and brings the area to 0, not to
  // the last frame's value.
  emitter->SetTexture(nullptr);
  Frame(instance, 0.25f);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(instance.GetDrawnArea(), 0);
}

class MaskTest : public ParticleDrawTest {
 protected:
  // A texture whose sprite 1 (4 × 4 at (8, 0)) has the given colour in every pixel.
  StrongRef<Texture> MaskSheet(uint32_t argb) {
    StrongRef<Texture> texture = MakeSheet("mask");
    // Added after the sprite from MakeSheet, so its id is 2, and its pixels start at x = 8, clear
    // of the first sprite's.
    texture->AddSpriteEx(8, 0, 12, 4, 0, 0);
    Vyr::RgbaImage image(4, 4);
    image.Fill(argb);
    EXPECT_TRUE(DX8::DrawImageOnTexture(texture->GetDeviceTexture(), image, 8, 0));
    return texture;
  }
  // Rate 100 gives 25 candidates in a 0.25 s frame, and a life of 10 s keeps age from removing any
  // of them. The sprite is chosen before the texture is set; the warning test counts exactly one
  // message after this pair.
  MaskedRectEmitter* AddMasked(Texture* texture, uint32_t sprite) {
    auto* emitter = new MaskedRectEmitter("masked");
    emitter->emitRate = 100;
    emitter->partLife = {10, 10};
    emitter->SetMaskSprite(sprite);
    emitter->SetMaskTexture(texture);
    effect->InsertObject(emitter);
    return emitter;
  }
};

TEST_F(MaskTest, TheMaskDecidesWhichCandidatesAreKept) {
  struct Case {
    const char* name;
    uint32_t argb;
    uint8_t channel;
    float multiply;
    uint8_t maskByte;
    // A value of -1 skips the count, for a middling mask byte where chance decides how many stay.
    int kept;  // of 25 candidates
  };
  const std::vector<Case> cases = {
      {"transparent", 0x00FFFFFFu, 0, 1, 0, 0},
      {"opaque", 0xFF000000u, 0, 1, 255, 25},
      {"red doubled", 0x00C80000u, 1, 2, 255, 25},
      {"mean of the colours", 0x00306090u, 4, 1, 0x60, -1},
  };
  for (const Case& c : cases) {
    effect = new Vyr::ParticleEffect("effects\\masked.vyr");
    StrongRef<Texture> texture = MaskSheet(c.argb);
    MaskedRectEmitter* emitter = AddMasked(texture.Get(), 2);
    emitter->SetMaskChannel(c.channel);
    emitter->SetMaskMultiply(c.multiply);
    ASSERT_EQ(emitter->Mask().size(), 16u) << c.name;
    // All 16 pixels have one colour, so any index would do. Red 200 doubled is 400 and is held at
    // 255; the mean case is (48 + 96 + 144) / 3 = 96, or 0x60.
    EXPECT_EQ(emitter->Mask()[5], c.maskByte) << c.name;
    EffectInstanceBase instance;
    instance.SetEffect(effect.Get());
    Frame(instance, 0.25f);
    if (c.kept >= 0) {
      EXPECT_EQ(instance.particleCount, static_cast<uint32_t>(c.kept)) << c.name;
    }
    for (Vyr::Particle* p = static_cast<Vyr::ParticleList*>(instance.GetState(0))->first; p; p = p->next) {
      EXPECT_LE(std::fabs(p->x), 50.0f) << c.name;  // half the plain rectangle's extent
      EXPECT_LE(std::fabs(p->y), 50.0f) << c.name;
    }
  }
}

TEST_F(MaskTest, ASpriteBeyondTheTableWarnsAndLeavesNoMask) {
  // The sheet is fully transparent, so a mask read from it would keep nothing. The 25 particles at
  // the end show that an empty mask filters nothing.
  StrongRef<Texture> texture = MaskSheet(0x00000000u);
  MaskedRectEmitter* emitter = AddMasked(texture.Get(), 9);
  EXPECT_EQ(log->Count("Can't extract mask - invalid sprite id (multisprite or out of range)"), 1u);
  EXPECT_TRUE(emitter->Mask().empty());
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  Frame(instance, 0.25f);
  EXPECT_EQ(instance.particleCount, 25u);  // every candidate, over the whole rectangle
}

}  // namespace
