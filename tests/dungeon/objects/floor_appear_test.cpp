// A figure rising out of the floor: the rise and leap movers' bending of the records and their
// shared wing state, the renderer's clip window, its dust line handed over through the provider,
// the clip put back and the dust drawn unclipped, and the renderer letting go when all is over.
#include <algorithm>
#include <memory>
#include <vector>

#include "dungeon/objects/custom_renderer_effect_instance.h"
#include "dungeon/objects/floor_appear_mover.h"
#include "dungeon/objects/floor_appear_mover_jump.h"
#include "dungeon/objects/hier_floor_appear_renderer.h"
#include "engine/anim/easing.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/perlin_noise.h"
#include "tests/dungeon/objects/figure_drawing_fixture.h"

namespace DungeonTest {
namespace {

using Points = std::vector<Vyr::Point2D<float>>;

class FloorAppearTest : public FigureDrawingTest {
 protected:
  void SetUp() override {
    FigureDrawingTest::SetUp();
    if (HasFatalFailure()) return;
    instance.reset(hierarchy->CreateInstance());
    EmwFloorAppearMoverJump::SharedWings() = EmwFloorAppearMoverJump::Wings::Unset;
  }
  void TearDown() override {
    instance.reset();
    FigureDrawingTest::TearDown();
  }
  // The figure's records at the origin, shadow first.
  Vyr::HierDrawList Records() {
    Vyr::HierDrawList records;
    instance->BuildRecords(records, 0, 0, Vyr::Color(0xFFFFFFFFu), Vyr::HierRecordFilter{});
    return records;
  }
  static bool IsShadow(const Vyr::HierDrawRecord& r) { return r.element->element->GetName().rfind("shadow", 0) == 0; }

