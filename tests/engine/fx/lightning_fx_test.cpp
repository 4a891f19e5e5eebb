// The lightning bolt: its strip on the recording device, its colours and widths along the curve,
// its outline, and the sparks its particle instance runs along that outline.
#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/lightning_fx.h"
#include "engine/fx/lightning_particle_instance.h"
#include "engine/fx/polygon_shape_emitter.h"
#include "engine/render/texture.h"
#include "tests/engine/fx/fx_fixture.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using d3d9::RecordedVertex;
using Vyr::LightningPreset;
using Vyr::Point2D;
using Vyr::StrongRef;
using Vyr::VyrLightningFX;

constexpr const char* kPreset = "test bolt";
constexpr const char* kSparks = "effects\\sparks.vyr";

// Each test builds one bolt from a stored preset and reads back the vertices or render calls its
// drawing left on the recording device. The bolt finds its look and its spark effect by name, so
// AddSparks has to come before Make when the preset names kSparks.
class LightningTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // The seed comes before any bolt exists, so jitter, noise and spark positions repeat from run
    // to run.
    Vyr::VisualRandomEngine().seed(7);
    Vyr::ParticleEmitter::SetDetailMultiplier(1.0f);
    beam = new Vyr::Texture("beam");
    ASSERT_TRUE(beam->CreateEmpty(16, 16));
    sparkSheet = new Vyr::Texture("spark");
    ASSERT_TRUE(sparkSheet->CreateEmpty(8, 8));
    sparkSheet->AddSpriteEx(0, 0, 8, 8, 4, 4);
  }
  void TearDown() override {
    // The bolt goes first: the presets and the spark effect below are still in use while it lives.
    bolt = nullptr;
    // The manager keeps its own entry for the effect, so dropping `sparks` alone would leave
    // kSparks registered for the next test.
    if (sparks) Vyr::EffectManager::Get()->RemoveObject(sparks.Get());
    sparks = nullptr;
    VyrLightningFX::ErasePreset(kPreset);
    // The factory test creates a bolt on the default preset, so that entry is erased as well.
    VyrLightningFX::ErasePreset(VyrLightningFX::kDefaultPreset);
    // Textures are let go while the device still exists; RenderFixture::TearDown comes last.
    beam = nullptr;
    sparkSheet = nullptr;
    RenderFixture::TearDown();
  }
  // A straight bolt look without noise, jitter, tapers or wander, fully revealed.
  LightningPreset Plain() {
    // With every random part at zero, the tests can work out expected values by hand: half width
    // 10 gives a strip 20 wide, and colour 0xC0203040 gives alpha 0xC0 over 0x203040.
    LightningPreset p;
    p.jitterPoints = 0;
    p.widthNoiseAmount = 0;
    p.midWanderAmplitude = 0;
    p.endTaper = p.startTaper = 0;
    p.revealStart = 1;
    p.startHalfWidth = p.endHalfWidth = 10;
    p.segments = 4;
    p.color = 0xC0203040u;
    p.beamTexture = beam.Get();
    return p;
  }
  // The returned pointer is borrowed from `bolt` and dies at the next Make or when `bolt` is
  // cleared. The default points lie on the x axis, 100 units from start to end.
  VyrLightningFX* Make(const LightningPreset& preset, Point2D<float> a = {0, 0}, Point2D<float> m = {50, 0},
                       Point2D<float> b = {100, 0}) {
    bolt = nullptr;  // a stored preset is not replaced under a live bolt
    VyrLightningFX::AddPreset(kPreset, preset);
    bolt = new VyrLightningFX("bolt", kPreset, a.x, a.y, m.x, m.y, b.x, b.y);
    return bolt.Get();
  }
  // An effect of one outline emitter that expects the bolt's outline: sparks at rest living `life`.
  Vyr::PolygonShapeEmitter* AddSparks(float rate, float life) {
    // The effect owns the emitter once it is inserted, so the returned pointer is for adjusting
    // settings while `sparks` lives.
    sparks = new Vyr::ParticleEffect(kSparks);
    auto* emitter = new Vyr::PolygonShapeEmitter("sparks");
    emitter->emitType = 1;
    emitter->expectPolyProvider = true;
    emitter->emitRate = rate;
    emitter->partLife = {life, life};
    emitter->SetTexture(sparkSheet.Get());
    // These points are not where sparks are expected: with expectPolyProvider set, the outline
    // comes from the bolt, and the tests check that sparks do not spread along this line.
    emitter->SetPoints({{0, 0}, {100, 0}});
    sparks->InsertObject(emitter, Vyr::ParticleEffect::ELEMENTS, 1);
    Vyr::EffectManager::Get()->InsertObject(sparks.Get());
    return emitter;
  }
  // State 0 belongs to the outline emitter, the effect's single element. The bolt's preset must
  // name an effect, because the particle instance is used without a null check, and the pointers
  // hold only until the list next changes.
  static std::vector<Vyr::Particle*> Sparks(VyrLightningFX* fx) {
    std::vector<Vyr::Particle*> out;
    auto* list = static_cast<Vyr::ParticleList*>(fx->GetParticleInstance()->GetState(0));
    for (Vyr::Particle* p = list ? list->first : nullptr; p; p = p->next) out.push_back(p);
    return out;
  }

  StrongRef<Vyr::Texture> beam, sparkSheet;
  StrongRef<Vyr::ParticleEffect> sparks;
  StrongRef<VyrLightningFX> bolt;
};

