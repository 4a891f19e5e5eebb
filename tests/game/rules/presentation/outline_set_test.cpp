// The outline set around a figure: its rings drawn on the recording device, and the pop, tint and
// wobble that pulse-marked entries drive on the figure's hierarchy instance.
#include "game/rules/board/outline_set.h"

#include <gtest/gtest.h>

#include <vector>

#include "dungeon/objects/colorize_mover.h"
#include "dungeon/objects/hier_prop_obj.h"
#include "dungeon/objects/visual_base_obj.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "game/rules/presentation/xy_scale_mover.h"
#include "tests/dungeon/objects/figure_drawing_fixture.h"

namespace {

using DungeonTest::DrawnQuad;

class OutlineSetTest : public DungeonTest::FigureDrawingTest {
 protected:
  void SetUp() override {
    FigureDrawingTest::SetUp();
    figure = new EmwHierPropObj();
    ASSERT_TRUE(figure->SetHierarchy(kFigure, 0));
    instance = figure->GetInstance();
  }
  void TearDown() override {
    figure.Reset();
    FigureDrawingTest::TearDown();
  }
  // One frame of the figure: its movers run, then the set ages.
  bool Step(float dt) {
    instance->Update(dt, 0, 0);
    return set.Update(dt, instance);
  }
  template <class T>
  std::vector<T*> Movers() {
    std::vector<T*> out;
    for (Vyr::HierMover* mover = instance->GetFirstMover(); mover; mover = mover->GetNext())
      if (auto* found = Vyr::Cast<T>(mover)) out.push_back(found);
    return out;
  }