  std::unique_ptr<Vyr::HierHierarchyInstance> instance;
};

TEST_F(FloorAppearTest, RiseAndLeapBendTheRecordsByTheirRemainingPart) {
  const float h = 200.0f;
  const float hover = 25.0f * Vyr::PerlinNoise3D(0.5f * 0.19f, 0, 0) - 0.75f * h;
  struct Case {
    const char* name;
    bool jump;
    int32_t easing;
    float remaining;
    bool reverse;
    float bodyDy, shadowDy, shadowScale;
  } cases[] = {
      {"rise at the start", false, 10, 1.0f, false, h, h, 1},
      {"rise half way", false, 10, 0.5f, false, Vyr::Ease(10, 0.5f) * h, Vyr::Ease(10, 0.5f) * h, 1},
      {"rise reversed at the start", false, 10, 1.0f, true, 0, 0, 1},
      {"rise done", false, 10, 0.0f, false, 0, 0, 1},
      {"leap from below", true, 1, 1.0f, false, h, 0, 0.5f},
      {"leap a quarter in", true, 1, 0.75f, false, h - 0.5f * 1.75f * h, 0, 1 - 0.125f * 0.5f},
      {"leap at its top", true, 1, 0.5f, false, -0.75f * h, 0, 1 + 0.375f},
      {"hovering", true, 1, 0.3f, false, hover, 0, 1 - hover / h * 0.5f},
      {"landing", true, 1, 0.05f, false, -0.375f * h, 0, 1 + 0.1875f},
      {"landed", true, 1, 0.0f, false, 0, 0, 1},
      {"leap reversed", true, 1, 0.0f, true, h, 0, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<EmwFloorAppearMover> mover(c.jump ? new EmwFloorAppearMoverJump(h, c.easing)
                                                     : new EmwFloorAppearMover(h, c.easing));
    mover->remaining = c.remaining;
    mover->SetReverse(c.reverse);
    const Vyr::HierDrawList rest = Records();
    Vyr::HierDrawList bent = rest;
    mover->Apply(0.0f, bent, instance.get());
    ASSERT_EQ(bent.size(), 4u);
    for (size_t i = 0; i < bent.size(); ++i) {
      const bool shadow = IsShadow(bent[i]);
      EXPECT_NEAR(bent[i].y - rest[i].y, shadow ? c.shadowDy : c.bodyDy, 1e-3f) << i;
      EXPECT_NEAR(bent[i].scale_x, shadow ? c.shadowScale : 1.0f, 1e-5f) << i;
      EXPECT_NEAR(bent[i].scale_y, shadow ? c.shadowScale : 1.0f, 1e-5f) << i;
    }
  }
}

// Two leaping figures share one wing state: a figure's wings switch only when its beat differs
// from the state the last switch of either of them set.
TEST_F(FloorAppearTest, TwoLeapingFiguresShareOneWingState) {
  const auto& parts = hierarchy->BodyParts();
  for (const char* name : {"wings_open", "wings_close"})
    hierarchy->InsertObject(new Vyr::HierState(name), Vyr::HierHierarchy::STATES, 1);
  // The arm shows with open wings and hides with closed ones; the other parts stay as they are.
  for (Vyr::HierBodyPart* part : parts)
    part->m_StateVisibility = {0, 2, uint8_t(part->GetName() == "arm" ? 0 : 2), uint8_t(part->GetName() == "arm" ? 1 : 2)};
  std::unique_ptr<Vyr::HierHierarchyInstance> other(hierarchy->CreateInstance());
  Vyr::StrongRef<EmwFloorAppearMoverJump> first(new EmwFloorAppearMoverJump(100, 1));
  Vyr::StrongRef<EmwFloorAppearMoverJump> second(new EmwFloorAppearMoverJump(100, 1));
  using Wings = EmwFloorAppearMoverJump::Wings;
  // Progress 1 - r of 0.55 is an open beat (c = 0.125), 0.65 a closed one (c = 0.375).
  struct Step {
    EmwFloorAppearMoverJump* mover;
    Vyr::HierHierarchyInstance* figure;
    float remaining;
    Wings shared;
    bool firstArm, secondArm;
  } steps[] = {
      {first.Get(), instance.get(), 0.45f, Wings::Open, true, true},
      {second.Get(), other.get(), 0.35f, Wings::Closed, true, false},
      // Open again: differs from the closed state the second figure set, so the first switches.
      {first.Get(), instance.get(), 0.45f, Wings::Open, true, false},
      // The second figure's open beat matches the shared state: it is left closed.
      {second.Get(), other.get(), 0.45f, Wings::Open, true, false},
      {first.Get(), instance.get(), 0.35f, Wings::Closed, false, false},
  };
  int index = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(index++);
    s.mover->remaining = s.remaining;
    Vyr::HierDrawList records;
    s.figure->BuildRecords(records, 0, 0, Vyr::Color(0xFFFFFFFFu), Vyr::HierRecordFilter{});
    s.mover->Apply(0.0f, records, s.figure);
    EXPECT_EQ(EmwFloorAppearMoverJump::SharedWings(), s.shared);
    EXPECT_EQ(instance->GetBodyPartEnabled("arm"), s.firstArm);
    EXPECT_EQ(other->GetBodyPartEnabled("arm"), s.secondArm);
  }
}

TEST_F(FloorAppearTest, MoversComeFromTheirDefaultFactories) {
  EXPECT_EQ(sizeof(EmwFloorAppearMoverJump), sizeof(EmwFloorAppearMover));
  Vyr::StrongRef<Vyr::RefObj> plain(EmwFloorAppearMover::StaticClass()->CreateRefInstance());
  Vyr::StrongRef<Vyr::RefObj> leap(EmwFloorAppearMoverJump::StaticClass()->CreateRefInstance());
  auto* rise = Vyr::Cast<EmwFloorAppearMover>(plain.Get());
  auto* jump = Vyr::Cast<EmwFloorAppearMoverJump>(leap.Get());
  ASSERT_NE(rise, nullptr);
  ASSERT_NE(jump, nullptr);
  EXPECT_FLOAT_EQ(rise->height, 100.0f);
  EXPECT_FLOAT_EQ(jump->height, 200.0f);
  EXPECT_EQ(rise->easing, 10);
  EXPECT_EQ(jump->easing, 10);
  EXPECT_FALSE(rise->IsSerializable());
}

// A figure 300 units high rising at rate 1: drawn 300 units low inside a window that ends at the
// floor line until the last fifth of the rise, then opens up to 30 units below it.
TEST_F(FloorAppearTest, RiseIsClippedAtTheFloorLineUntilItsLastFifth) {
  ASSERT_NE(HierFloorAppearRenderer::Start(instance.get(), 300.0f, "", 1.0f, false, {600, 400}), nullptr);
  auto* rise = Vyr::Cast<EmwFloorAppearMover>(instance->GetFirstMover());
  ASSERT_NE(rise, nullptr);
  BeginFrame2D();
  std::unique_ptr<Vyr::HierHierarchyInstance> plain(hierarchy->CreateInstance());
  plain->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, 500, 400);
  const std::vector<DrawnQuad> rest = Quads();
  ASSERT_EQ(rest.size(), 3u);
  EXPECT_FALSE(rest[0].clipped);
  struct Case {
    float remaining;
    float bottom;
  } cases[] = {{1.0f, 400}, {0.5f, 400}, {0.2f, 400}, {0.1f, 415}, {0.0f, 430}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remaining);
    rise->remaining = c.remaining;
    device->ClearLog();
    instance->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, 500, 400);
    const std::vector<DrawnQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    for (size_t k = 0; k < quads.size(); ++k) {
      EXPECT_TRUE(quads[k].clipped) << k;
      EXPECT_FLOAT_EQ(quads[k].clipBottom, c.bottom) << k;
      EXPECT_NEAR(quads[k].y - rest[k].y, Vyr::Ease(10, c.remaining) * 300.0f, 1e-3f) << k;
    }
    EXPECT_EQ(DX8::GraphicsState.clipX1, 0.0f) << "no clip left behind";
  }
  DX8::EndRendering();
  EXPECT_FLOAT_EQ(rise->height, 300.0f);

  // Started without a height, the rise is as tall as the figure's bounds: the body hangs 30 units
  // above the origin and the arm 16 below it.
  std::unique_ptr<Vyr::HierHierarchyInstance> measured(hierarchy->CreateInstance());
  ASSERT_NE(HierFloorAppearRenderer::Start(measured.get(), "", 1.0f, false, {600, 400}), nullptr);
  EXPECT_FLOAT_EQ(Vyr::Cast<EmwFloorAppearMover>(measured->GetFirstMover())->height, 46.0f);
}