TEST_F(LightningTest, TheStripIsDrawnAdditiveWithTheBeamAndLeavesAlphaBlending) {
  VyrLightningFX* fx = Make(Plain());
  // Calls logged while the fixture and the bolt were set up would otherwise be counted with the
  // strip's own.
  device->ClearLog();
  EXPECT_EQ(fx->Render(0), 1);
  // Quads wait in a batch, so no draw call is recorded until it is flushed.
  DX8::FlushBatch(false);
  size_t vertices = 0;
  for (const d3d9::RecordedCall* draw : device->Draws()) {
    vertices += draw->vertices.size();
    EXPECT_EQ(draw->state->RenderState(d3d9::D3DRS_DESTBLEND), static_cast<d3d9::DWORD>(d3d9::D3DBLEND_ONE));
    EXPECT_EQ(draw->state->textures[0], beam->GetDeviceTexture());
  }
  EXPECT_EQ(vertices, 4u * 4);  // one quad per segment
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  // The loop keeps the last destination blend that was set. If none was set, it stays 0 and the
  // check below fails.
  d3d9::DWORD lastDest = 0;
  for (const d3d9::RecordedCall* call : device->CallsOf(d3d9::CallKind::SetRenderState))
    if (call->type == d3d9::D3DRS_DESTBLEND) lastDest = call->value;
  EXPECT_EQ(lastDest, static_cast<d3d9::DWORD>(d3d9::D3DBLEND_INVSRCALPHA));
}

TEST_F(LightningTest, WithoutJitterTheStripFollowsThePlainCurveWithTheTextureScrolling) {
  LightningPreset p = Plain();
  p.textureDensity = 0.01f;
  VyrLightningFX* fx = Make(p, {0, 0}, {100, 100}, {200, 0});
  EXPECT_TRUE(fx->jitterOffsets.empty());
  // The timer is read before the update so that the check can show the update left it alone.
  const float timer = fx->jitterTimer;
  fx->Update(0.25f);
  EXPECT_EQ(fx->jitterTimer, timer);  // the jitter timer is never used
  fx->DrawBolt(1);
  std::vector<RecordedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 16u);
  // Read after Update, because the scroll moves with time and the first near edge starts at its
  // current value.
  float expectedV = fx->textureScroll;
  for (int q = 0; q < 4; ++q) {
    // Quad q ends at t = 0.25 * (q + 1), so the four far edges lie at 0.25, 0.5, 0.75 and 1.
    const float t = 0.25f * static_cast<float>(q + 1);
    const Point2D<float> at = fx->CurveAt(t);
    // The far edge of quad q: left (vertex 2) and right (vertex 3) around the curve point.
    EXPECT_NEAR((v[4 * q + 2].x + v[4 * q + 3].x) / 2, at.x, 1e-3) << q;
    EXPECT_NEAR((v[4 * q + 2].y + v[4 * q + 3].y) / 2, at.y, 1e-3) << q;
    EXPECT_NEAR(std::hypot(v[4 * q + 2].x - v[4 * q + 3].x, v[4 * q + 2].y - v[4 * q + 3].y), 20, 1e-3) << q;
    EXPECT_FLOAT_EQ(v[4 * q].v, expectedV) << q;
    EXPECT_FLOAT_EQ(v[4 * q].u, 0);
    EXPECT_FLOAT_EQ(v[4 * q + 1].u, 1);
    // The texture advances over quad q by the distance from its far point to the point after it,
    // not by the quad's own length. For the last quad that asks for the curve at t = 1.25, beyond
    // the end point.
    const Point2D<float> next = fx->CurveAt(t + 0.25f);
    expectedV += std::hypot(next.x - at.x, next.y - at.y) * 0.01f;
    EXPECT_NEAR(v[4 * q + 2].v, expectedV, 1e-3) << q;
  }
}

