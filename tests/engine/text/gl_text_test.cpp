// Text drawn for real on the OpenGL device (SDL's offscreen driver, Mesa's llvmpipe) and read back:
// a line of TrueType text against a golden image, glyph cells reused within one frame, and thin
// bitmap glyphs drawn below the design size.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/text/ttf_free_type_font.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/engine/text/text_fixture.h"

namespace {

constexpr const char* kFile = "fonts\\DejaVuSans.ttf";

using RenderTest::ChannelDifference;

class GlTextTest : public RenderTest::OpenGlFrameTest<192, 48> {
 protected:
  void SetUp() override {
    OpenGlFrameTest::SetUp();
    if (HasFatalFailure()) return;
    auto* package = new TextureTest::MemoryPackage();
    package->files[kFile] = TextTest::ReadDiskFile(TextTest::kDejaVuPath);
    root->InsertObject(package, Vyr::Root::PACKAGES);
    font = new Vyr::TTFFreeTypeFont("gl text");
    font->AddRef();
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    if (font) font->Release();
    RendererTest::TearDown();
  }
  Vyr::RgbaImage Read() {
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(kWidth, kHeight);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight));
    return image;
  }

  Vyr::TTFFreeTypeFont* font = nullptr;
};

TEST_F(GlTextTest, ALineOfTrueTypeTextMatchesTheGoldenImage) {
  ASSERT_TRUE(font->Init(kFile, 13, 256, 256, 0, 0));
  font->SetSpaceSize(5);
  DX8::Clear(false, 1, 0xFF000000u);
  font->RenderText(4, 20, 0, "Vyr text: 0123 gjq", 0xFFFFFFFFu, 0, 0, nullptr);
  font->RenderText(4, 40, 0, "\\^ffc040Amber \\^^& white", 0xFFFFFFFFu, 0, 0, nullptr);
  Vyr::RgbaImage image = Read();

  const std::string golden = std::string(VYR_TEXT_GOLDEN_DIR) + "/ttf_lines.png";
  const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden, 16);
  ASSERT_TRUE(compared.matched) << golden;
  int lit = 0;
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x)
      if ((image.Pixel(x, y) & 0xFF) > 128) ++lit;
  EXPECT_GT(lit, 150) << "text was drawn";
  EXPECT_LE(compared.off, 6) << "pixels that differ from the golden image by more than 16 levels";
  EXPECT_LE(compared.worst, 64);
}

TEST_F(GlTextTest, AReusedCellDoesNotChangeGlyphsAlreadyDrawnInTheFrame) {
  // Sixteen cells: the seventeenth glyph reuses the first one's cell in the same frame.
  ASSERT_TRUE(font->Init(kFile, 11, 80, 80, 20, 20));
  DX8::Clear(false, 1, 0xFF000000u);
  font->RenderText(2, 18, 0, "abcdefghijklmnop", 0xFFFFFFFFu, 0, 0, nullptr);
  Vyr::RgbaImage alone = Read();

  ASSERT_TRUE(font->Init(kFile, 11, 80, 80, 20, 20));
  DX8::Clear(false, 1, 0xFF000000u);
  font->RenderText(2, 18, 0, "abcdefghijklmnop", 0xFFFFFFFFu, 0, 0, nullptr);
  font->RenderText(2, 40, 0, "qqqq", 0xFFFFFFFFu, 0, 0, nullptr);
  Vyr::RgbaImage both = Read();
  int differing = 0, lit = 0;
  for (uint32_t y = 0; y < 24; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      if ((alone.Pixel(x, y) & 0xFF) > 128) ++lit;
      if (ChannelDifference(alone.Pixel(x, y), both.Pixel(x, y)) > 8) ++differing;
    }
  EXPECT_GT(lit, 50);
  EXPECT_EQ(differing, 0);
  int second = 0;
  for (uint32_t y = 26; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x)
      if ((both.Pixel(x, y) & 0xFF) > 128) ++second;
  EXPECT_GT(second, 20) << "the q glyphs were drawn";
}

}  // namespace

namespace {

// Strokes one texel thin in a bitmap font, drawn below the design size, where a glyph may shrink
// under a pixel: through a 2D projection of a larger design size onto the frame, as the interface
// is drawn below 1920 x 1080, or through the font's own scale.
class GlThinGlyphTest : public RenderTest::OpenGlFrameTest<160, 90> {
 protected:
  void SetUp() override {
    OpenGlFrameTest::SetUp();
    if (HasFatalFailure()) return;
    glyphs = new Vyr::Texture("thin glyphs");
    glyphs->AddRef();
    ASSERT_TRUE(glyphs->CreateEmpty(32, 16));
    // White on transparent: a 6 x 1 bar at row 4, a 1 x 6 stroke at column 20, a 4 x 6 block.
    Vyr::RgbaImage image(32, 16);
    for (uint32_t y = 0; y < 16; ++y)
      for (uint32_t x = 0; x < 32; ++x) {
        bool on = (y == 4 && x >= 2 && x < 8) || (x == 20 && y >= 2 && y < 8) || (x >= 24 && x < 28 && y >= 2 && y < 8);
        uint32_t c = on ? 0xFFFFFFFFu : 0x00FFFFFFu;
        std::memcpy(image.pixels + (size_t(y) * 32 + x) * 4, &c, 4);
      }
    ASSERT_TRUE(DX8::DrawImageOnTexture(glyphs->GetDeviceTexture(), image, 0, 0));
    font = new Vyr::FreeTypeFont("thin.vyr");
    font->AddRef();
    font->SetTexture(glyphs);
    font->SetSpaceSize(4);
    font->SetFontHeight(10);
    font->Glyphs()['-'] = Vyr::GlyphInfo{static_cast<uint16_t>(glyphs->AddSpriteEx(2, 4, 8, 5, 0, 0)), 0, -4, 8};
    font->Glyphs()['|'] = Vyr::GlyphInfo{static_cast<uint16_t>(glyphs->AddSpriteEx(20, 2, 21, 8, 0, 0)), 1, -8, 3};
    font->Glyphs()['o'] = Vyr::GlyphInfo{static_cast<uint16_t>(glyphs->AddSpriteEx(24, 2, 28, 8, 0, 0)), 0, -8, 6};
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    if (font) font->Release();
    if (glyphs) glyphs->Release();
    RendererTest::TearDown();
  }

