// A tooltip of the dungeon drawer drawn for real on the OpenGL device (SDL's offscreen driver, Mesa's
// llvmpipe) from the built GUI atlas and paper overlay, against a golden image: its shadow, panel,
// border, paper, faded frame and a horizontal and a vertical delimiter.
#include <string>

#include "dungeon/gui/gui_drawer_base.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "tests/engine/render/golden_image.h"
#include "tests/dungeon/gui/built_drawer_package.h"
#include "tests/engine/render/render_fixture.h"

namespace {

class TooltipGoldenTest : public RenderTest::OpenGlFrameTest<240, 160> {
 protected:
  void SetUp() override {
    OpenGlFrameTest::SetUp();
    if (HasFatalFailure()) return;
    DrawerTest::MountBuiltDrawerTextures(root);
    if (HasFatalFailure()) return;
    drawer = new EmwGUIDrawerBase;
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    drawer.Reset();
    RendererTest::TearDown();
  }
  // The tooltip's content box of 160 × 100 with its top left at (x, y).
  Vyr::RgbaImage DrawTooltip(float x, float y) {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, 0xFF5A6E50u);
    DX8::ResetTransform();
    DX8::Translate(x, y);
    const Vyr::Color unused(0xFF00FF00u);
    drawer->DrawTooltipBack(160, 100, unused, 1);
    drawer->DrawTooltipFront(160, 100, unused, 1);
    drawer->DrawTooltipDelimiter("", 0, 0, Vyr::GUIRect{0, 30, 160, 34}, Vyr::Color(0xFFFFFFFFu), 1, false);
    drawer->DrawTooltipDelimiter("", 0, 0, Vyr::GUIRect{78, 40, 82, 100}, Vyr::Color(0xFFFFFFFFu), 1, true);
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(kWidth, kHeight);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight));
    DX8::EndRendering();
    return image;
  }

  Vyr::StrongRef<EmwGUIDrawerBase> drawer;
};

TEST_F(TooltipGoldenTest, ATooltipWithDelimitersAndItsPaperFrameMatchesTheGoldenImage) {
  const std::string golden = std::string(VYR_DUNGEON_GUI_GOLDEN_DIR) + "/tooltip.png";
  const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(DrawTooltip(30, 20), golden);
  ASSERT_TRUE(compared.matched) << golden;
  // llvmpipe draws the same frame to within a few levels on a handful of pixels.
  EXPECT_LE(compared.off, 20) << "pixels that differ from the golden image by more than 12 levels";
  EXPECT_LE(compared.worst, 48);
  if (RenderTest::UpdatingGolden()) return;
  // The tolerance still tells a tooltip one pixel off its place.
  const Vyr::RgbaImage shifted = DrawTooltip(31, 20);
  Vyr::RgbaImage expected;
  ASSERT_TRUE(RenderTest::ReadPng(golden, expected));
  int off = 0;
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x)
      if (RenderTest::ChannelDifference(shifted.Pixel(x, y), expected.Pixel(x, y)) > 12) ++off;
  EXPECT_GT(off, 20);
}

}  // namespace
