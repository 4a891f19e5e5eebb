// The hierarchy-drawn visual object: saving and loading with and without an instance, the smoothed
// position and its placement without gliding, and the dungeon movers' clocks.
#include "dungeon/objects/visual_objects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "dungeon/objects/action_movers.h"
#include "dungeon/objects/dungeon_movers.h"
#include "dungeon/objects/floor_appear_renderer.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_renderers.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/engine/anim/hierarchy_fixture.h"

namespace DungeonTest {
namespace {

// A concrete smoothed figure, as the battle's monsters are.
class SmoothedFigure : public EmwVisualBaseSmoothedObj {};

class VisualObjectsTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    FloorGrid(3, 3);
    Vyr::HierarchyManager::Get()->InsertObject(AnimTest::MakeStandInFigure("hero\\knight.vyr"));
  }
};

TEST_F(VisualObjectsTest, SavedWithAndWithoutAnInstance) {
  Vyr::StrongRef<EmwHierPropObj> bare(new EmwHierPropObj);
  bare->SetPos(10, 20);
  RecordStream plain(false);
  ASSERT_TRUE(bare->Serialize(&plain, scene.Get()));
  Vyr::StrongRef<EmwHierPropObj> bareLoaded(new EmwHierPropObj);
  RecordStream plainReading(true, plain.bytes);
  ASSERT_TRUE(bareLoaded->Serialize(&plainReading, scene.Get()));
  EXPECT_EQ(bareLoaded->GetInstance(), nullptr);
  EXPECT_FLOAT_EQ(bareLoaded->y, 20.0f);

  Vyr::StrongRef<EmwHierPropObj> figure(new EmwHierPropObj);
  ASSERT_TRUE(figure->SetHierarchy("hero\\knight.vyr", 5));
  figure->GetInstance()->SetCurrentDir(11);
  RecordStream saved(false);
  ASSERT_TRUE(figure->Serialize(&saved, scene.Get()));
  Vyr::StrongRef<EmwHierPropObj> loaded(new EmwHierPropObj);
  RecordStream reading(true, saved.bytes);
  ASSERT_TRUE(loaded->Serialize(&reading, scene.Get()));
  ASSERT_NE(loaded->GetInstance(), nullptr);
  EXPECT_EQ(loaded->GetHierarchyName(), "hero\\knight.vyr");
  EXPECT_EQ(loaded->GetInstance()->GetCurrentDir(), 11);

  // The instance's record cut off: the load fails with its warning.
  std::vector<uint8_t> cut(saved.bytes.begin(), saved.bytes.end() - 1);
  VyrTest::LogCapture log;
  RecordStream shortReading(true, cut);
  Vyr::StrongRef<EmwHierPropObj> broken(new EmwHierPropObj);
  EXPECT_FALSE(broken->Serialize(&shortReading, scene.Get()));
  EXPECT_TRUE(log.Contains("failed to load hierarchy inst state: hero\\knight.vyr"));
}

TEST_F(VisualObjectsTest, SmoothedFigurePlacedBySetPosDoesNotGlideButMovedFiguresDo) {
  Vyr::StrongRef<SmoothedFigure> figure(new SmoothedFigure);
  ASSERT_TRUE(figure->SetHierarchy("hero\\knight.vyr", 0));
  figure->SetPos(100, 200);
  figure->UpdateSmoothed(0.016f, 0.05f, scene.Get(), false, false);
  EXPECT_FLOAT_EQ(figure->smoothed.x, 100.0f);
  EXPECT_FLOAT_EQ(figure->smoothed.y, 200.0f);

  // A position change glides: after one frame the drawing is between the old and new place.
  figure->x = 200;
  figure->UpdateSmoothed(0.016f, 0.05f, scene.Get(), false, false);
  EXPECT_GT(figure->smoothed.x, 100.0f);
  EXPECT_LT(figure->smoothed.x, 200.0f);
  EXPECT_GT(figure->velocity.x, 0.0f);
  for (int i = 0; i < 120; ++i) figure->UpdateSmoothed(0.016f, 0.05f, scene.Get(), false, false);
  EXPECT_NEAR(figure->smoothed.x, 200.0f, 0.01f);

  // Held: the smoothed position stays.
  figure->x = 300;
  figure->UpdateSmoothed(0.016f, 0.05f, scene.Get(), false, true);
  EXPECT_NEAR(figure->smoothed.x, 200.0f, 0.01f);

  // MoveBy carries the smoothed position along and keeps the velocity.
  figure->velocity = {3.0f, 0.0f};
  figure->MoveBy(10, 5, scene.Get());
  EXPECT_FLOAT_EQ(figure->smoothed.x, 310.0f);
  EXPECT_FLOAT_EQ(figure->previousSmoothed.y, 205.0f);
  EXPECT_FLOAT_EQ(figure->velocity.x, 3.0f);

  // The smoothed fields follow the visual record.
  RecordStream saved(false);
  ASSERT_TRUE(figure->Serialize(&saved, scene.Get()));
  Vyr::StrongRef<SmoothedFigure> loaded(new SmoothedFigure);
  RecordStream reading(true, saved.bytes);
  ASSERT_TRUE(loaded->Serialize(&reading, scene.Get()));
  EXPECT_FLOAT_EQ(loaded->smoothed.x, 310.0f);
  EXPECT_FLOAT_EQ(loaded->velocity.x, 3.0f);
}