TEST_F(LightningTest, TheRevealGrowsFromTheEndPointTowardsTheStart) {
  struct Case {
    float revealStart;
    int updatesToFull;  // of 0.05 s
  };
  // Five updates (0.25 s) must fall short of a full reveal from 0 and six (0.3 s) must reach it,
  // while a reveal from 0.5 takes three (0.15 s). A steady growth of about 3.5 per second fits
  // both.
  for (const Case c : {Case{0.5f, 3}, Case{0.0f, 6}}) {
    LightningPreset p = Plain();
    p.revealStart = c.revealStart;
    VyrLightningFX* fx = Make(p);
    ASSERT_EQ(fx->reveal, c.revealStart);
    // Parameter t near the start has u = 1 - t above the reveal: transparent, the rest shows.
    EXPECT_EQ(fx->GetColor(0.25f) >> 24, 0u) << c.revealStart;
    // Here u = 0.25, inside a reveal of 0.5 but outside a reveal of 0.
    EXPECT_EQ(fx->GetColor(0.75f) >> 24, c.revealStart > 0 ? 0xC0u : 0u) << c.revealStart;
    // Hidden parts lose their alpha and keep their colour.
    EXPECT_EQ(fx->GetColor(0.25f) & 0xFFFFFFu, 0x203040u);
    fx->DrawBolt(1);
    EXPECT_EQ(Drawn().size(), c.revealStart > 0 ? 16u : 0u) << "nothing is drawn at reveal 0";
    int updates = 0;
    // The cap of 100 turns a reveal that never completes into a failed count instead of an endless
    // loop.
    while (fx->reveal < 1.0f && updates < 100) {
      fx->Update(0.05f);
      ++updates;
    }
    EXPECT_EQ(updates, c.updatesToFull) << c.revealStart;
    // An exact comparison: the last step would overshoot, so the value has to be clamped to 1.
    EXPECT_EQ(fx->reveal, 1.0f);
    EXPECT_EQ(fx->GetColor(0.0f) >> 24, 0xC0u);
  }
}

TEST_F(LightningTest, HalfwayThroughItsFadeTheMiddleIsGoneAndTheRestAtHalf) {
  VyrLightningFX* fx = Make(Plain());
  // Fade is set directly, without running a lifetime. At 0.5 the alpha 0xC0 (192) halves to 0x60
  // (96) and the half width 10 becomes 5, while a gap around t = 0.5 is already fully transparent.
  fx->fade = 0.5f;
  for (float t : {0.3f, 0.5f, 0.7f}) EXPECT_EQ(fx->GetColor(t) >> 24, 0u) << t;
  for (float t : {0.0f, 0.2f, 0.8f, 1.0f}) {
    EXPECT_EQ(fx->GetColor(t) >> 24, 0x60u) << t;
    EXPECT_FLOAT_EQ(fx->GetHalfWidth(t), 5.0f) << t;
  }
  fx->fade = 1.0f;
  fx->DrawBolt(1);
  EXPECT_TRUE(Drawn().empty()) << "a faded bolt draws nothing";
}

TEST_F(LightningTest, TapersNarrowAndDimBothEnds) {
  LightningPreset p = Plain();
  p.endTaper = p.startTaper = 0.2f;
  // Full alpha makes the rounding visible: a quarter of 255 is 63.75, stored as 63.
  p.color = 0xFF000000u;
  VyrLightningFX* fx = Make(p);
  // u = 1 - t; at the very ends half the width and a quarter of the alpha.
  EXPECT_FLOAT_EQ(fx->GetHalfWidth(0.0f), 5.0f);
  EXPECT_FLOAT_EQ(fx->GetHalfWidth(1.0f), 5.0f);
  // Each taper covers 0.2 of the length, so the middle is in neither and keeps its full width.
  EXPECT_FLOAT_EQ(fx->GetHalfWidth(0.5f), 10.0f);
  EXPECT_EQ(fx->GetColor(1.0f) >> 24, 63u);
  EXPECT_EQ(fx->GetColor(0.0f) >> 24, 63u);
  EXPECT_EQ(fx->GetColor(0.5f) >> 24, 255u);
}