  Vyr::StrongRef<EmwHierPropObj> figure;
  Vyr::HierHierarchyInstance* instance = nullptr;
  DskOutlineSet set;
};

// Three entries give three rings 4, 8 and 12 units out, outermost first, each as the flat figure at
// the four diagonal offsets in its entry's colour; the entry added last without a pulse mark is the
// outermost. A colour set again changes its ring in place.
TEST_F(OutlineSetTest, EntriesAreDrawnAsNestedRingsOutermostFirst) {
  set.Set(Vyr::Color(0xFF0000FFu), 1, false, 0.0f);
  set.Set(Vyr::Color(0x80FF0000u), 2, true, 0.0f);  // in front: the innermost
  set.Set(Vyr::Color(0xFF00FF00u), 3, false, 0.0f);
  struct Ring {
    float offset;
    uint32_t constant;
    uint32_t alpha;  // the entry's alpha times the factor 0.5, truncated
  };
  auto check = [this](const std::vector<Ring>& rings) {
    BeginFrame2D();
    set.Render(0.0f, 0.5f, figure.Get(), 50.0f, 60.0f);
    EXPECT_FALSE(EmwVisualBaseObj::OutlinePass());
    EXPECT_EQ(DX8::GraphicsState.colorOperation, 1);
    instance->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, 50.0f, 60.0f);
    const std::vector<DrawnQuad> quads = Quads();
    DX8::EndRendering();
    // The figure's main pass is three quads: a ring is twelve.
    ASSERT_EQ(quads.size(), 12 * rings.size() + 3);
    const DrawnQuad& plain = quads[12 * rings.size()];
    const float signs[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (size_t r = 0; r < rings.size(); ++r) {
      SCOPED_TRACE(testing::Message() << "ring " << r);
      for (int k = 0; k < 4; ++k) {
        const DrawnQuad& quad = quads[12 * r + 3 * k];
        EXPECT_FLOAT_EQ(quad.x - plain.x, signs[k][0] * rings[r].offset);
        EXPECT_FLOAT_EQ(quad.y - plain.y, signs[k][1] * rings[r].offset);
        EXPECT_EQ(quad.color, rings[r].alpha << 24);
        EXPECT_EQ(quad.constant, rings[r].constant);
        EXPECT_EQ(quad.colorOp, uint32_t(d3d9::D3DTOP_MULTIPLYADD));
      }
    }
  };
  {
    SCOPED_TRACE("three entries");
    check({{12, 0xFF00FF00u, 127}, {8, 0xFF0000FFu, 127}, {4, 0x80FF0000u, 64}});
  }
  {
    SCOPED_TRACE("a colour changed in place");
    set.Set(Vyr::Color(0xFFFFFF00u), 1, false, 0.0f);
    check({{12, 0xFF00FF00u, 127}, {8, 0xFFFFFF00u, 127}, {4, 0x80FF0000u, 64}});
  }
  {
    SCOPED_TRACE("no entry");
    for (uint32_t requester : {1u, 2u, 3u}) set.Remove(requester);
    check({});
  }
}

// An entry with a time goes once that much time has passed; one with time 0 stays.
TEST_F(OutlineSetTest, TimedEntriesExpire) {
  set.Set(Vyr::Color(0xFF0000FFu), 1, false, 0.5f);
  set.Set(Vyr::Color(0xFF00FF00u), 2, false, 0.0f);
  Step(0.25f);
  EXPECT_NE(set.Find(1), nullptr);
  Step(0.25f);
  EXPECT_EQ(set.Find(1), nullptr);
  for (int i = 0; i < 10; ++i) Step(0.25f);
  EXPECT_NE(set.Find(2), nullptr);
}

// A pulse pops the figure once per activation with its wobble off, tints it while a pulse-marked
// entry is there and fades the tint out 0.04 s after the last one went; the wobble comes back after
// the pop.
TEST_F(OutlineSetTest, APulsePopsOnceTintsAndGivesTheWobbleBack) {
  set.tint = true;
  instance->SetWobbleEnabled(true);
  set.Set(Vyr::Color(0xFFFF0000u), 7, true, 0.0f);
  EXPECT_TRUE(Step(0.01f));
  EXPECT_TRUE(set.active);
  EXPECT_FALSE(instance->GetWobbleEnabled());
  ASSERT_EQ(Movers<DskXYScaleMover>().size(), 1u);
  ASSERT_EQ(Movers<EmwColorizeMover>().size(), 1u);
  const DskXYScaleMover& pop = *Movers<DskXYScaleMover>()[0];
  EXPECT_FLOAT_EQ(pop.sx, 1.05f);
  EXPECT_FLOAT_EQ(pop.sy, 1.05f);
  EXPECT_FLOAT_EQ(pop.rise, 0.05f);
  EXPECT_FLOAT_EQ(pop.hold, 0.02f);
  EXPECT_FLOAT_EQ(pop.fall, 0.15f);
  const EmwColorizeMover& tint = *Movers<EmwColorizeMover>()[0];
  EXPECT_LT(tint.duration, 0.0f) << "endless";
  EXPECT_EQ(tint.multiColor.argb, 0xFFFFFFFFu);
  EXPECT_EQ(tint.addColor.argb, 0x14320000u);
  EXPECT_FLOAT_EQ(tint.fadeTime, 0.04f);
  EXPECT_EQ(instance->GetFirstMover(), &tint) << "both go to the head of the list";

  // A second pulse on an active set starts nothing more.
  set.Set(Vyr::Color(0xFF00FF00u), 8, true, 0.0f);
  Step(0.01f);
  EXPECT_EQ(Movers<DskXYScaleMover>().size(), 1u);
  EXPECT_EQ(Movers<EmwColorizeMover>().size(), 1u);

  // Once the pop is over the wobble is back; the tint stays while a pulse is there.
  for (int i = 0; i < 25; ++i) Step(0.01f);
  EXPECT_TRUE(Movers<DskXYScaleMover>().empty());
  EXPECT_TRUE(instance->GetWobbleEnabled());
  ASSERT_EQ(Movers<EmwColorizeMover>().size(), 1u);
  EXPECT_LT(Movers<EmwColorizeMover>()[0]->duration, 0.0f) << "still endless";
  EXPECT_FLOAT_EQ(Movers<EmwColorizeMover>()[0]->Strength(), 1.0f);

  // The last pulse gone, the tint fades out over 0.04 s.
  set.Remove(7);
  set.Remove(8);
  EXPECT_FALSE(Step(0.01f));
  ASSERT_EQ(Movers<EmwColorizeMover>().size(), 1u);
  Step(0.02f);
  ASSERT_EQ(Movers<EmwColorizeMover>().size(), 1u);
  EXPECT_NEAR(Movers<EmwColorizeMover>()[0]->Strength(), 0.5f, 1e-4f) << "half way out";
  for (int i = 0; i < 3; ++i) Step(0.01f);
  EXPECT_TRUE(Movers<EmwColorizeMover>().empty());

  // A new pulse starts a new pop and a new tint.
  set.Set(Vyr::Color(0xFFFF0000u), 7, true, 0.0f);
  Step(0.01f);
  EXPECT_EQ(Movers<DskXYScaleMover>().size(), 1u);
  EXPECT_EQ(Movers<EmwColorizeMover>().size(), 1u);
}

// The wobble is given back only when it was on: a figure without wobble keeps none, and a pulse
// that comes back while the last pop still runs does not take the saved setting for "off". Without
// the tint no colour mover is made.
TEST_F(OutlineSetTest, TheWobbleEndsAsItWasBeforeThePops) {
  struct Case {
    const char* name;
    bool wobble;
    bool pulseAgainDuringPop;
  };
  const Case cases[] = {{"wobble off", false, false}, {"wobble on", true, false}, {"pulse again", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    figure = new EmwHierPropObj();
    ASSERT_TRUE(figure->SetHierarchy(kFigure, 0));
    instance = figure->GetInstance();
    set = DskOutlineSet();
    instance->SetWobbleEnabled(c.wobble);
    set.Set(Vyr::Color(0xFFFF0000u), 7, true, 0.0f);
    Step(0.01f);
    if (c.pulseAgainDuringPop) {
      set.Remove(7);
      Step(0.01f);
      set.Set(Vyr::Color(0xFFFF0000u), 7, true, 0.0f);
      Step(0.01f);
      EXPECT_FALSE(instance->GetWobbleEnabled());
    }
    for (int i = 0; i < 60; ++i) Step(0.01f);
    EXPECT_TRUE(Movers<DskXYScaleMover>().empty());
    EXPECT_TRUE(Movers<EmwColorizeMover>().empty());
    EXPECT_EQ(instance->GetWobbleEnabled(), c.wobble);
  }
}

}  // namespace