TEST_F(VisualObjectsTest, MoversEndByThemselves) {
  struct Case {
    const char* name;
    Vyr::HierMover* mover;
    int framesAlive;  // at 0.1 s a frame
  };
  Case cases[] = {
      {"fade 1 s after 0.5 s", new EmwFadeMover(1.0f, 0.5f, true), 15},
      {"hit at 2 per second", new EmwHitMover(4.0f, 2.0f), 5},
      {"lunge at speed 2", new EmwActionMover(15.0f, 0.0f, 2.0f), 5},
      {"disappear over 1 s", new EmwDisappearBounceScaleMover(1.0f), 10},
      {"idle never ends", new Vyr::HierMoverIdle(0.2f), -1},
      {"bounce in over 0.5 s", new EmwAppearBounceMover(100.0f, 0.5f), 5},
      {"elastic fall at 0.4 per second", new EmwAppearElasticMover(200.0f, 0.4f), 25},
      {"fall over 1 s after 0.5 s", new EmwFallDownMover(150.0f, 1.0f, true, 0.5f), 15},
      {"push for 0.3 s", new EmwAccelMover(0.3f, 0.0f, 0.0f, -100.0f), 3},
  };
  for (const Case& c : cases) {
    Vyr::HierHierarchyInstance instance;
    instance.InsertMover(c.mover);
    int frames = 0;
    while (instance.GetFirstMover() && frames < 40) {
      instance.Update(0.1f, 0, 0);
      ++frames;
    }
    if (c.framesAlive < 0)
      EXPECT_NE(instance.GetFirstMover(), nullptr) << c.name;
    else
      EXPECT_NEAR(frames, c.framesAlive, 1) << c.name;
  }
}

TEST_F(VisualObjectsTest, PushAndFallMoversWaitOutTheirDelayAndStopAtTheirEnd) {
  EmwAccelMover push(1.0f, 0.2f, 30.0f, -100.0f);
  push.Update(0.1f);
  EXPECT_EQ(push.GetOffset(), (Vyr::Point2D<float>{0.0f, 0.0f}));  // still waiting
  push.Update(0.6f);
  EXPECT_NEAR(push.GetOffset().x, 30.0f * 0.25f, 1e-4f);
  EXPECT_NEAR(push.GetOffset().y, -100.0f * 0.25f, 1e-4f);
  push.Update(5.0f);
  EXPECT_FLOAT_EQ(push.elapsed, 1.0f);
  EXPECT_EQ(push.dead, 1);

  // Killed over 0.5 s, a slow fall dies by its weight long before its own end.
  EmwFallDownMover fall(150.0f, 10.0f, false, 0.0f);
  EXPECT_EQ(fall.side, -1);
  fall.Kill(0.5f);
  for (int i = 0; i < 5; ++i) fall.Update(0.1f);
  EXPECT_EQ(fall.dead, 1);
  EXPECT_LT(fall.elapsed, 1.0f);
}

using Points = std::vector<Vyr::Point2D<float>>;