TEST_F(LightningTest, AWiderPassScalesTheStripAboutTheCurveAndKeepsColoursAndCoordinates) {
  LightningPreset p = Plain();
  // Jitter, width noise and wander are on so that the two passes agree only if they use the same
  // random values. No Update may come between them.
  p.jitterPoints = 5;
  p.widthNoiseAmount = 1;
  p.midWanderAmplitude = 120;
  VyrLightningFX* fx = Make(p, {10, 20}, {300, 50}, {500, 400});
  fx->Update(0.1f);
  fx->DrawBolt(1);
  std::vector<RecordedVertex> narrow = Drawn();
  fx->DrawBolt(4);
  std::vector<RecordedVertex> wide = Drawn();
  ASSERT_EQ(narrow.size(), 16u);
  ASSERT_EQ(wide.size(), narrow.size());
  // Vertices 0 and 1 of a quad are its near right and left points, 3 and 2 the far ones.
  for (size_t q = 0; q < 4; ++q)
    for (auto [r, l] : {std::pair{0, 1}, std::pair{3, 2}}) {
      const RecordedVertex &nr = narrow[4 * q + r], &nl = narrow[4 * q + l];
      const RecordedVertex &wr = wide[4 * q + r], &wl = wide[4 * q + l];
      const float cx = (nr.x + nl.x) / 2, cy = (nr.y + nl.y) / 2;
      EXPECT_NEAR((wr.x + wl.x) / 2, cx, 1e-2);
      EXPECT_NEAR((wr.y + wl.y) / 2, cy, 1e-2);
      // The left point's distance from the centre line grows fourfold, the factor given to the
      // second DrawBolt. The tolerance is wider here because the coordinates run into the
      // hundreds.
      EXPECT_NEAR(wl.x - cx, 4 * (nl.x - cx), 1e-2);
      EXPECT_NEAR(wl.y - cy, 4 * (nl.y - cy), 1e-2);
      EXPECT_EQ(wl.color, nl.color);
      EXPECT_EQ(wr.color, nr.color);
      EXPECT_FLOAT_EQ(wl.v, nl.v);
      EXPECT_FLOAT_EQ(wr.u, nr.u);
    }
}

TEST_F(LightningTest, ABoltWhosePointsCoincideDrawsNoNaNVertices) {
  // With no distance between the points, the curve has no direction to take a normal from. The
  // strip still has its 16 vertices, all collapsed onto (40, 40).
  VyrLightningFX* fx = Make(Plain(), {40, 40}, {40, 40}, {40, 40});
  fx->DrawBolt(1);
  std::vector<RecordedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 16u);
  for (const RecordedVertex& x : v) {
    EXPECT_TRUE(std::isfinite(x.x) && std::isfinite(x.y) && std::isfinite(x.v));
    EXPECT_FLOAT_EQ(x.x, 40);
    EXPECT_FLOAT_EQ(x.y, 40);
  }
}