// An element that notes the clip in force whenever it is drawn, and keeps some particles alive.
class ClipProbeElement : public Vyr::EffectElement {
 public:
  ClipProbeElement() : EffectElement("clip probe") {}
  using EffectElement::Update;
  int Update(float, Vyr::Point3D<float>, float, float, bool draw, void*, Vyr::EffectInstanceBase*) override {
    if (draw) {
      const DX8::GraphicsStateRecord& g = DX8::GraphicsState;
      clipsAtDraw.push_back({g.clipX1, g.clipY1, g.clipX2, g.clipY2});
    }
    return particles;
  }
  void* CreateState() override { return nullptr; }
  void DestroyState(void*) override {}
  int GetDrawnArea(void*, Vyr::EffectInstanceBase*) override { return 0; }
  std::vector<std::vector<float>> clipsAtDraw;
  int particles = 5;
};

TEST_F(FloorAppearTest, DustIsDrawnUnclippedAndTheClipInForceIsPutBack) {
  Vyr::StrongRef<Vyr::ParticleEffect> effect(new Vyr::ParticleEffect("effects\\clip_probe.vyr"));
  auto* probe = new ClipProbeElement;
  effect->InsertObject(probe, Vyr::ParticleEffect::ELEMENTS, 1);
  Vyr::EffectManager::Get()->InsertObject(effect.Get());
  HierFloorAppearRenderer* renderer =
      HierFloorAppearRenderer::Start(instance.get(), 100.0f, "effects\\clip_probe.vyr", 1.0f, false, {200, 100});
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->dust, nullptr);
  instance->Update(0.1f, 500, 400);

  BeginFrame2D();
  DX8::SetClipping(true);
  DX8::SetClipRect(10, 20, 900, 700);
  instance->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, 500, 400);
  const std::vector<DrawnQuad> quads = Quads();
  const DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  EXPECT_EQ((std::vector<float>{g.clipX1, g.clipY1, g.clipX2, g.clipY2}), (std::vector<float>{10, 20, 900, 700}));
  EXPECT_EQ(g.clipInScreenSpace, 1);
  DX8::EndRendering();
  ASSERT_EQ(quads.size(), 3u);
  for (const DrawnQuad& q : quads) EXPECT_FLOAT_EQ(q.clipBottom, 400.0f);
  ASSERT_EQ(probe->clipsAtDraw.size(), 1u);
  EXPECT_EQ(probe->clipsAtDraw[0], (std::vector<float>{0, 0, 0, 0}));

  // A clip that was off stays off.
  BeginFrame2D();
  DX8::SetClipping(false);
  DX8::SetClipRect(0, 0, 0, 0);
  instance->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, 500, 400);
  EXPECT_EQ(g.clipX1, 0.0f);
  EXPECT_EQ(g.clipX2, 0.0f);
  EXPECT_EQ(g.clipInScreenSpace, 0);
  DX8::EndRendering();
}

