// The hierarchy-drawn visual object: saving and loading with and without an instance, the smoothed
// position and its placement without gliding, drawing with and without the hover outline, hit
// tests, and the dungeon movers' clocks.
#include "dungeon/objects/accel_mover.h"
#include "dungeon/objects/action_mover.h"
#include "dungeon/objects/appear_bounce_mover.h"
#include "dungeon/objects/appear_elastic_mover.h"
#include "dungeon/objects/disappear_bounce_scale_mover.h"
#include "dungeon/objects/fade_mover.h"
#include "dungeon/objects/fall_down_mover.h"
#include "dungeon/objects/hier_prop_obj.h"
#include "dungeon/objects/hit_mover.h"
#include "dungeon/objects/light_prop_obj.h"
#include "dungeon/objects/visual_base_obj.h"
#include "dungeon/objects/visual_base_smoothed_obj.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/objects/action_movers.h"
#include "engine/anim/hier_body_part_point_emitter.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_element_particle_effect.h"
#include "engine/anim/hier_emitters.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover_idle.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/dungeon/objects/figure_drawing_fixture.h"
#include "tests/dungeon/scene/compass_directions.h"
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

// A loaded light prop's flames follow its lit flag, whatever state its emitters were saved in.
TEST_F(VisualObjectsTest, ALoadedLightPropsEmittersFollowItsLitFlag) {
  // Held by the test: the manager holds none, and the last instance would take it along.
  Vyr::StrongRef<Vyr::HierHierarchy> brazier(new Vyr::HierHierarchy("props\\brazier.vyr"));
  brazier->direction_count = 1;
  brazier->InsertObject(new Vyr::HierBodyPart("bowl"), Vyr::HierHierarchy::BODY_PARTS, 1);
  auto* flames = new Vyr::HierBodyPartPointEmitter("flames");
  brazier->InsertObject(flames, Vyr::HierHierarchy::BODY_PARTS, 1);
  auto* direction = new Vyr::HierDirection("dir0");
  brazier->InsertObject(direction, Vyr::HierHierarchy::DIRECTIONS, 1);
  auto* flame = new Vyr::HierElementParticleEffect("flame");
  flames->AddElement(flame);
  direction->AddElement(flame);
  brazier->BuildDirectionTable();
  Vyr::HierarchyManager::Get()->InsertObject(brazier.Get());

  using State = Vyr::HierEmitterPartInstance::State;
  const struct {
    bool lit;
    int32_t savedCommand;  // what the emitters were doing when saved
    int32_t loadedState;
  } cases[] = {{false, 1, State::STATE_STOPPED}, {true, 2, State::STATE_EMITTING}};
  for (const auto& c : cases) {
    Vyr::StrongRef<EmwLightPropObj> prop(new EmwLightPropObj);
    ASSERT_TRUE(prop->SetHierarchy("props\\brazier.vyr", 0));
    prop->lit = c.lit;
    prop->GetInstance()->ControlEmitters(c.savedCommand);
    RecordStream saved(false);
    ASSERT_TRUE(prop->Serialize(&saved, scene.Get()));
    Vyr::StrongRef<EmwLightPropObj> loaded(new EmwLightPropObj);
    RecordStream reading(true, saved.bytes);
    ASSERT_TRUE(loaded->Serialize(&reading, scene.Get()));
    ASSERT_NE(loaded->GetInstance(), nullptr);
    EXPECT_EQ(loaded->lit, c.lit);
    EXPECT_EQ(loaded->GetInstance()->GetPart(1)->GetState(), c.loadedState) << "lit " << c.lit;
  }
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

// A figure turned by its own movement faces the way the figures' one facing rule gives for that
// vector (the compass table); a step under the threshold leaves it as it was, and so does a turn that
// was not asked for.
TEST_F(VisualObjectsTest, SmoothedFigureTurnsTowardsItsMovementWhenAsked) {
  struct Case {
    std::string name;
    float dx, dy;
    bool setDirection;
    uint8_t direction;
  };
  std::vector<Case> cases;
  for (const FacingTest::Compass& c : FacingTest::kCompass)
    cases.push_back({c.name, 100 * c.dx, 100 * c.dy, true, c.direction});
  cases.push_back({"too small a step", 0.01f, 0, true, 3});
  cases.push_back({"not asked", 100, 0, false, 3});
  // Kept to the end: the manager lets a hierarchy go with its last instance.
  std::vector<Vyr::StrongRef<SmoothedFigure>> figures;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<SmoothedFigure> figure(new SmoothedFigure);
    figures.push_back(figure);
    ASSERT_TRUE(figure->SetHierarchy("hero\\knight.vyr", 3));
    figure->SetPos(500, 500);
    figure->x += c.dx;
    figure->y += c.dy;
    // A smooth time of 0 snaps, so the smoothed step is the whole movement.
    figure->UpdateSmoothed(0.016f, 0.0f, scene.Get(), c.setDirection, false);
    EXPECT_EQ(figure->GetInstance()->GetCurrentDir(), c.direction);
  }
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

// A figure the scene always finds under the mouse, so that hovering depends only on its flags.
class HoveredFigure : public EmwVisualBaseObj {
 public:
  bool HitTest(EmwDungeonBase*, float, float, bool, bool) override { return true; }
};

class VisualObjectDrawingTest : public FigureDrawingTest {
 protected:
  // A fresh board of 5 x 5 sectors viewed around (1000, 1000), the figure on it at (1000, 1010).
  template <class T = HoveredFigure>
  Vyr::StrongRef<T> PlaceFigure(uint8_t layer, bool hoverable) {
    scene = new EmwDungeonBase("drawing scene");
    scene->viewRight = 1000;
    scene->viewBottom = 500;
    scene->cameraX = 1000;
    scene->cameraY = 1000;
    scene->AllocateGrid(5, 5);
    Vyr::StrongRef<T> figure(new T);
    EXPECT_TRUE(figure->SetHierarchy(kFigure, 0));
    figure->layer = layer;
    figure->flags = hoverable ? uint32_t(EmwDungObj::FLAG_HOVERABLE) : 0u;
    figure->SetPos(1000, 1010);
    EXPECT_TRUE(scene->InsertDungObj(figure.Get(), false));
    root->GetInputState().cursorX = 500;
    root->GetInputState().cursorY = 250;
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    scene->UpdateHoveredObject();
    figure->UpdateObj(0.0f, scene.Get());
    return figure;
  }
};

// Shadow first, then for the hovered figure the flat silhouette in its layer's colour at the four
// diagonal offsets, then the body over it: the silhouette shows only as a one-unit rim.
TEST_F(VisualObjectDrawingTest, HoveredFigureIsDrawnShadowRimBody) {
  struct Case {
    const char* name;
    uint8_t layer;
    bool hovered;
    uint32_t outline;  // 0: no rim
  } cases[] = {{"not hovered", 1, false, 0},           {"layer 0", 0, true, 0xFFFFE1B9u},
               {"layer 1", 1, true, 0xFFFF1919u},       {"layer 4", 4, true, 0xFF1980FFu},
               {"layer 5 has no colour", 5, true, 0}, {"layer 255", 255, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<HoveredFigure> figure = PlaceFigure(c.layer, c.hovered);
    ASSERT_EQ(scene->GetHoveredObject() == figure.Get(), c.hovered);
    BeginFrame2D();
    figure->Render(0.0f, scene.Get());
    const std::vector<DrawnQuad> quads = Quads();
    DX8::EndRendering();
    const size_t rim = c.outline ? 12 : 0;  // three main-pass parts, four times
    ASSERT_EQ(quads.size(), 1 + rim + 3);
    EXPECT_EQ(quads[0].color, 0xFFFFFFFFu) << "the shadow in white";
    EXPECT_EQ(quads[0].colorOp, uint32_t(d3d9::D3DTOP_MODULATE));
    const DrawnQuad& body = quads[1 + rim];
    for (size_t k = 0; k < rim; ++k) {
      EXPECT_EQ(quads[1 + k].color, 0xFF000000u) << k;
      EXPECT_EQ(quads[1 + k].colorOp, uint32_t(d3d9::D3DTOP_MULTIPLYADD)) << k;
      EXPECT_EQ(quads[1 + k].constant, c.outline) << k;
    }
    if (rim) {
      const float offsets[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
      for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(quads[1 + 3 * k].x - body.x, offsets[k][0]) << k;
        EXPECT_FLOAT_EQ(quads[1 + 3 * k].y - body.y, offsets[k][1]) << k;
      }
    }
    for (size_t k = 1 + rim; k < quads.size(); ++k) {
      EXPECT_EQ(quads[k].color, 0xFFFFFFFFu) << k;
      EXPECT_EQ(quads[k].colorOp, uint32_t(d3d9::D3DTOP_MODULATE)) << k;
    }
  }
}

// A preview has no scene: the figure's y is divided by the preview rectangle's width over its height.
TEST_F(VisualObjectDrawingTest, PreviewDividesTheYByThePreviewsRatio) {
  struct Case {
    const char* name;
    Vyr::GUIRect view;
    float drawnY;
  } cases[] = {
      {"twice as wide as high", {0, 0, 1600, 800}, 505.0f},
      {"square", {100, 100, 900, 900}, 1010.0f},
      {"16:9", {0, 0, 1280, 720}, 1010.0f * 720.0f / 1280.0f},
      {"empty", {0, 0, 0, 0}, 1010.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<HoveredFigure> figure = PlaceFigure(0, false);
    BeginFrame2D();
    figure->RenderPreview(0.0f, c.view);
    const std::vector<DrawnQuad> preview = Quads();
    DX8::EndRendering();
    BeginFrame2D();
    figure->GetInstance()->Render(0.0f, 0, Vyr::Color(0xFFFFFFFFu), false, 1000.0f, c.drawnY);
    figure->GetInstance()->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, 1000.0f, c.drawnY);
    const std::vector<DrawnQuad> expected = Quads();
    DX8::EndRendering();
    ASSERT_EQ(preview.size(), 4u);
    ASSERT_EQ(preview.size(), expected.size());
    for (size_t k = 0; k < preview.size(); ++k) {
      EXPECT_FLOAT_EQ(preview[k].x, expected[k].x) << k;
      EXPECT_FLOAT_EQ(preview[k].y, expected[k].y) << k;
      EXPECT_EQ(preview[k].color, 0xFFFFFFFFu) << k;
    }
  }
}

// Props placed with the level draw shadow then body in white, hovered or not: no rim.
template <class Prop>
class HoveredProp : public Prop {
 public:
  bool HitTest(EmwDungeonBase*, float, float, bool, bool) override { return true; }
};

TEST_F(VisualObjectDrawingTest, PropsDrawShadowAndBodyWithoutAHoverRim) {
  auto check = [this](EmwVisualBaseObj* prop) {
    ASSERT_EQ(scene->GetHoveredObject(), prop);
    BeginFrame2D();
    prop->Render(0.0f, scene.Get());
    prop->RenderFront(0.0f, scene.Get());  // the figure has no part in the front pass
    const std::vector<DrawnQuad> quads = Quads();
    DX8::EndRendering();
    ASSERT_EQ(quads.size(), 4u);
    for (const DrawnQuad& quad : quads) {
      EXPECT_EQ(quad.color, 0xFFFFFFFFu);
      EXPECT_EQ(quad.colorOp, uint32_t(d3d9::D3DTOP_MODULATE));
    }
  };
  {
    SCOPED_TRACE("plain prop");
    check(PlaceFigure<HoveredProp<EmwHierPropObj>>(1, true).Get());
  }
  {
    SCOPED_TRACE("light prop");
    check(PlaceFigure<HoveredProp<EmwLightPropObj>>(1, true).Get());
  }
}

// A mover that notes whether outline silhouettes were being drawn when it bent the records.
class OutlineProbeMover : public Vyr::HierMover {
 public:
  void Apply(float, Vyr::HierDrawList&, Vyr::HierHierarchyInstance*) override {
    seen.push_back(EmwVisualBaseObj::OutlinePass());
  }
  std::vector<bool> seen;
};

TEST_F(VisualObjectDrawingTest, SilhouetteIsDrawnFlatAtTheFourOffsetsWithTheOutlinePassFlagSet) {
  Vyr::StrongRef<HoveredFigure> figure = PlaceFigure(0, false);
  Vyr::StrongRef<OutlineProbeMover> probe(new OutlineProbeMover);
  figure->GetInstance()->InsertMover(probe.Get());
  BeginFrame2D();
  figure->DrawOutlineSilhouette(0.0f, Vyr::Color(0xFF19FF40u), 3.0f, 50.0f, 60.0f);
  EXPECT_FALSE(EmwVisualBaseObj::OutlinePass());
  EXPECT_EQ(DX8::GraphicsState.colorOperation, 1);
  figure->GetInstance()->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, 50.0f, 60.0f);
  const std::vector<DrawnQuad> quads = Quads();
  DX8::EndRendering();
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, true, true, true, false}));
  ASSERT_EQ(quads.size(), 12u + 3u);
  const DrawnQuad& plain = quads[12];
  const float offsets[4][2] = {{-3, -3}, {3, -3}, {-3, 3}, {3, 3}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(quads[3 * k].x - plain.x, offsets[k][0]) << k;
    EXPECT_FLOAT_EQ(quads[3 * k].y - plain.y, offsets[k][1]) << k;
    EXPECT_EQ(quads[3 * k].color, 0xFF000000u);
    EXPECT_EQ(quads[3 * k].constant, 0xFF19FF40u);
    EXPECT_EQ(quads[3 * k].colorOp, uint32_t(d3d9::D3DTOP_MULTIPLYADD));
  }
  EXPECT_EQ(plain.colorOp, uint32_t(d3d9::D3DTOP_MODULATE));
}