TEST_F(LightningTest, TheOutlineRunsBackAlongTheLeftEdgeAndOutAlongTheRight) {
  LightningPreset p = Plain();
  // Without this flag the bolt does not build an outline, which the test of sparks at the origin
  // relies on.
  p.buildPolygon = true;
  VyrLightningFX* fx = Make(p);
  fx->DrawBolt(1);
  Drawn();
  // Along +x the normal is +y: the left edge is at y = 10, the right one at y = -10.
  const std::vector<Point2D<float>> expected = {{100, 10}, {75, 10}, {50, 10}, {25, 10}, {0, 10},
                                                {0, -10},  {25, -10}, {50, -10}, {75, -10}, {100, -10}};
  // Four segments have five curve points, and each gives one left and one right point: ten in all.
  ASSERT_EQ(fx->outline.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(fx->outline[i].x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(fx->outline[i].y, expected[i].y, 1e-3) << i;
  }
  fx->UpdatePolygonExtents();
  // Two long edges of 100 and two ends of 20 make 240. The closing edge from (100, -10) to (100,
  // 10) is one of those ends, so leaving it out gives 220.
  EXPECT_FLOAT_EQ(fx->outlinePerimeter, 240.0f);
  EXPECT_EQ(fx->outlineMin, (Point2D<float>{0, -10}));
  EXPECT_EQ(fx->outlineMax, (Point2D<float>{100, 10}));
  // An open outline leaves out the edge from the last point back to the first.
  fx->outlineType = Vyr::IPolyProvider::kOpenOutline;
  // The perimeter is a stored value, so a changed outline type shows only after it is computed
  // again.
  fx->UpdatePolygonExtents();
  EXPECT_FLOAT_EQ(fx->outlinePerimeter, 220.0f);
}

TEST_F(LightningTest, TheParticleInstanceProvidesTheOutline) {
  LightningPreset p = Plain();
  AddSparks(10, 1);
  p.particleEffect = kSparks;
  VyrLightningFX* fx = Make(p);
  Vyr::VyrLightningParticleInstance* instance = fx->GetParticleInstance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->GetEffect(), sparks.Get());
  Vyr::EffectInstanceBase* base = instance;
  auto* provider = static_cast<Vyr::IPolyProvider*>(base->CastTo(Vyr::IPolyProvider::StaticClass()));
  // The instance is reached through its EffectInstanceBase pointer, and the cast must give the
  // same IPolyProvider address as the compiler's own conversion.
  ASSERT_EQ(provider, static_cast<Vyr::IPolyProvider*>(instance));
  // Comparing addresses shows that the emitter reads the bolt's live outline and perimeter, not
  // copies that could go stale.
  EXPECT_EQ(&provider->GetPolygon(), &fx->outline);
  EXPECT_EQ(&provider->GetPerimeter(), &fx->outlinePerimeter);
  EXPECT_EQ(provider->GetPolygonType(), 0);
  EXPECT_EQ(provider->GetClass(), Vyr::VyrLightningParticleInstance::StaticClass());
}

TEST_F(LightningTest, SparksWithoutABuiltOutlineStartAtTheOrigin) {
  struct Case {
    bool linkRate;
    size_t sparks;
  };
  for (const Case c : {Case{false, 5}, Case{true, 0}}) {
    // A rate of 8 with steps of 0.125 s gives one spark per update, and a life of 5 s keeps all
    // five alive. Linked to size, the rate is scaled by a perimeter that is 0 without an outline,
    // so none are born.
    Vyr::PolygonShapeEmitter* emitter = AddSparks(8, 5);
    emitter->linkRateToSize = c.linkRate;
    LightningPreset p = Plain();
    p.particleEffect = kSparks;
    VyrLightningFX* fx = Make(p, {300, 300}, {350, 300}, {400, 300});
    for (int frame = 0; frame < 5; ++frame) {
      fx->Update(0.125f);
      fx->DrawBolt(1);
    }
    std::vector<Vyr::Particle*> born = Sparks(fx);
    EXPECT_EQ(born.size(), c.sparks) << "linked rate " << c.linkRate;
    for (Vyr::Particle* s : born) {
      EXPECT_EQ(s->x, 0.0f);
      EXPECT_EQ(s->y, 0.0f);
    }
    Drawn();
    // The bolt and the registered effect are cleared so that the next case can add its own under
    // the same names.
    bolt = nullptr;
    Vyr::EffectManager::Get()->RemoveObject(sparks.Get());
    sparks = nullptr;
  }
}

TEST_F(LightningTest, SparksFollowABuiltOutlineAndAreDrawnAfterTheStrip) {
  AddSparks(40, 5);
  LightningPreset p = Plain();
  p.particleEffect = kSparks;
  p.buildPolygon = true;
  VyrLightningFX* fx = Make(p, {300, 300}, {350, 300}, {400, 300});
  fx->Update(0.1f);
  fx->DrawBolt(1);  // the first frame builds the outline; sparks of the next follow it
  Drawn();
  fx->Update(0.1f);
  fx->DrawBolt(1);
  std::vector<Vyr::Particle*> born = Sparks(fx);
  ASSERT_FALSE(born.empty());
  for (Vyr::Particle* s : born) {
    // The outline spans x from 300 to 400 and y from 290 to 310; the extra 0.01 allows for
    // rounding.
    EXPECT_GE(s->x, 299.99f);
    EXPECT_LE(s->x, 400.01f);
    EXPECT_GE(s->y, 289.99f);
    EXPECT_LE(s->y, 310.01f);
  }
  DX8::FlushBatch(false);
  std::vector<const d3d9::RecordedCall*> draws = device->Draws();
  ASSERT_GE(draws.size(), 2u);
  // The two textures cannot share a draw call, so the first and last calls show the order: strip
  // below, sparks on top.
  EXPECT_EQ(draws.front()->state->textures[0], beam->GetDeviceTexture());
  EXPECT_EQ(draws.back()->state->textures[0], sparkSheet->GetDeviceTexture());
}

