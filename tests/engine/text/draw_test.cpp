// Drawing text from a point and in rectangles: positions, alignment, justification, clipping,
// colours and the reveal.
#include "engine/render/transform.h"
#include "tests/engine/text/text_fixture.h"

namespace {

using TextTest::DrawnQuad;

class DrawTest : public TextTest::TextFixture {
 protected:
  static std::vector<float> Xs(const std::vector<DrawnQuad>& quads) {
    std::vector<float> xs;
    for (const DrawnQuad& q : quads) xs.push_back(q.x);
    return xs;
  }
  static std::vector<uint32_t> Alphas(const std::vector<DrawnQuad>& quads) {
    std::vector<uint32_t> a;
    for (const DrawnQuad& q : quads) a.push_back(q.colour >> 24);
    return a;
  }
  using Xv = std::vector<float>;
};

TEST_F(DrawTest, RenderTextPlacesGlyphsOnThePenAndCountsLineFeeds) {
  font->RenderText(10.7f, 50.2f, 0, "abc\ndef", 0xFF00FF00u, 5, 0, nullptr);
  auto quads = Quads();
  // Three glyphs, the line feed (which counts), and the first glyph of the second line.
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(Xs(quads), (Xv{10, 20, 30, 10}));
  EXPECT_FLOAT_EQ(quads[0].y, 42);  // truncated pen plus the glyph's offset
  EXPECT_FLOAT_EQ(quads[3].y, 42 + 15);
  EXPECT_FLOAT_EQ(quads[0].width, 10);
  EXPECT_EQ(quads[0].colour, 0xFF00FF00u);

  // Blanks advance by the space size; the \n escape does nothing in a point layout.
  font->RenderText(0, 20, 0, "a b\\nc", 0xFFFFFFFFu, 0, 0, nullptr);
  EXPECT_EQ(Xs(Quads()), (Xv{0, 15, 25}));
}

TEST_F(DrawTest, ScaledTextIsNotRounded) {
  font->RenderTextScaled(10.5f, 20, 0, "ab\nc", 1.5f, 0xFFFFFFFFu, 0, 0, nullptr);
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_FLOAT_EQ(quads[1].x, 10.5f + 15);
  EXPECT_FLOAT_EQ(quads[0].y, 20 - 12);
  EXPECT_FLOAT_EQ(quads[0].width, 15);
  EXPECT_FLOAT_EQ(quads[2].y, 20 + 22.5f - 12);
}

TEST_F(DrawTest, AlignmentInARectangle) {
  struct Case {
    uint32_t flags;
    float x, y;
  } cases[] = {
      {0, 100, 200},
      {0x1, 180, 200},
      {0x2, 140, 200},
      {0x3, 140, 200},   // centre wins over right
      {0x4, 100, 245},   // (100 - (12 - 2)) / 2 below the top
      {0x8, 100, 290},
      {0xC, 100, 245},   // vertical centre wins over bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    font->RenderTextInRect(Rect(100, 200, 200, 300), 0, c.flags, "ab", 0xFFFFFFFFu, 1, 0, nullptr);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].x, c.x);
    EXPECT_FLOAT_EQ(quads[0].y, c.y);
  }
  font->RenderTextInRect(Rect(100, 200, 100, 300), 0, 0, "ab", 0xFFFFFFFFu, 1, 0, nullptr);
  EXPECT_TRUE(Quads().empty()) << "a rectangle without width draws nothing";
}

TEST_F(DrawTest, LinesOutsideTheRectangleAreNotDrawn) {
  // Four lines fit before a line's top reaches the bottom.
  font->RenderTextInRect(Rect(0, 0, 30, 30), 0, 0x10, "ab cd ef gh ij", 0xFFFFFFFFu, 1, 0, nullptr);
  EXPECT_EQ(Quads().size(), 8u);
  // Vertically centred, the first of five lines lies above the top: drawing starts with the second.
  font->RenderTextInRect(Rect(0, 100, 30, 120), 0, 0x14, "ab cd ef gh ij", 0xFFFFFFFFu, 1, 0, nullptr);
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 6u);
  EXPECT_FLOAT_EQ(quads[0].y, 95);
  EXPECT_FLOAT_EQ(quads[0].u, glyphs->GetSprite(font->Glyphs()['c'].sprite).left);
  // Line spacing and the \m escape move the pen by their steps.
  font->RenderTextInRect(Rect(0, 0, 100, 100), 0, 0, "a\\m2.0b\nc", 0xFFFFFFFFu, 1.5f, 0, nullptr);
  quads = Quads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_FLOAT_EQ(quads[1].y, 30);
  EXPECT_FLOAT_EQ(quads[2].y, 45);
}

