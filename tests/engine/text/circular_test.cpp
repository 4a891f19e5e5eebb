// Text around a circle: fitting, centring on the top, rotation, curved quads and the queries.
#include <cmath>

#include "tests/engine/text/text_fixture.h"

namespace {

class CircularTest : public TextTest::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    // A glyph whose offset puts its anchor half an advance ahead: alone, it sits on the very top.
    uint16_t sprite = static_cast<uint16_t>(glyphs->AddSpriteEx(300, 0, 310, 8, 0, 0));
    font->Glyphs()['X'] = Vyr::GlyphInfo{sprite, 5, -8, 10};
    device->ClearLog();
  }
  // The anchor of an item at angle theta, lowered by d, on the circle with top point (x, y).
  static Vyr::Point2D<float> Anchor(float x, float y, float r, float theta, float d) {
    return {x + (r - d) * std::sin(theta), y + r - (r - d) * std::cos(theta)};
  }
};

TEST_F(CircularTest, ASingleGlyphIsCentredOnTheTop) {
  // Radius 100, one glyph of advance 20: the run starts at -0.1 and the glyph turns by it.
  font->RenderCircularText(50, 60, 0, 100, "W", 0xFFFFFFFFu, 0);
  auto v = Drawn();
  ASSERT_EQ(v.size(), 4u);
  auto a = Anchor(50, 60, 100, -0.1f, -8);
  EXPECT_NEAR(v[0].x, a.x, 1e-3);
  EXPECT_NEAR(v[0].y, a.y, 1e-3);
  // The top edge runs along the angle.
  EXPECT_NEAR(v[1].x - v[0].x, 20 * std::cos(-0.1f), 1e-3);
  EXPECT_NEAR(v[1].y - v[0].y, 20 * std::sin(-0.1f), 1e-3);
}

TEST_F(CircularTest, OnlyWhatFitsOnceAroundIsDrawn) {
  // Circumference 62.8: glyphs are taken while it exceeds the space size plus the run so far.
  font->RenderCircularText(0, 0, 0, 10, "abcdefghij", 0xFFFFFFFFu, 0);
  auto v = Drawn();
  ASSERT_EQ(v.size(), 6u * 4);
  auto first = Anchor(0, 0, 10, -3.0f, -8);
  EXPECT_NEAR(v[0].x, first.x, 1e-3);
  EXPECT_NEAR(v[0].y, first.y, 1e-3);
  font->RenderCircularText(0, 0, 0, 0, "abc", 0xFFFFFFFFu, 0);
  EXPECT_TRUE(Drawn().empty()) << "a radius of 0 draws nothing";
}

TEST_F(CircularTest, LetterSpacingAndColourEscapes) {
  // Two glyphs with spacing 10: the run is 10 + 10 + 10 + 10, centred by (S - g) / 2r.
  font->RenderCircularText(0, 0, 0, 100, "a\\^ff0000b", 0x80FFFFFFu, 10);
  auto v = Drawn();
  ASSERT_EQ(v.size(), 8u);
  auto b = Anchor(0, 0, 100, -0.15f + 0.2f, -8);
  EXPECT_NEAR(v[4].x, b.x, 1e-3);
  EXPECT_NEAR(v[4].y, b.y, 1e-3);
  EXPECT_EQ(v[0].color, 0x80FFFFFFu);
  EXPECT_EQ(v[4].color, 0x80FF0000u);
}

TEST_F(CircularTest, TheRectangleCoversTheRotatedGlyphs) {
  Vyr::TextRect r;
  font->GetCircularTextRect(r, 7, 9, 100, "", 0);
  EXPECT_EQ(r.left, 7);
  EXPECT_EQ(r.top, 9);
  EXPECT_EQ(r.right, 7);
  EXPECT_EQ(r.bottom, 9);

  font->GetCircularTextRect(r, 0, 0, 100, "W", 0);
  auto a = Anchor(0, 0, 100, -0.1f, -8);
  float c = std::cos(-0.1f), s = std::sin(-0.1f);
  // Corners (0,0), (20,0), (20,8), (0,8) turned by -0.1 around the anchor.
  EXPECT_NEAR(r.left, std::min(0.f, a.x), 1e-3);
  EXPECT_NEAR(r.right, a.x + 20 * c - 8 * s, 1e-3);
  EXPECT_NEAR(r.top, std::min(0.f, a.y + 20 * s), 1e-3);
  EXPECT_NEAR(r.bottom, a.y + 8 * c, 1e-3);

  font->GetCircularTextRectScaled(r, 0, 0, 100, "X", 2, 0);
  auto x = Anchor(0, 0, 100, 0, -16);  // -0.1 + 5 × 2 / 100
  EXPECT_NEAR(r.left, 0, 1e-3);
  EXPECT_NEAR(r.right, 20, 1e-3);
  EXPECT_NEAR(r.top, x.y, 1e-3);
  EXPECT_NEAR(r.bottom, x.y + 16, 1e-3);
}

TEST_F(CircularTest, CurvedTextShearsAndBendsTheQuads) {
  // At the top (angle 0) and without bend a glyph is an unrotated scaled sprite.
  font->RenderCurvedTextScale(50, 50, 0, 100, "X", 2, 0xFFFFFFFFu, 0, 0);
  auto v = Drawn();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NEAR(v[0].x, 50, 1e-3);
  EXPECT_NEAR(v[0].y, 34, 1e-3);
  EXPECT_NEAR(v[2].x, 70, 1e-3);
  EXPECT_NEAR(v[2].y, 50, 1e-3);
  // A bend moves the top corners by their distance from the circle's x times bend / r.
  font->RenderCurvedTextScale(50, 50, 0, 100, "X", 2, 0xFFFFFFFFu, 0, 0.5f);
  v = Drawn();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NEAR(v[0].x, 50, 1e-3);
  EXPECT_NEAR(v[1].x, 70 + 20 * 0.005f, 1e-3);
  EXPECT_NEAR(v[2].x, 70, 1e-3);

  font->RenderCurvedTextScale(50, 50, 0, 100, "a\\", 1, 0xFFFFFFFFu, 0, 0);
  EXPECT_TRUE(log->Contains("RenderCurvedTextScale(): Wrong format - text ends with '\\'"));
}

TEST_F(CircularTest, SpritePositionsOnTheCircle) {
  MakeSpriteTable();  // room 11, hot spot y 2
  auto points = font->GetCircularSpritePositions(0, 0, 100, "W\\s0", 0, 1, sprites.GetElements(), 0);
  ASSERT_EQ(points.size(), 1u);
  auto expected = Anchor(0, 0, 100, -0.155f + 0.2f + 0.055f, -2);
  EXPECT_NEAR(points[0].x, expected.x, 1e-3);
  EXPECT_NEAR(points[0].y, expected.y, 1e-3);
  EXPECT_TRUE(font->GetCircularSpritePositions(0, 0, 100, "W\\s0", 0, 1, sprites.GetElements(), 1).empty());
  auto scaled = font->GetCircularSpritePositionsScaled(0, 0, 100, "W\\s0", 2, 0, 1, sprites.GetElements(), 0);
  ASSERT_EQ(scaled.size(), 1u);
  expected = Anchor(0, 0, 100, -0.255f + 0.4f + 0.055f, -2);
  EXPECT_NEAR(scaled[0].x, expected.x, 1e-3);
}

}  // namespace