TEST_F(LightningTest, ABoltWithALifetimeIsReleasedOnceFadedAndItsSparksAreGone) {
  // Steps of 1/8 s: the fade starts at the 8th update (1 s) and passes 1 at the 11th (0.4 s on).
  constexpr float kStep = 0.125f;
  for (float sparkLife : {0.0f, 1.0f}) {
    SCOPED_TRACE(sparkLife);
    LightningPreset p = Plain();
    p.lifetime = 1.0f;
    p.removeWhenDone = true;
    if (sparkLife > 0) {
      Vyr::PolygonShapeEmitter* emitter = AddSparks(20, sparkLife);
      sparks->loops = 0;
      sparks->effectTime = 0.75f;
      // Emission ends at 0.75 s and each spark lives 1 s, so the last ones die at about 1.75 s,
      // after the fade is over at 1.375 s.
      emitter->emitWindow = {0, 0.75f};
      p.particleEffect = kSparks;
    }
    VyrLightningFX::AddPreset(kPreset, p);
    // Not made through Make: a strong reference in `bolt` would keep it alive. It is left to
    // release itself, and the weak reference shows when it has.
    auto* fx = new VyrLightningFX("bolt", kPreset, 0, 0, 50, 0, 100, 0);
    fx->SetAutoRelease();
    Vyr::WeakRef watch;
    watch = fx;
    int updates = 0;
    float fadeBefore = -1;
    uint32_t sparksBefore = 0;
    while (VyrLightningFX* live = watch.GetAs<VyrLightningFX>()) {
      if (updates == 100) break;
      // Copied before each update, because after the final one there is no bolt left to ask.
      fadeBefore = live->fade;
      sparksBefore = live->GetParticleInstance() ? live->GetParticleInstance()->particleCount : 0;
      live->Update(kStep);
      ++updates;
      // Update may have released the bolt, so `live` must not be used after it and the weak
      // reference is asked again.
      if (VyrLightningFX* still = watch.GetAs<VyrLightningFX>()) {
        // Each step adds 0.125 / 0.4 = 0.3125: 0.3125 at update 8, 0.625 at 9, 0.9375 at 10, and
        // past 1 at 11.
        if (updates == 8) { EXPECT_FLOAT_EQ(still->fade, 0.3125f); }
        still->DrawBolt(1);
      }
    }
    if (sparkLife == 0) {
      EXPECT_EQ(updates, 11);
    } else {
      // Done for a while, released at the first update that leaves no spark.
      EXPECT_GT(updates, 11);
      EXPECT_LT(updates, 100);
      // While it waits for its sparks the bolt stays alive with its fade held at exactly 1.
      EXPECT_EQ(fadeBefore, 1.0f);
      EXPECT_GT(sparksBefore, 0u);
    }
    Drawn();
    if (sparks) Vyr::EffectManager::Get()->RemoveObject(sparks.Get());
    sparks = nullptr;
  }
}

TEST_F(LightningTest, TheFactoriesAndPropertiesGiveTheDefaultBolt) {
  // The bolt is made through its class object with a name alone, so its points and preset come
  // from the defaults.
  StrongRef<Vyr::Object> made(VyrLightningFX::StaticClass()->CreateObjInstance("made"));
  auto* fx = Vyr::Cast<VyrLightningFX>(made.Get());
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->GetName(), "made");
  EXPECT_EQ(fx->GetPreset(), VyrLightningFX::FindPreset(VyrLightningFX::kDefaultPreset));
  EXPECT_EQ(fx->start, (Point2D<float>{100, 100}));
  EXPECT_EQ(fx->mid, (Point2D<float>{1000, 100}));
  EXPECT_EQ(fx->end, (Point2D<float>{512, 700}));
  std::vector<std::string> names;
  for (Vyr::ValueProperty* property : VyrLightningFX::StaticClass()->ValueProperties())
    names.push_back(property->GetName());
  // The comparison covers order as well as names, so adding or moving a property needs a change
  // here.
  EXPECT_EQ(names, (std::vector<std::string>{"Start Pos", "Mid Pos", "End Pos"}));
}

}  // namespace