TEST_F(DrawTest, JustifyWidensTheBlanksOfCutLinesOnly) {
  const char* text = "ab cd\nef gh ij kl";
  // Width 60: "ab cd" (ended by a line feed), "ef gh" (cut before "ij"), "ij kl" (the last line).
  font->RenderTextInRect(Rect(0, 0, 60, 100), 0, 0x30, text, 0xFFFFFFFFu, 1, 0, nullptr);
  EXPECT_EQ(Xs(Quads()), (Xv{0, 10, 25, 35, 0, 10, 40, 50, 0, 10, 25, 35}));
  // Justifying every line widens the line ended by a line feed and the last line too.
  font->RenderTextInRect(Rect(0, 0, 60, 100), 0, 0x110, text, 0xFFFFFFFFu, 1, 0, nullptr);
  EXPECT_EQ(Xs(Quads()), (Xv{0, 10, 40, 50, 0, 10, 40, 50, 0, 10, 40, 50}));
  // Justify takes precedence over centring.
  font->RenderTextInRect(Rect(0, 0, 60, 100), 0, 0x32, "ab", 0xFFFFFFFFu, 1, 0, nullptr);
  EXPECT_EQ(Xs(Quads()), (Xv{0, 10}));
}

TEST_F(DrawTest, ClippedTextDrawsInTheIntersectionAndRestoresTheOuterClip) {
  auto& state = DX8::GraphicsState;
  auto planes = [&](const d3d9::RecordedCall* draw) {
    const float(*p)[4] = draw->state->clipPlanes;
    return std::vector<float>{-p[0][3], -p[2][3], p[1][3], p[3][3]};
  };
  // No clip before: the text's rectangle, then four zeros again.
  font->RenderTextInRect(Rect(10, 20, 60, 40), 0, 0x40, "ab", 0xFFFFFFFFu, 1, 0, nullptr);
  DX8::FlushBatch(false);
  ASSERT_EQ(device->Draws().size(), 1u);
  EXPECT_EQ(planes(device->Draws()[0]), (std::vector<float>{10, 20, 60, 40}));
  EXPECT_EQ(state.clipX1, 0);
  EXPECT_EQ(state.clipX2, 0);
  device->ClearLog();

  // Inside an outer clip: the intersection, and the outer clip afterwards.
  DX8::SetClipRect(0, 0, 30, 100);
  font->RenderTextInRect(Rect(10, 20, 60, 40), 0, 0x40, "ab", 0xFFFFFFFFu, 1, 0, nullptr);
  DX8::FlushBatch(false);
  ASSERT_EQ(device->Draws().size(), 1u);
  EXPECT_EQ(planes(device->Draws()[0]), (std::vector<float>{10, 20, 30, 40}));
  EXPECT_EQ(state.clipX1, 0);
  EXPECT_EQ(state.clipX2, 30);
  EXPECT_EQ(state.clipY2, 100);
  DX8::SetClipRect(0, 0, 0, 0);
}

