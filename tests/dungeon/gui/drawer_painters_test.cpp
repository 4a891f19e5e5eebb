// The drawer base's frame and button painters, as submitted to the recording device.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "tests/dungeon/gui/drawer_fixture.h"

namespace {

using DrawerTest::Quad;

class PainterTest : public DrawerTest::DrawerFixture {
 protected:
  PainterTest() {
    // Paper border: the right edge 6 wide, the left one 7.
    sizes[34] = {6, 10, 0, 0};
    sizes[36] = {7, 10, 0, 0};
    // Decoration frame: corners 12 × 12, the right edge 7 wide, the left 5, the top 4 high.
    for (int id = 1; id <= 4; ++id) sizes[id] = {12, 12, 6, 6};
    sizes[9] = {10, 4, 0, 2};
    sizes[10] = {7, 10, 3, 0};
    sizes[12] = {5, 10, 2, 0};
    // Ornate frame: the top ornament 20 wide about its middle.
    sizes[49] = {20, 10, 10, 5};
    // Banner ends 6 × 4 with their hot spots 1 in from their outer side.
    for (int id : {81, 83}) sizes[id] = {6, 4, 1, 2};
    for (int id : {82, 84}) sizes[id] = {6, 4, 5, 2};
    sizes[85] = {10, 4, 0, 2};
    // Button corners: the first designs 8 × 10, the second 12 × 6, about their middles.
    for (int id = 286; id <= 289; ++id) sizes[id] = {8, 10, 4, 5};
    for (int id = 290; id <= 293; ++id) sizes[id] = {12, 6, 6, 3};
  }
  // Extent of a sprite's quads along x or y.
  static std::pair<float, float> Span(const std::vector<Quad>& quads, bool vertical) {
    std::pair<float, float> span{1e9f, -1e9f};
    for (const Quad& q : quads) {
      span.first = std::min(span.first, vertical ? q.Top() : q.Left());
      span.second = std::max(span.second, vertical ? q.Bottom() : q.Right());
    }
    return span;
  }
};

TEST_F(PainterTest, TheScaledCornerFramePassesItsEdgeScalesOnAsTheyAre) {
  struct Case {
    float width, sx;
  };
  // 82 units leave no room between the corner groups; a narrower box gives a negative scale.
  for (const Case& c : {Case{182, 10}, Case{82, 0}, Case{62, -2}}) {
    SCOPED_TRACE(c.width);
    drawer->DrawScaledCornerFrame(10, 10, 10 + c.width, 210, 0, 0xFFFFFFFFu);
    std::vector<Quad> quads = Quads();
    for (int id = 13; id <= 24; ++id) EXPECT_EQ(QuadsOf(quads, id).size(), 1u) << id;
    for (int id : {25, 27}) {
      std::vector<Quad> edge = QuadsOf(quads, id);
      ASSERT_EQ(edge.size(), 1u);
      EXPECT_FLOAT_EQ(edge[0].Left(), 51);
      EXPECT_FLOAT_EQ(edge[0].Right() - edge[0].Left(), 10 * c.sx);
      EXPECT_FLOAT_EQ(edge[0].Bottom() - edge[0].Top(), 20);
    }
    std::vector<Quad> left = QuadsOf(quads, 28);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FLOAT_EQ(left[0].Bottom() - left[0].Top(), 10 * (200 - 82) / 10.0f);
  }
}

TEST_F(PainterTest, ThePaperBorderInsetsItsEdgesByTheVerticalEdgesWithoutCorners) {
  struct Case {
    int corners;
    std::pair<float, float> top, bottom, right, left;
  };
  const Case cases[] = {
      // No corners: horizontal edges inset by the vertical edges' thickness, vertical ones full height.
      {0, {107, 294}, {107, 294}, {50, 250}, {50, 250}},
      // All corners (10 × 10): every edge between its corners.
      {15, {110, 290}, {110, 290}, {60, 240}, {60, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corners);
    drawer->DrawPaperBorder(100, 50, 300, 250, 0, 0xFF808080u, c.corners);
    std::vector<Quad> quads = Quads();
    EXPECT_EQ(Span(QuadsOf(quads, 33), false), c.top);
    EXPECT_EQ(Span(QuadsOf(quads, 35), false), c.bottom);
    EXPECT_EQ(Span(QuadsOf(quads, 34), true), c.right);
    EXPECT_EQ(Span(QuadsOf(quads, 36), true), c.left);
    for (int id = 29; id <= 32; ++id) EXPECT_EQ(QuadsOf(quads, id).size(), c.corners ? 1u : 0u);
    // The title rules in half alpha, 81 units in from each side.
    std::vector<Quad> rule = QuadsOf(quads, 38);
    ASSERT_FALSE(rule.empty());
    EXPECT_EQ(rule[0].v[0].color, 0x7F808080u);
    EXPECT_EQ(Span(rule, false), (std::pair<float, float>{191, 209}));
  }
}

TEST_F(PainterTest, TheOrnateFramesTopEdgeBreaksAroundItsOrnament) {
  drawer->DrawOrnateFrame(0, 0, 299, 300, 0, 0xFFFFFFFFu);
  std::vector<Quad> quads = Quads();
  // The ornament stands over 140 to 160; the edge runs from the corners to it on both sides.
  std::vector<Quad> top = QuadsOf(quads, 51);
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(Span(top, false), (std::pair<float, float>{10, 290}));
  for (const Quad& q : top) EXPECT_TRUE(q.Right() <= 140 || q.Left() >= 160) << q.Left();
  // The inner panel has no bottom run; its sides end at its bottom corners.
  EXPECT_EQ(Span(QuadsOf(quads, 79), true), (std::pair<float, float>{96, 218}));
}

TEST_F(PainterTest, TheDecorationFrameFadesFromHalfACornerOrFromTheBoxEdge) {
  // Top left flagged, top right bare: from 6 in over 6, to the box's edge over the right edge's 7.
  drawer->DrawDecorationFrame(0, 0, 100, 60, 0, 0.25f, 0xFFFFFFFFu, 1);
  std::vector<Quad> quads = Quads();
  std::vector<Quad> top = QuadsOf(quads, 9);
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(Span(top, false), (std::pair<float, float>{6, 100}));
  // Phase 0.25 shifts the pattern by three quarters of the sprite.
  EXPECT_FLOAT_EQ(top[0].Right() - top[0].Left(), 2.5f);
  EXPECT_EQ(top[0].v[0].color >> 24, 0u);
  EXPECT_EQ(top.back().v[1].color >> 24, 0u);
  EXPECT_EQ(QuadsOf(quads, 1).size(), 1u);
  for (int id = 2; id <= 4; ++id) EXPECT_TRUE(QuadsOf(quads, id).empty()) << id;
  // A box too small for a middle run: no edges.
  drawer->DrawDecorationFrame(0, 0, 20, 20, 0, 0, 0xFFFFFFFFu, 15);
  quads = Quads();
  for (int id = 9; id <= 12; ++id) EXPECT_TRUE(QuadsOf(quads, id).empty()) << id;
  EXPECT_EQ(quads.size(), 4u);
}

TEST_F(PainterTest, TheButtonFrameFadesItsEdgesAndClipsCornersThatDoNotFit) {
  struct Case {
    const char* name;
    float width;
    int zeroWideCorner;  // a corner sprite made 0 wide for the case, or 0
    size_t topRuns;      // pieces of the top edge
    uint32_t peakAlpha;  // highest alpha along the top edge
    bool clipped;  // the bottom edge's corners do not fit
  };
  const Case cases[] = {
      {"room for a middle", 100, 0, 0, 0xFF, false},
      {"fade to a peak", 12, 0, 2, 127, false},
      {"a corner without size gives no fade", 6, 287, 0, 0, true},
      {"too narrow", 6, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.zeroWideCorner) atlas->GetSprite(c.zeroWideCorner).width = 0;
    DX8::SetClipRect(0, 12, 500, 400);
    device->ClearLog();
    drawer->DrawButtonFrame(50, 10, c.width, 30, 0, 0xFFFFFFFFu, 15);
    DX8::FlushBatch(false);
    // The last draw's clip planes and size, read before Quads() clears the log that holds them.
    std::vector<const d3d9::RecordedCall*> draws = device->Draws();
    ASSERT_FALSE(draws.empty());
    const size_t lastVertices = draws.back()->vertices.size();
    float planes[4][4];
    std::copy(&draws.back()->state->clipPlanes[0][0], &draws.back()->state->clipPlanes[0][0] + 16, &planes[0][0]);
    // The clip in force before is back exactly.
    EXPECT_FLOAT_EQ(DX8::GraphicsState.clipX1, 0);
    EXPECT_FLOAT_EQ(DX8::GraphicsState.clipY1, 12);
    EXPECT_FLOAT_EQ(DX8::GraphicsState.clipX2, 500);
    EXPECT_FLOAT_EQ(DX8::GraphicsState.clipY2, 400);
    std::vector<Quad> quads = Quads();
    std::vector<Quad> top = QuadsOf(quads, 294);
    if (c.topRuns) { EXPECT_EQ(top.size(), c.topRuns); }
    if (c.peakAlpha == 0) {
      EXPECT_TRUE(top.empty());
    } else {
      uint32_t peak = 0;
      for (const Quad& q : top)
        for (const auto& v : q.v) peak = std::max(peak, v.color >> 24);
      EXPECT_EQ(peak, c.peakAlpha);
      EXPECT_EQ(Span(top, false), (std::pair<float, float>{54, 50 + c.width - 4}));
    }
    for (int id = 286; id <= 289; ++id) EXPECT_EQ(QuadsOf(quads, id).size(), 1u) << id;
    // Clipped corners are drawn apart, under the button widened by 1 above and below, inside the
    // clip in force: planes x >= 50, x <= 56, y >= 12, y <= 41.
    if (c.clipped) {
      EXPECT_EQ(lastVertices, 16u);
      EXPECT_FLOAT_EQ(planes[0][3], -50);
      EXPECT_FLOAT_EQ(planes[1][3], 56);
      EXPECT_FLOAT_EQ(planes[2][3], -12);
      EXPECT_FLOAT_EQ(planes[3][3], 41);
    }
    if (c.zeroWideCorner) atlas->GetSprite(c.zeroWideCorner).width = 8;
  }
  // Without a clip before, none after.
  DX8::SetClipRect(0, 0, 0, 0);
  drawer->DrawButtonFrame(50, 10, 6, 30, 0, 0xFFFFFFFFu, 15);
  EXPECT_EQ(DX8::GraphicsState.clipX1, 0);
  EXPECT_EQ(DX8::GraphicsState.clipX2, 0);
  EXPECT_EQ(DX8::GraphicsState.clipY2, 0);
}

TEST_F(PainterTest, TheButtonFrameFlagsPickTheCornerDesigns) {
  drawer->DrawButtonFrame(0, 0, 100, 40, 0, 0xFFFFFFFFu, 0b0101);
  std::vector<Quad> quads = Quads();
  for (int id : {286, 291, 288, 293}) EXPECT_EQ(QuadsOf(quads, id).size(), 1u) << id;
  for (int id : {290, 287, 292, 289}) EXPECT_TRUE(QuadsOf(quads, id).empty()) << id;
}

TEST_F(PainterTest, BannerEndsFollowTheExtensionsAndOtherShapesDrawNothing) {
  struct Case {
    const char* name;
    int shape;
    uint32_t colour;
    float leftExtension, rightExtension;
    std::vector<int> sprites;
    float middleLeft, middleRight;
  };
  const Case cases[] = {
      {"plain ends", 2, 0xFFFFFFFFu, 0, 0, {83, 84, 85}, 20, 180},
      {"extended ends", 2, 0xFFFFFFFFu, 10, 30, {81, 82, 85}, 30, 150},
      {"transparent", 2, 0x00FFFFFFu, 0, 0, {}, 0, 0},
      {"centre piece", 4, 0xFFFFFFFFu, 0, 0, {89}, 0, 0},
      {"unknown shape", 5, 0xFFFFFFFFu, 0, 0, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drawer->DrawButtonBanner(0, 0, 200, 40, 0, c.shape, c.colour, c.leftExtension, c.rightExtension);
    std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), c.sprites.size());
    for (size_t i = 0; i < quads.size(); ++i) EXPECT_EQ(SpriteOf(quads[i]), c.sprites[i]);
    if (c.shape != 2 || quads.empty()) continue;
    EXPECT_FLOAT_EQ(quads[2].Left(), c.middleLeft);
    EXPECT_FLOAT_EQ(quads[2].Right(), c.middleRight);
    EXPECT_FLOAT_EQ(quads[2].Top(), 20 - 8);
    EXPECT_FLOAT_EQ(quads[2].Bottom(), 20 + 8);
  }
  // Caps and glow lines still queue their invisible pieces.
  drawer->DrawButtonCaps(0, 0, 200, 40, 0, 3, 0x00FFFFFFu, 0, 0);
  EXPECT_FALSE(QuadsOf(Quads(), 98).empty());
  drawer->DrawButtonGlowLine(0, 0, 200, 40, 0, 0, 2, 0x00FFFFFFu, 0, 0);
  EXPECT_FALSE(QuadsOf(Quads(), 107).empty());
  drawer->DrawButtonCaps(0, 0, 200, 40, 0, 1, 0xFFFFFFFFu, 0, 0);
  drawer->DrawButtonGlowLine(0, 0, 200, 40, 0, 0, 0, 0xFFFFFFFFu, 0, 0);
  EXPECT_TRUE(Quads().empty());
}

TEST_F(PainterTest, FadedRunsFadeInBeforeAndOutAfterTheRun) {
  drawer->DrawFadedRun(107, 50, 20, 5, 5, 30, 0, 0.5f, 0xFF102030u);
  std::vector<Quad> quads = Quads();
  ASSERT_FALSE(quads.empty());
  EXPECT_EQ(Span(quads, false), (std::pair<float, float>{45, 85}));
  // The phase starts the pattern half a sprite in.
  EXPECT_FLOAT_EQ(quads[0].Right() - quads[0].Left(), 5);
  EXPECT_NEAR(quads[0].v[0].u, U(107, 5), 1e-6);
  EXPECT_EQ(quads.front().v[0].color, 0x00102030u);
  EXPECT_EQ(quads.front().v[1].color, 0xFF102030u);
  EXPECT_EQ(quads.back().v[2].color, 0x00102030u);
}

TEST_F(PainterTest, TheButtonBoxFillsBetweenItsPointsAndAddsTriangles) {
  drawer->DrawButtonBox(10, 0, 110, 20, 0.5f, 0xFF00FF00u, 8, 0);
  std::vector<const d3d9::RecordedCall*> draws = (DX8::FlushBatch(false), device->Draws());
  ASSERT_EQ(draws.size(), 2u);
  ASSERT_EQ(draws[0]->vertices.size(), 4u);
  EXPECT_FLOAT_EQ(draws[0]->vertices[0].x, 18);
  EXPECT_FLOAT_EQ(draws[0]->vertices[2].x, 110);
  EXPECT_EQ(draws[0]->state->textures[0], nullptr);
  ASSERT_EQ(draws[1]->vertices.size(), 3u);
  EXPECT_FLOAT_EQ(draws[1]->vertices[2].x, 10);
  EXPECT_FLOAT_EQ(draws[1]->vertices[2].y, 10);
  EXPECT_FLOAT_EQ(draws[1]->vertices[2].z, 0.5f);
  EXPECT_EQ(DX8::GraphicsState.triangleList, 0u);
}

}  // namespace
