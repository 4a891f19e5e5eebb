// The generated glyph texture on the OpenGL device: the pictures Steam Input names are drawn into the
// render target and read back into the texture, each in its sprite's cell and nothing around them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/device_texture.h"
#include "engine/render/render_state.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "game/screens/pad_input/controller_glyph_initializer.h"
#include "game/screens/pad_input/controller_glyphs.h"
#include "platform/xinput/steam_input.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/scratch_folder.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using Vyr::StrongRef;

// Runs the glyph build on a real OpenGL device with a 64 x 64 back buffer. SetUp leaves a frame
// begun in 2D mode, because the initializer's Render draws within the frame in progress.
class ControllerGlyphsGl : public RenderTest::OpenGlFrameTest<64, 64> {
 protected:
  void SetUp() override {
    OpenGlFrameTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // before the graphics state is used.
    if (HasFatalFailure()) return;
    Steam::SetSteamInput(&feed);
    ASSERT_NE(DX8::GraphicsState.effect, nullptr) << "the GLSL techniques compile";
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
  }
  void TearDown() override {
    // SetUp can stop before BeginRendering, so the frame is ended only if one was begun.
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    // The global pointer is cleared before the feed, a member of this fixture, is destroyed.
    Steam::SetSteamInput(nullptr);
    OpenGlFrameTest::TearDown();
  }
  std::string Picture(const std::filesystem::path& folder, const std::string& name, uint32_t width, uint32_t height,
                      uint32_t colour) {
    Vyr::RgbaImage image(width, height);
    image.Fill(colour);
    std::string path = (folder / name).string();
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; the path
    // is returned even if the write failed.
    EXPECT_TRUE(RenderTest::WritePng(path, image));
    return path;
  }

  Steam::SteamInputFeed feed;
};

TEST_F(ControllerGlyphsGl, ThePicturesAreReadBackIntoTheTexture) {
  const std::filesystem::path folder = VyrTest::MakeScratchFolder("glyphs_gl");
  constexpr uint32_t kGreen = 0xFF20C040u, kRed = 0xFFD02010u;
  // The index is the origin's id, which is also the id of its sprite in the built texture.
  feed.glyphPaths[1] = Picture(folder, "wide.png", 64, 32, kGreen);
  feed.glyphPaths[2] = Picture(folder, "square.png", 24, 24, kRed);
  StrongRef<Vyr::Texture> target(new Vyr::Texture("z_controller_glyphs"));
  ASSERT_TRUE(target->CreateEmpty(1024, 1024));
  // Paints the back buffer blue before the build, so that the last check can tell whether the
  // build drew over it.
  DX8::Clear(false, 0, 0xFF0000FFu);
  // With no stored texture to compare against, Render goes straight to building.
  DskControllerGlyphInitializer initializer("glyph_initializer", target.Get(), nullptr);
  initializer.Render(0.016f);
  ASSERT_TRUE(initializer.IsDone());
  // Sprite 0 covers the whole texture and 406 origins follow, those without a picture included.
  ASSERT_EQ(target->GetSpriteCount(), 407u);

  Vyr::RgbaImage texture(1024, 1024);
  ASSERT_TRUE(DX8::CopyImageFromTexture(texture, target->GetDeviceTexture(), 0, 0, 1024, 1024));
  struct Probe {
    uint32_t x, y, colour;
    const char* what;
  };
  // The 64 x 32 picture is halved to 32 x 16 and placed at (2, 2), so it covers x 2 to 33 and y 2
  // to 17. The next cell starts 34 pixels on, at x 36, and the 24 x 24 picture keeps its size
  // there, ending at (59, 25).
  for (const Probe& p : {Probe{3, 3, kGreen, "the wide picture's first pixel"},
                         Probe{33, 17, kGreen, "its last, at half size"},
                         Probe{33, 19, 0, "below its 32 x 16 cell"},
                         Probe{35, 3, 0, "the gap between cells"},
                         Probe{36, 2, kRed, "the square picture"},
                         Probe{59, 25, kRed, "its last pixel at full size"},
                         Probe{60, 25, 0, "right of it"},
                         Probe{1, 1, 0, "the border"},
                         Probe{500, 500, 0, "the rest of the texture"}}) {
    EXPECT_EQ(texture.Pixel(p.x, p.y), p.colour) << p.what;
  }

  // The frame goes on into the back buffer, which the build left as it was.
  EXPECT_EQ(DX8::GraphicsState.currentRenderTarget, nullptr);
  DX8::FlushBatch(false);
  Vyr::RgbaImage frame(64, 64);
  ASSERT_TRUE(DX8::CopyImageFromRenderTarget(frame, 64, 64));
  EXPECT_EQ(frame.Pixel(10, 10), 0xFF0000FFu);
  // Keeps the built texture for viewing, only when the variable names a folder.
  if (const char* tmp = std::getenv("VYR_TEST_TMP"))
    RenderTest::WritePng(std::string(tmp) + "/controller_glyphs.png", texture);
}

}  // namespace
