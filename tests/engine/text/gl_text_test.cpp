// TrueType text drawn for real on the OpenGL device (SDL's offscreen driver, Mesa's llvmpipe) and
// read back: a line of text against a golden image, and glyph cells reused within one frame.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/text/ttf_font.h"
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