// The "Effects" diamond reaches from 60 above the body's foot point to 20 below it; a rise still
// 10 units low meets the floor line where the diamond is 30 wide.
TEST_F(FloorAppearTest, DustFollowsTheStripWhereTheOutlineCrossesTheFloor) {
  Vyr::StrongRef<Vyr::ParticleEffect> effect(new Vyr::ParticleEffect("effects\\strip_probe.vyr"));
  effect->InsertObject(new ClipProbeElement, Vyr::ParticleEffect::ELEMENTS, 1);
  Vyr::EffectManager::Get()->InsertObject(effect.Get());
  HierFloorAppearRenderer* renderer =
      HierFloorAppearRenderer::Start(instance.get(), 100.0f, "effects\\strip_probe.vyr", 0.0f, false, {600, 400});
  ASSERT_NE(renderer, nullptr);
  auto* rise = renderer->GetMover();
  rise->easing = Vyr::EASE_LINEAR;
  rise->remaining = 0.1f;
  BeginFrame2D();
  instance->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, 500, 400);
  DX8::EndRendering();
  instance->Update(0.1f, 500, 400);

  auto* provider = static_cast<Vyr::IPolyProvider*>(renderer->dust->CastTo(Vyr::IPolyProvider::StaticClass()));
  ASSERT_NE(provider, nullptr);
  const Points strip = {{485, 405}, {485, 400}, {515, 400}, {515, 405}};
  const Points& got = provider->GetPolygon();
  ASSERT_EQ(got.size(), strip.size());
  for (size_t i = 0; i < strip.size(); ++i) {
    EXPECT_NEAR(got[i].x, strip[i].x, 1e-3f) << i;
    EXPECT_NEAR(got[i].y, strip[i].y, 1e-3f) << i;
  }
  EXPECT_NEAR(provider->GetPerimeter(), 2 * 30 + 10, 1e-3f);
  EXPECT_EQ(provider->GetBoundsMin(), (Vyr::Point2D<float>{485, 400}));
  EXPECT_EQ(provider->GetBoundsMax(), (Vyr::Point2D<float>{515, 405}));
  EXPECT_EQ(provider->GetPolygonType(), 0);

  // Still far below the floor: no crossing, no line.
  rise->remaining = 1.0f;
  instance->Update(0.1f, 500, 400);
  EXPECT_TRUE(provider->GetPolygon().empty());
  EXPECT_EQ(provider->GetPerimeter(), 0.0f);
  EXPECT_EQ(provider->GetBoundsMin(), (Vyr::Point2D<float>{-1, -1}));
}

using Points = std::vector<Vyr::Point2D<float>>;