// The "Bounds" outline covers 20 x 30 units above the figure's foot point; the texture's texels
// are all clear, so the sprite test never hits.
TEST_F(VisualObjectDrawingTest, HitTestAsksThePolygonsThenTheSprites) {
  struct Case {
    const char* name;
    bool instance;
    float scale;  // the scene's vertical scale
    float px, py;
    bool polygons, sprites;
    bool hit;
  } cases[] = {
      {"both tests off", true, 1, 900, 900, false, false, true},
      {"no instance", false, 1, 900, 900, true, true, true},
      {"inside the bounds", true, 1, 105, 185, true, false, true},
      {"outside the bounds", true, 1, 115, 185, true, false, false},
      {"above the bounds", true, 1, 105, 165, true, false, false},
      {"inside with a vertical scale of 2", true, 2, 105, 370, true, false, true},
      {"outside with a vertical scale of 2", true, 2, 105, 185, true, false, false},
      {"clear texels", true, 1, 105, 185, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene->verticalScale = c.scale;
    Vyr::StrongRef<EmwHierPropObj> figure(new EmwHierPropObj);
    if (c.instance) {
      ASSERT_TRUE(figure->SetHierarchy(kFigure, 0));
    }
    figure->SetPos(100, 200 * c.scale);
    EXPECT_EQ(figure->HitTest(scene.Get(), c.px, c.py, c.polygons, c.sprites), c.hit);
  }

  // A smoothed figure is hit where it is drawn, not where its position already is.
  scene->verticalScale = 1;
  Vyr::StrongRef<SmoothedFigure> gliding(new SmoothedFigure);
  ASSERT_TRUE(gliding->SetHierarchy(kFigure, 0));
  gliding->SetPos(100, 200);
  gliding->x = 300;
  EXPECT_TRUE(gliding->HitTest(scene.Get(), 105, 185, true, false));
  EXPECT_FALSE(gliding->HitTest(scene.Get(), 305, 185, true, false));
}

}  // namespace
}  // namespace DungeonTest