TEST_F(DrawTest, ColourEscapesKeepTheCallersAlphaUnlessDisabled) {
  const char* text = "a\\^ff0000b\\^^c\nd";
  font->RenderTextInRect(Rect(0, 0, 100, 100), 0, 0, text, 0x8000FF00u, 1, 0, nullptr);
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[0].colour, 0x8000FF00u);
  EXPECT_EQ(quads[1].colour, 0x80FF0000u);
  EXPECT_EQ(quads[2].colour, 0x8000FF00u);
  font->RenderText(0, 0, 0, "\\^0000ffa\nb", 0xFFFFFFFFu, 0, 0, nullptr);
  quads = Quads();
  EXPECT_EQ(quads[1].colour, 0xFF0000FFu) << "the colour carries over to the next line";

  font->SetColorEscapesEnabled(false);
  font->RenderTextInRect(Rect(0, 0, 100, 100), 0, 0, text, 0x8000FF00u, 1, 0, nullptr);
  quads = Quads();
  ASSERT_EQ(quads.size(), 4u);
  for (const DrawnQuad& q : quads) EXPECT_EQ(q.colour, 0x8000FF00u);
  EXPECT_EQ(Xs(quads), (Xv{0, 10, 20, 0})) << "escapes still take no room";
}

TEST_F(DrawTest, RevealFadesTheFrontOverFadeLengthCharacters) {
  // Twelve visible characters, progress 0.5 and a fade of 4: the front is at 4.
  const char* text = "abcdef ghijk";
  font->RenderTextInRectReveal(Rect(0, 0, 500, 100), 0, 0, text, 0.5f, 4, 0xC8FFFFFFu, 1, 0, nullptr);
  auto alphas = Alphas(Quads());
  // Glyph indices 0..5 and 7..11 (6 is the blank).
  EXPECT_EQ(alphas, (std::vector<uint32_t>{200, 200, 200, 200, 200, 150, 50, 0, 0, 0, 0}));

  font->RenderTextInRectReveal(Rect(0, 0, 500, 100), 0, 0, text, 0, 4, 0xFFFFFFFFu, 1, 0, nullptr);
  for (uint32_t a : Alphas(Quads())) EXPECT_EQ(a, 0u);
  font->RenderTextInRectReveal(Rect(0, 0, 500, 100), 0, 0, text, 1, 4, 0xFFFFFFFFu, 1, 0, nullptr);
  for (uint32_t a : Alphas(Quads())) EXPECT_EQ(a, 255u);
  // Without a fade the front is hard: up to and including index 6.
  font->RenderTextInRectReveal(Rect(0, 0, 500, 100), 0, 0, text, 0.5f, 0, 0xFFFFFFFFu, 1, 0, nullptr);
  EXPECT_EQ(Alphas(Quads()), (std::vector<uint32_t>{255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0}));
  // The scaled form fades alike.
  font->RenderTextInRectScaledReveal(Rect(0, 0, 500, 100), 0, 0, text, 0.5f, 4, 2.0f, 0xC8FFFFFFu, 1, 0, nullptr);
  EXPECT_EQ(Alphas(Quads())[5], 150u);
}

TEST_F(DrawTest, RevealIndexSkipsLinesAboveTheRectangle) {
  // Vertically centred: "ab" lies above the top, so "cd" starts the count at 0.
  font->RenderTextInRectReveal(Rect(0, 100, 30, 120), 0, 0x14, "ab cd ef gh ij", 0.0001f, 0, 0xFFFFFFFFu, 1, 0,
                               nullptr);
  // T = 14: the front is 0.0014, so index 0 alone is visible: the 'c' of the first drawn line.
  auto alphas = Alphas(Quads());
  ASSERT_EQ(alphas.size(), 6u);
  EXPECT_EQ(alphas[0], 255u);
  EXPECT_EQ(alphas[1], 0u);
}

