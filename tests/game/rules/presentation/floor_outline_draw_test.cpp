// The floor outlines drawn: they grow in with an overshoot and fade with their progress; the cone
// picks a filled cone or a ring sector and blends additively when asked to, then blends normally.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/anim/easing.h"
#include "game/rules/presentation/circle_renderer_obj.h"
#include "game/rules/presentation/cone_renderer_obj.h"
#include "tests/game/rules/battle/arena_drawing_fixture.h"

namespace ArenaDrawingTest {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class FloorOutlineDrawTest : public ArenaDrawingTest {};

// One moment of the fade with the values both outline kinds must show then. The moment is set
// directly through the progress, so no updates are needed before drawing.
struct Fade {
  float progress;
  float stepped;  // floor(11 p) / 8, at most 1
  uint32_t alpha;  // of 0xC0: full from p = 0.5
};
// For p = 0.3, floor(3.3) / 8 is 3/8 and the alpha is 192 * 2 * 0.3 = 115.2, cut to 115. At p = 1
// the step would be 11/8 and is held at 1.
const Fade kFades[] = {{0.1f, 1.0f / 8, 38}, {0.3f, 3.0f / 8, 115}, {0.5f, 5.0f / 8, 192}, {1.0f, 1.0f, 192}};

TEST_F(FloorOutlineDrawTest, ACircleIsARingAroundItsRadiusGrowingWithItsFade) {
  Vyr::StrongRef<DskCircleRendererObj> circle(new DskCircleRendererObj);
  circle->SetCentre(760, 820);
  circle->circleRadius = 160;
  circle->color = Vyr::Color(0xC0FF8000u);
  for (const Fade& f : kFades) {
    SCOPED_TRACE(f.progress);
    circle->fade.progress = f.progress;
    NewFrame();
    circle->RenderFloor(0.016f, arena.Get());
    const std::vector<DrawnQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 16u);
    // The band reaches 7 units to either side of radius 160. Its edges grow by different rules,
    // the inner one in steps and the outer one along the easing curve, so the band's width changes
    // during the fade.
    const float inner = 153 * f.stepped, outer = 167 * Vyr::EaseBack(f.progress);
    for (const DrawnQuad& q : quads) {
      EXPECT_NEAR(Radius(q.v[0], 760, 820), inner, 0.02f);
      EXPECT_NEAR(Radius(q.v[1], 760, 820), outer, 0.02f);
      // The shift binds tighter than the bitwise or, so the faded alpha lands in the top byte and
      // the colour below it is unchanged.
      EXPECT_EQ(q.v[0].color, f.alpha << 24 | 0xFF8000u);
      EXPECT_EQ(q.state->textures[0], PaperTexture());
    }
  }
}

TEST_F(FloorOutlineDrawTest, AConeIsAFilledConeOrARingSectorInItsBlending) {
  struct Case {
    const char* name;
    float inner;
    bool additive;
  };
  const Case cases[] = {{"filled cone", 0.0f, false}, {"ring sector", 100.0f, false}, {"additive cone", 0.0f, true}};
  for (const Case& c : cases) {
    for (const Fade& f : kFades) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(f.progress));
      Vyr::StrongRef<DskConeRendererObj> cone(new DskConeRendererObj);
      // The apex is the point from which Radius and Angle measure when called without a centre.
      cone->SetApex(800, 800);
      cone->directionX = 0;
      // Direction (0, 1) is the angle pi/2, around which the opening is checked below.
      cone->directionY = 1;
      cone->width = kPi / 2;
      cone->innerRadius = c.inner;
      cone->outerRadius = 370;
      cone->additive = c.additive;
      cone->color = Vyr::Color(0xC0FF8000u);
      cone->fade.progress = f.progress;
      NewFrame();
      cone->RenderFloor(0.016f, arena.Get());
      const std::vector<DrawnQuad> quads = Quads();
      ASSERT_FALSE(quads.empty());
      // At p = 0.3 the opening is pi/2 * 3/8 = 3 pi/16, one and a half times pi/8, so two quads
      // are needed. Fully open it is exactly four, and the small subtraction below keeps rounding
      // from making that five.
      const float eased = Vyr::EaseBack(f.progress), angle = kPi / 2 * f.stepped;
      // The opening grows in steps around the direction, pi/8 a quad at most.
      EXPECT_EQ(quads.size(), static_cast<size_t>(std::ceil(angle / (kPi / 8) - 1e-4f)));
      // The outer corners of the first and last quad bound the opening: pi/4 and 3 pi/4 when fully
      // open.
      EXPECT_NEAR(Angle(quads.front().v[1]), kPi / 2 - angle / 2, 1e-3f);
      EXPECT_NEAR(Angle(quads.back().v[2]), kPi / 2 + angle / 2, 1e-3f);
      for (const DrawnQuad& q : quads) {
        // Unlike the circle's, the cone's inner edge follows the easing curve as well. For a
        // filled cone it is 0, which puts the inner corners on the apex.
        EXPECT_NEAR(Radius(q.v[0]), c.inner * eased, 0.02f);
        EXPECT_NEAR(Radius(q.v[1]), 370 * eased, 0.02f);
        EXPECT_EQ(q.v[1].color, f.alpha << 24 | 0xFF8000u);
        EXPECT_EQ(q.state->RenderState(d3d9::D3DRS_DESTBLEND),
                  c.additive ? d3d9::D3DBLEND_ONE : d3d9::D3DBLEND_INVSRCALPHA);
      }
      // The blend mode must be back to normal after an additive cone too, or whatever is drawn
      // next would be added to the picture.
      EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
    }
  }
}

TEST_F(FloorOutlineDrawTest, OutlinesDrawInTheFloorPassOfTheArenasFrame) {
  Vyr::StrongRef<DskConeRendererObj> cone(new DskConeRendererObj);
  cone->SetApex(800, 800);
  // A full turn takes 2 pi / (pi/8) = 16 quads, whichever way the cone points.
  cone->width = 2 * kPi;
  cone->innerRadius = 100;
  cone->outerRadius = 370;
  cone->color = Vyr::Color(0xA4DEAD60u);
  // An outline without an owner starts to fade out at once, so the cone is made its own owner to
  // stay shown.
  cone->fade.owner = cone.Get();
  ASSERT_TRUE(arena->InsertDungObj(cone.Get(), false));
  for (int frame = 0; frame < 20; ++frame) arena->Update(0.05f);
  ASSERT_EQ(cone->fade.progress, 1.0f);
  NewFrame();
  arena->Render(0.016f);
  // The arena's frame may hold other drawings, so the cone's quads are picked out by texture and
  // exact colour. The full alpha A4 also shows that the fade was complete.
  size_t ring = 0;
  for (const DrawnQuad& q : Quads())
    if (q.state->textures[0] == PaperTexture() && q.v[0].color == 0xA4DEAD60u) ++ring;
  EXPECT_EQ(ring, 16u);
  arena->RemoveDungObj(cone.Get(), 0.0f);
}

}  // namespace
}  // namespace ArenaDrawingTest