  // The pixels of one colour of the text: red the minus, blue the bar.
  struct Stroke {
    int count = 0;
    uint32_t minX = ~0u, maxX = 0, minY = ~0u, maxY = 0;
  };
  static Stroke Find(const Vyr::RgbaImage& image, int shift) {
    Stroke s;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = 0; x < image.width; ++x) {
        uint32_t p = image.Pixel(x, y);
        int mine = (p >> shift) & 0xFF, others = 0;
        for (int k = 0; k < 24; k += 8)
          if (k != shift) others = std::max<int>(others, (p >> k) & 0xFF);
        if (mine > 100 && others < 60) {
          ++s.count;
          s.minX = std::min(s.minX, x), s.maxX = std::max(s.maxX, x);
          s.minY = std::min(s.minY, y), s.maxY = std::max(s.maxY, y);
        }
      }
    return s;
  }
  // Draws a short text at (x, y) and reads the frame back.
  Vyr::RgbaImage DrawText(float x, float y, float scale) {
    DX8::Clear(false, 1, 0xFF000000u);
    const char* text = "o\\^ff0000-\\^^o\\^0000ff|";
    const Vyr::TextRect rect{x, y, x + 100, y + 40};
    if (scale == 1)
      font->RenderTextInRect(rect, 0, 0, text, 0xFFFFFFFFu, 1, 0, nullptr);
    else
      font->RenderTextInRectScaled(rect, 0, 0, text, scale, 0xFFFFFFFFu, 1, 0, nullptr);
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(kWidth, kHeight);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight));
    return image;
  }

  Vyr::Texture* glyphs = nullptr;
  Vyr::FreeTypeFont* font = nullptr;
};

TEST_F(GlThinGlyphTest, ThinStrokesCoverPixelsAtEveryScale) {
  struct Case {
    int designHeight;  // drawn over the frame's 90 rows
    float fontScale;
  } cases[] = {
      {135, 1},         // 720 of 1080
      {180, 1},         // half
      {120, 1},         // three quarters
      {225, 1},         // 0.4
      {90, 2.0f / 3},   // the font's own scale at the design size
      {90, 0.45f},
  };
  for (const Case& c : cases) {
    DX8::SetProjection2D(DX8::IntRect{0, 0, c.designHeight * 16 / 9, c.designHeight}, 0.5f);
    // The strokes at a run of places against the pixel grid: whole design pixels apart, a quarter
    // under the font's scale, whose placement is not rounded.
    for (int step = 0; step < 12; ++step) {
      SCOPED_TRACE(testing::Message() << "design height " << c.designHeight << ", font scale " << c.fontScale
                                      << ", step " << step);
      const float at = 20 + (c.fontScale == 1 ? step : step * 0.25f);
      Vyr::RgbaImage image = DrawText(at, at, c.fontScale);
      Stroke minus = Find(image, 16), bar = Find(image, 0);
      EXPECT_GE(minus.count, 2) << "the minus shows";
      EXPECT_EQ(minus.minY, minus.maxY) << "as one row";
      EXPECT_GE(bar.count, 2) << "the bar shows";
      EXPECT_EQ(bar.minX, bar.maxX) << "as one column";
    }
  }
}

TEST_F(GlThinGlyphTest, AtTheDesignSizeThinStrokesKeepTheirPixels) {
  DX8::SetProjection2D(DX8::IntRect{0, 0, 160, 90}, 0.5f);
  Vyr::RgbaImage image = DrawText(30, 40, 1);
  Stroke minus = Find(image, 16), bar = Find(image, 0);
  // The minus at the pen after the first block, its row 4 above the pen line; the bar one past
  // the pen after the second block, rows 8 to 3 above the pen line.
  EXPECT_EQ(minus.count, 6);
  EXPECT_EQ(minus.minX, 36u);
  EXPECT_EQ(minus.maxX, 41u);
  EXPECT_EQ(minus.minY, 36u);
  EXPECT_EQ(minus.maxY, 36u);
  EXPECT_EQ(bar.count, 6);
  EXPECT_EQ(bar.minX, 51u);
  EXPECT_EQ(bar.maxX, 51u);
  EXPECT_EQ(bar.minY, 32u);
  EXPECT_EQ(bar.maxY, 37u);
}

}  // namespace