TEST(FloorAppearLineTest, CrossingsOfTheFloorBecomeAThinStripBelowIt) {
  struct Case {
    const char* name;
    Points outline;
    Points line;
    float perimeter;
  } cases[] = {
      {"a peak crossing twice", {{0, -10}, {10, 10}, {20, -10}}, {{5, 5}, {5, 0}, {15, 0}, {15, 5}}, 2 * 10 + 10},
      {"two peaks crossing four times",
       {{0, -10}, {10, 10}, {20, -10}, {30, 10}, {40, -10}},
       {{5, 5}, {5, 0}, {15, 0}, {15, 5}, {25, 5}, {25, 0}, {35, 0}, {35, 5}},
       4 * 10 + 2 * 10 + 2 * 5 + 10},
      // A vertical edge crossing adds both its ends: an odd count pairs no spans and gives no line.
      {"a vertical edge", {{0, -10}, {0, 10}, {10, -10}}, {}, 0},
      {"nothing crosses", {{0, -10}, {10, -20}, {20, -10}}, {}, 0},
      // The closing edge from the last point back to the first is never looked at.
      {"only the closing edge crosses too", {{0, 10}, {10, 20}, {20, -10}, {10, -20}}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Points line;
    HierFloorAppearRenderer::FloorLine(c.outline, 0.0f, line);
    ASSERT_EQ(line.size(), c.line.size());
    for (size_t i = 0; i < line.size(); ++i) {
      EXPECT_NEAR(line[i].x, c.line[i].x, 1e-4f) << i;
      EXPECT_NEAR(line[i].y, c.line[i].y, 1e-4f) << i;
    }
    if (c.perimeter < 0) continue;
    CustomRendererEffectInstance dust;
    HierFloorAppearRenderer::MeasureOutline(line, dust);
    EXPECT_NEAR(dust.perimeter, c.perimeter, 1e-3f);
    if (line.empty()) {
      EXPECT_EQ(dust.minCorner, (Vyr::Point2D<float>{-1, -1}));
      EXPECT_EQ(dust.maxCorner, (Vyr::Point2D<float>{-1, -1}));
    } else {
      EXPECT_EQ(dust.minCorner, (Vyr::Point2D<float>{c.line.front().x, 0}));
      EXPECT_EQ(dust.maxCorner, (Vyr::Point2D<float>{c.line.back().x, 5}));
    }
  }
  // A horizontal edge lying on the floor line gives both of its ends.
  Points flat;
  HierFloorAppearRenderer::FloorLine({{0, -10}, {5, 0}, {15, 0}, {20, -10}}, 0.0f, flat);
  EXPECT_EQ(std::count(flat.begin(), flat.end(), Vyr::Point2D<float>{5, 0}), 2);
  EXPECT_EQ(std::count(flat.begin(), flat.end(), Vyr::Point2D<float>{15, 0}), 2);
}

TEST_F(FloorAppearTest, RendererHoldsTheFigureUntilTheRiseAndItsDustAreOver) {
  Vyr::StrongRef<Vyr::ParticleEffect> effect(new Vyr::ParticleEffect("effects\\dust_rise.vyr"));
  auto* dust = new ClipProbeElement;
  effect->InsertObject(dust, Vyr::ParticleEffect::ELEMENTS, 1);
  Vyr::EffectManager::Get()->InsertObject(effect.Get());
  struct Case {
    const char* effect;
    bool jump;
    const Vyr::Class* moverClass;
    int32_t easing;
  } cases[] = {{"", false, EmwFloorAppearMover::StaticClass(), 10},
               {"effects\\dust_rise.vyr", true, EmwFloorAppearMoverJump::StaticClass(), 1},
               {"effects\\no_such_dust.vyr", false, EmwFloorAppearMover::StaticClass(), 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    Vyr::HierHierarchyInstance figure;
    Vyr::WeakRef watched;
    watched = HierFloorAppearRenderer::Start(&figure, 300.0f, c.effect, 2.0f, c.jump, {500, 300});
    auto* renderer = Vyr::Cast<HierFloorAppearRenderer>(figure.GetRenderer());
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer, watched.Get());
    EXPECT_FLOAT_EQ(renderer->clipWidth, 500.0f);
    EXPECT_FLOAT_EQ(renderer->clipHeight, 300.0f);
    auto* rise = Vyr::Cast<EmwFloorAppearMover>(figure.GetFirstMover());
    ASSERT_NE(rise, nullptr);
    EXPECT_EQ(rise->GetClass(), c.moverClass);
    EXPECT_EQ(rise->easing, c.easing);
    EXPECT_FLOAT_EQ(rise->height, 300.0f);
    EXPECT_FLOAT_EQ(rise->rate, 2.0f);
    const bool dusty = c.jump;  // only the known effect makes dust
    ASSERT_EQ(renderer->dust != nullptr, dusty);
    if (dusty) {
      EXPECT_EQ(renderer->dust->points, &renderer->floorPoints);
      dust->particles = 3;
    }
    // The rise takes half a second; dust still flying keeps the renderer, stopped.
    for (int frame = 0; frame < 6; ++frame) figure.Update(0.1f, 0, 0);
    EXPECT_EQ(figure.GetFirstMover(), nullptr);
    if (dusty) {
      ASSERT_NE(figure.GetRenderer(), nullptr);
      ASSERT_EQ(figure.GetRenderer(), watched.Get());
      EXPECT_TRUE(renderer->dust->IsStopped());
      dust->particles = 0;
      figure.Update(0.1f, 0, 0);  // the last dust is gone
      figure.Update(0.1f, 0, 0);
    }
    EXPECT_EQ(figure.GetRenderer(), nullptr);
    EXPECT_FALSE(watched.IsAlive());
  }
  EXPECT_EQ(HierFloorAppearRenderer::Start(nullptr, 300.0f, "", 1.0f, false, {600, 400}), nullptr);
}

}  // namespace
}  // namespace DungeonTest