TEST(FloorAppearLine, CrossingsOfTheFloorBecomeAThinStripBelowIt) {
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
      // A vertical edge crossing adds both its ends: an odd count stays as found.
      {"a vertical edge", {{0, -10}, {0, 10}, {10, -10}}, {{0, -10}, {0, 10}, {5, 0}}, -1},
      {"nothing crosses", {{0, -10}, {10, -20}, {20, -10}}, {}, 0},
      // The closing edge from the last point back to the first is never looked at.
      {"only the closing edge crosses too", {{0, 10}, {10, 20}, {20, -10}, {10, -20}}, {{16.6666667f, 0}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Points line = HierFloorAppearRenderer::FloorLine(c.outline, 0.0f);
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
  const Points flat = HierFloorAppearRenderer::FloorLine({{0, -10}, {5, 0}, {15, 0}, {20, -10}}, 0.0f);
  EXPECT_EQ(std::count(flat.begin(), flat.end(), Vyr::Point2D<float>{5, 0}), 2);
  EXPECT_EQ(std::count(flat.begin(), flat.end(), Vyr::Point2D<float>{15, 0}), 2);
}

TEST_F(VisualObjectsTest, FloorAppearHoldsTheFigureUntilTheRiseAndItsDustAreOver) {
  Vyr::EffectManager::Get()->InsertObject(new Vyr::ParticleEffect("effects\\dust_rise.vyr"));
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
    Vyr::HierHierarchyInstance instance;
    Vyr::WeakRef watched;
    watched = HierFloorAppearRenderer::Start(&instance, 300.0f, c.effect, 2.0f, c.jump, {500, 300});
    auto* renderer = Vyr::Cast<HierFloorAppearRenderer>(instance.GetRenderer());
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer, watched.Get());
    EXPECT_FLOAT_EQ(renderer->clipWidth, 500.0f);
    EXPECT_FLOAT_EQ(renderer->clipHeight, 300.0f);
    auto* rise = Vyr::Cast<EmwFloorAppearMover>(instance.GetFirstMover());
    ASSERT_NE(rise, nullptr);
    EXPECT_EQ(rise->GetClass(), c.moverClass);
    EXPECT_EQ(rise->easing, c.easing);
    EXPECT_FLOAT_EQ(rise->height, 300.0f);
    EXPECT_FLOAT_EQ(rise->rate, 2.0f);
    const bool dusty = c.jump;  // only the known effect makes dust
    ASSERT_EQ(renderer->dust != nullptr, dusty);
    if (dusty) {
      EXPECT_EQ(renderer->dust->points, &renderer->floorPoints);
      renderer->dust->particleCount = 3;
    }
    // The rise takes half a second; dust still flying keeps the renderer, stopped.
    for (int frame = 0; frame < 6; ++frame) instance.Update(0.1f, 0, 0);
    EXPECT_EQ(instance.GetFirstMover(), nullptr);
    if (dusty) {
      ASSERT_EQ(instance.GetRenderer(), watched.Get());
      EXPECT_TRUE(renderer->dust->IsStopped());
      renderer->dust->particleCount = 0;
      instance.Update(0.1f, 0, 0);
    }
    EXPECT_EQ(instance.GetRenderer(), nullptr);
    EXPECT_FALSE(watched.IsAlive());
  }
  EXPECT_EQ(HierFloorAppearRenderer::Start(nullptr, 300.0f, "", 1.0f, false, {600, 400}), nullptr);
}

TEST_F(VisualObjectsTest, CrumbleRendererHoldsTheSlotUntilItsPiecesAreDone) {
  Vyr::StrongRef<Vyr::HierHierarchy> figure = AnimTest::MakeBoxedFigure("crumbling.hier");
  std::unique_ptr<Vyr::HierHierarchyInstance> instance(figure->CreateInstance());
  Vyr::WeakRef watched;
  {
    Vyr::StrongRef<Vyr::HierCrumbleRenderer> crumble(new Vyr::HierCrumbleRenderer);
    crumble->InitEx(instance.get(), 10, 20);
    EXPECT_EQ(crumble->Pieces().size(), 3u);
    watched = crumble.Get();
  }
  // Alive through its own reference while it occupies the slot; its pieces last a second after
  // delays of up to 0.4.
  ASSERT_EQ(instance->GetRenderer(), watched.Get());
  instance->Update(0.1f, 0, 0);
  EXPECT_NE(instance->GetRenderer(), nullptr);
  instance->Update(1.5f, 0, 0);
  EXPECT_EQ(instance->GetRenderer(), nullptr);
  EXPECT_FALSE(watched.IsAlive());
}

}  // namespace
}  // namespace DungeonTest