TEST_F(DrawTest, InlineSpritesDrawWithTheirOwnColourAndAlpha) {
  MakeSpriteTable(2.0f);
  sprites[0].offsetX = 0.5f;
  sprites[0].alpha = -1;  // take the text colour's alpha
  font->RenderText(10, 50, 0, "a\\s0b", 0x80FFFFFFu, 0, 1, sprites.GetElements());
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 3u);
  // Pen after 'a' at 20: x = 20 + 2 + 1 × 2 + 0.5 truncated, y = 50 - 2 × 2; the hot spot (1, 2) × 2.
  EXPECT_FLOAT_EQ(quads[1].x, 24 - 2);
  EXPECT_FLOAT_EQ(quads[1].y, 46 - 4);
  EXPECT_FLOAT_EQ(quads[1].width, 12);
  EXPECT_EQ(quads[1].colour, 0x40FFFFFFu);  // 128 × 128 / 255
  EXPECT_FLOAT_EQ(quads[2].x, 20 + 17);
  // An invalid entry shows nothing and takes no room.
  font->RenderText(10, 50, 0, "a\\s5b", 0xFFFFFFFFu, 0, 1, sprites.GetElements());
  EXPECT_EQ(Xs(Quads()), (Xv{10, 20}));
}

TEST_F(DrawTest, AGlyphThinnerThanAPixelOnTheFrameIsStretchedOverOnePixel) {
  // A 6 x 1 minus. At 1920 x 1080 on the 1280 x 720 frame a design row is two thirds of a pixel,
  // pixel centres lying at design rows 1.5 × k + 0.5 (the half-pixel offset is in design units).
  const auto minus = static_cast<uint16_t>(glyphs->AddSpriteEx(450, 10, 456, 11, 0, 0));
  font->Glyphs()['-'] = Vyr::GlyphInfo{minus, 0, -4, 8};
  struct Case {
    int designHeight;
    float glyphTop;  // pen line 4 below
    float top, height;
  } cases[] = {
      {720, 100, 100, 1},          // design size: as placed
      {1080, 99, 99, 1},           // covers the centre at 99.5
      {1080, 100, 100.25f, 1.5f},  // between the centres at 99.5 and 101: stretched over the second
      {1080, 101, 100.25f, 1.5f},  // its top edge on the centre at 101: a centre it may miss
      {1440, 101, 101.5f, 2},      // half a pixel, midway between two centres: over the lower one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.designHeight << " " << c.glyphTop);
    DX8::SetProjection2D(DX8::IntRect{0, 0, c.designHeight * 16 / 9, c.designHeight}, 0.5f);
    font->RenderText(10, c.glyphTop + 4, 0, "a-a", 0xFFFFFFFFu, 0, 0, nullptr);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[1].x, 20);
    EXPECT_FLOAT_EQ(quads[1].width, 6) << "wide enough as it is";
    EXPECT_NEAR(quads[1].y, c.top, 1e-4);
    EXPECT_NEAR(quads[1].height, c.height, 1e-4);
    for (size_t i : {0u, 2u}) {
      EXPECT_FLOAT_EQ(quads[i].y, c.glyphTop - 4) << "the letters are drawn as placed";
      EXPECT_FLOAT_EQ(quads[i].height, 8);
    }
  }

  // The font's scale at the design size: a row of a quarter pixel is stretched the same way.
  DX8::SetProjection2D(DX8::IntRect{0, 0, 1280, 720}, 0.5f);
  font->RenderTextScaled(10, 100.6f, 0, "-", 0.25f, 0xFFFFFFFFu, 0, 0, nullptr);
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].y, 99, 1e-4) << "from 99.6 to 99.85, nearest the centre at 99.5";
  EXPECT_NEAR(quads[0].height, 1, 1e-4);
  EXPECT_FLOAT_EQ(quads[0].width, 1.5f) << "six texels at a quarter";

  // Under a rotation the grid is not known and the glyph is drawn as placed.
  DX8::Rotate(0, 0, 0.3f);
  font->RenderTextScaled(10, 100.6f, 0, "-", 0.25f, 0xFFFFFFFFu, 0, 0, nullptr);
  quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].height, 0.25f);
  DX8::ResetTransform();
}

}  // namespace
