// The renderer on the OpenGL device (SDL's offscreen driver or Xvfb, Mesa's llvmpipe): draw, then
// read the back buffer and compare with what the original pipeline computes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/render/device_texture.h"
#include "engine/render/primitives.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/memory_file.h"
#include "platform/d3d9/gl_device.h"
#include "tests/engine/render/render_fixture.h"

namespace RenderTest {
namespace {

// Draws small scenes through the global DX8 layer on a 64 × 64 OpenGL back buffer, reads the
// pixels back and compares them with values worked out on the CPU. One fixture starts the renderer
// and opens a frame before the test body; a second, built on it, sends a quad through the effect
// techniques chosen by post-process flags. Drawing is batched, so pixels and device counters are
// looked at after a flush, which the fixture's read does first. Render mode, flags, saturation and
// textures live in shared global state, so a setting made for one draw lasts into the next unless
// it is put back.
const float kWeights[7] = {0.00598f, 0.060626f, 0.241843f, 0.383103f, 0.241843f, 0.060626f, 0.00598f};
// Red, green and blue shares of the luminance. They add up to 1, so white keeps its brightness
// when it is turned grey.
const float kLuma[3] = {0.2126f, 0.7152f, 0.0722f};

// Colour channels on a 0 to 1 scale, without alpha. Expected values are computed in it as floats
// and not rounded to 8 bits until they are compared.
struct Rgb {
  float r, g, b;
};
// Splits a 0xAARRGGBB value and drops its alpha: 0xFF4080C0 gives 64/255, 128/255 and 192/255,
// about 0.251, 0.502 and 0.753.
Rgb Of(uint32_t argb) { return {((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f}; }

class GlRendererTest : public RendererTest {
 protected:
  d3d9::Backend UseBackend() const override { return d3d9::Backend::OpenGL; }
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s;
    s.width = 64;
    s.height = 64;
    return s;
  }
  // The order matters: the base fixture is set up, the renderer starts with the backend and size
  // given above, and the frame opens last. A failed assertion here makes GoogleTest skip the test
  // body, though TearDown still runs.
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_TRUE(Start());
    ASSERT_NE(DX8::GraphicsState.device, nullptr);
    ASSERT_NE(DX8::GraphicsState.effect, nullptr) << "the GLSL techniques compile";
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
  }
  void TearDown() override {
    // The frame may never have begun when SetUp failed early, so it is ended only if it is open.
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    // Gives back the one reference the list holds for each texture while the base fixture still
    // has the renderer up.
    for (auto* t : textures_) t->Release();
    RendererTest::TearDown();
  }
  // Flushes first, since the last quads may still be waiting in the batch and would be absent from
  // the copy. The size is fixed to that of Settings, so a test that resizes the back buffer has to
  // read it by itself. The check is an EXPECT because an ASSERT cannot be used in a function that
  // returns a value.
  Vyr::RgbaImage Read() {
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(64, 64);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, 64, 64));
    return image;
  }
  // A managed texture filled by a function of the pixel position.
  template <class F>
  d3d9::IDirect3DTexture9* MakeTexture(uint32_t w, uint32_t h, F pixel) {
    d3d9::IDirect3DTexture9* t = DX8::Texture::Texture(w, h);
    Vyr::RgbaImage image(w, h);
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        uint32_t c = pixel(x, y);
        // Copies the 32-bit colour as it lies in memory, which on a little-endian machine is blue,
        // green, red, alpha. Widening y first keeps the offset from being computed in 32 bits.
        std::memcpy(image.pixels + (size_t(y) * w + x) * 4, &c, 4);
      }
    DX8::DrawImageOnTexture(t, image, 0, 0);
    // From here TearDown releases the texture. A test that releases one itself must first take it
    // off the list.
    textures_.push_back(t);
    return t;
  }
  // Compares colour and ignores alpha. The default tolerance lets a channel be two levels off but
  // not three, which leaves room for rounding in the blend and in the 8-bit target.
  static void ExpectRgb(uint32_t actual, Rgb expected, const std::string& what, float tolerance = 2.5f / 255) {
    Rgb a = Of(actual);
    EXPECT_NEAR(a.r, expected.r, tolerance) << what;
    EXPECT_NEAR(a.g, expected.g, tolerance) << what;
    EXPECT_NEAR(a.b, expected.b, tolerance) << what;
  }
  std::vector<d3d9::IDirect3DTexture9*> textures_;
};

TEST_F(GlRendererTest, QuadsCoverExactlyTheirPixels) {
  DX8::Clear(false, 1, 0xFF000000u);
  Vyr::DrawRect(2, 2, 5, 4, 0, 0xFFFFFFFFu);
  Vyr::RgbaImage image = Read();
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 8; ++x) {
      // DrawRect takes edges, not a size: (2, 2, 5, 4) lights columns 2 to 4 and rows 2 to 3, six
      // pixels. The loop also looks at a border around them, so a quad shifted or grown by one
      // pixel fails.
      bool inside = x >= 2 && x < 5 && y >= 2 && y < 4;
      EXPECT_EQ(image.Pixel(x, y), inside ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
    }
}

TEST_F(GlRendererTest, EveryBlendModeCombinesAsTheTableSays) {
  // The source is brighter than the background in red (0.8 against 0.2) and darker in blue (0.2
  // against 0.6), so the minimum and maximum modes cannot be mistaken for plain source or plain
  // background.
  const uint32_t background = 0xFF336699u, source = 0x80CC8033u;
  Rgb d = Of(background), s = Of(source);
  float a = 128 / 255.0f;
  // Takes a plain function pointer, so the lambdas given to it cannot capture anything.
  auto each = [](Rgb x, Rgb y, float (*f)(float, float)) { return Rgb{f(x.r, y.r), f(x.g, y.g), f(x.b, y.b)}; };
  // Static, because a lambda without captures can still name a static variable; a local alpha
  // would not compile there.
  static float alphaSrc;
  alphaSrc = a;
  // Indexed by the mode number itself; entry 0 is neither filled nor read. For red, mode 1 gives
  // 0.8 × 0.502 + 0.2 × 0.498, about 0.501, mode 2 gives 0.602, and mode 5 would go to 0.2 - 0.402
  // and is held at 0.
  Rgb expected[8];
  expected[1] = each(s, d, [](float x, float y) { return x * alphaSrc + y * (1 - alphaSrc); });
  expected[2] = each(s, d, [](float x, float y) { return std::min(1.0f, x * alphaSrc + y); });
  // Mode 3 is expected to leave the background as it was.
  expected[3] = d;
  expected[4] = each(s, d, [](float x, float y) { return x * y; });
  expected[5] = each(s, d, [](float x, float y) { return std::max(0.0f, y - x * alphaSrc); });
  expected[6] = each(s, d, [](float x, float y) { return std::max(x, y); });
  expected[7] = each(s, d, [](float x, float y) { return std::min(x, y); });
  for (int mode = 1; mode <= 7; ++mode) {
    // Every round goes back to mode 1 and repaints the background, so the result of one mode is
    // never the destination of the next.
    DX8::SetBlendMode(1);
    DX8::Clear(false, 1, background);
    DX8::SetBlendMode(mode);
    Vyr::DrawRect(0, 0, 8, 8, 0, source);
    ExpectRgb(Read().Pixel(4, 4), expected[mode], "blend mode " + std::to_string(mode));
  }
}

TEST_F(GlRendererTest, ColourOperationsTintFlashAndTint) {
  auto* t = MakeTexture(4, 4, [](uint32_t, uint32_t) { return 0xFF4080C0u; });
  Rgb T = Of(0xFF4080C0u), V = Of(0xFF808080u), C = Of(0xFF204060u);
  DX8::SetTexture(t);
  DX8::SetConstantColor(0xFF204060u);
  // Entry 0 is a filler so that the index equals the operation number. Operation 1 multiplies
  // texture and vertex colour, 2 adds the constant colour to that product, and 3 multiplies the
  // product by it. For red these are about 0.126, 0.251 and 0.016.
  Rgb expected[4] = {{},
                     {T.r * V.r, T.g * V.g, T.b * V.b},
                     {C.r + T.r * V.r, C.g + T.g * V.g, C.b + T.b * V.b},
                     {T.r * V.r * C.r, T.g * V.g * C.g, T.b * V.b * C.b}};
  for (int op = 1; op <= 3; ++op) {
    DX8::SetColorOperation(op);
    Vyr::DrawRect(0, 0, 8, 8, 0, 0xFF808080u);
    ExpectRgb(Read().Pixel(3, 3), expected[op], "colour operation " + std::to_string(op));
  }
  // Operation 1 is put back because the setting is global.
  DX8::SetColorOperation(1);
}

TEST_F(GlRendererTest, AlphaTestDropsFaintPixelsAndClipPlanesCut) {
  DX8::Clear(false, 1, 0xFF000000u);
  // With the threshold at 128 the first quad, alpha 0x40 or 64, is dropped and the background
  // stays, while the second, alpha 255, passes.
  DX8::SetAlphaTest(true, 128);
  Vyr::DrawRect(0, 0, 8, 8, 0, 0x40FFFFFFu);
  Vyr::DrawRect(8, 0, 16, 8, 0, 0xFFFFFFFFu);
  Vyr::RgbaImage image = Read();
  EXPECT_EQ(image.Pixel(4, 4), 0xFF000000u);
  EXPECT_EQ(image.Pixel(12, 4), 0xFFFFFFFFu);
  DX8::SetAlphaTest(false, 5);

  DX8::Clear(false, 1, 0xFF000000u);
  // The quad of 32 drawing units now covers all 64 pixels, so an edge seen at 10 or 20 comes from
  // the clip rectangle and not from the quad.
  DX8::Scale(2, 2);
  DX8::SetClipping(true);
  // While clipping is on the rectangle is taken in pixels, unaffected by the scale: 10 and 19 are
  // lit, 9 and 20 are not.
  DX8::SetClipRect(10, 10, 20, 20);
  Vyr::DrawRect(0, 0, 32, 32, 0, 0xFFFFFFFFu);
  image = Read();
  EXPECT_EQ(image.Pixel(10, 10), 0xFFFFFFFFu);
  EXPECT_EQ(image.Pixel(19, 19), 0xFFFFFFFFu);
  EXPECT_EQ(image.Pixel(9, 15), 0xFF000000u);
  EXPECT_EQ(image.Pixel(20, 15), 0xFF000000u);
  // This does not lift the rectangle. It still cuts, but its corners now go through the scale of
  // 2, so the left edge moves from pixel 10 to pixel 20.
  DX8::SetClipping(false);
  DX8::Clear(false, 1, 0xFF000000u);
  Vyr::DrawRect(0, 0, 32, 32, 0, 0xFFFFFFFFu);
  image = Read();
  EXPECT_EQ(image.Pixel(20, 20), 0xFFFFFFFFu) << "in drawing space the rectangle scales to 20..40";
  EXPECT_EQ(image.Pixel(19, 30), 0xFF000000u);
  // The empty rectangle is what takes the cut away.
  DX8::SetClipRect(0, 0, 0, 0);
}

// Under the alpha blend a draw whose every fragment has alpha 0 is not sent to the GL, and one whose
// every fragment has alpha 1 is sent without blending (the rasteriser may then drop what it hides);
// either way the pixels are those the blend gives. A texel below 255 anywhere in the texture, or a
// vertex below 255, keeps the blend on.
TEST_F(GlRendererTest, WhollyClearDrawsAreLeftOutAndWhollyOpaqueOnesReplaceWithoutBlendingSamePixels) {
  // The draw observer belongs to the GL device class and not to the D3D interface, hence the cast;
  // null would mean that another backend is running.
  auto* gl = dynamic_cast<d3d9::GlDevice*>(DX8::GraphicsState.device);
  ASSERT_NE(gl, nullptr);
  // Gets one entry for each draw that reaches the GL. The length of the list shows whether a draw
  // was left out, and the entry shows whether it went with blending.
  struct Seen : d3d9::GlDrawObserver {
    std::vector<bool> blended;
    void BeforeDraw() override {}
    void AfterDraw(const d3d9::GlDrawSummary& d) override { blended.push_back(d.blended); }
  } seen;
  auto* opaque = MakeTexture(8, 8, [](uint32_t x, uint32_t) { return x < 4 ? 0xFF3060C0u : 0xFFC06030u; });
  // One texel of 254 in a corner the quad does not even show.
  auto* nearly = MakeTexture(8, 8, [](uint32_t x, uint32_t y) { return x + y == 14 ? 0xFE3060C0u : 0xFF3060C0u; });
  const uint32_t background = 0xFF20A040u;
  struct Case {
    const char* what;
    d3d9::IDirect3DTexture9* texture;
    uint32_t color;
    bool alphaTest;
    int sent;      // draws that reach the GL
    bool blended;  // how the one sent goes
  };
  const Case cases[] = {
      {"clear vertices, untextured", nullptr, 0x00FFFFFFu, false, 0, false},
      {"clear vertices over an opaque texture", opaque, 0x00FFFFFFu, false, 0, false},
      {"clear vertices with the alpha test", opaque, 0x00FFFFFFu, true, 0, false},
      {"opaque vertices, untextured", nullptr, 0xFF8040C0u, false, 1, false},
      {"opaque vertices over an opaque texture", opaque, 0xFFFFFFFFu, false, 1, false},
      {"opaque with the alpha test, which all pass", opaque, 0xFFFFFFFFu, true, 1, false},
      {"opaque vertices over a texture with one faint texel", nearly, 0xFFFFFFFFu, false, 1, true},
      {"faint vertices over an opaque texture", opaque, 0xFEFFFFFFu, false, 1, true},
  };
  // Every case goes through the same steps: background, alpha test, texture, one observed quad.
  // The expected pixel comes from one blend formula, whatever shortcut the device takes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DX8::SetBlendMode(1);
    DX8::SetTexture(nullptr);
    DX8::Clear(false, 1, background);
    // With the threshold at 1, alpha 0 fails and alpha 255 passes, so the test itself changes no
    // expected pixel.
    DX8::SetAlphaTest(c.alphaTest, 1);
    DX8::SetTexture(c.texture);
    seen.blended.clear();
    gl->SetDrawObserver(&seen);
    Vyr::DrawRect(4, 4, 12, 12, 0, c.color, 0, 0, 1, 1);
    // Read flushes the batch and so brings about the draw. The observer must stay attached until
    // it returns.
    const Vyr::RgbaImage image = Read();
    // The observer is a local object, so it is detached before the assertions below, any of which
    // may leave the test early and end its life.
    gl->SetDrawObserver(nullptr);
    DX8::SetAlphaTest(false, 1);
    // Fatal, because the next check indexes the first entry.
    ASSERT_EQ(int(seen.blended.size()), c.sent);
    if (c.sent) {
      EXPECT_EQ(seen.blended[0], c.blended);
    }
    // Each side of the opaque texture, and the background around the quad.
    const float alpha = (c.color >> 24) / 255.0f;
    // The quad puts 8 texels on 8 pixels starting at 4, so pixel (5, 8) shows texel (1, 4). Both
    // textures hold the same colour there, and without a texture white leaves the vertex colour as
    // it is.
    const uint32_t texel = c.texture == opaque ? 0xFF3060C0u : c.texture ? 0xFF3060C0u : 0xFFFFFFFFu;
    const Rgb t = Of(texel), v = Of(c.color), d = Of(background);
    // Alpha 0 gives the background, alpha 1 the lit texel. At alpha 254 red comes to 47.9 instead
    // of 48, so the pixels could not tell a blended draw from a replacing one; the observer has
    // to.
    const Rgb lit{t.r * v.r * alpha + d.r * (1 - alpha), t.g * v.g * alpha + d.g * (1 - alpha),
                  t.b * v.b * alpha + d.b * (1 - alpha)};
    ExpectRgb(image.Pixel(5, 8), lit, "inside", 1.0f / 255);
    // No tolerance: outside the quad nothing was drawn, so the background must be exact.
    ExpectRgb(image.Pixel(2, 8), d, "outside", 0);
  }

  // The texture made faint afterwards: the blend comes back.
  Vyr::RgbaImage faint(8, 8);
  for (uint32_t i = 0; i < 64; ++i) {
    const uint32_t c = 0x803060C0u;
    std::memcpy(faint.pixels + i * 4, &c, 4);
  }
  // Writes over a texture that was already drawn as opaque. If the device kept its earlier finding
  // about the alpha, the draw below would go out unblended.
  ASSERT_TRUE(DX8::DrawImageOnTexture(opaque, faint, 0, 0));
  DX8::SetTexture(nullptr);
  DX8::Clear(false, 1, background);
  DX8::SetTexture(opaque);
  seen.blended.clear();
  gl->SetDrawObserver(&seen);
  Vyr::DrawRect(4, 4, 12, 12, 0, 0xFFFFFFFFu, 0, 0, 1, 1);
  const Vyr::RgbaImage image = Read();
  gl->SetDrawObserver(nullptr);
  ASSERT_EQ(seen.blended.size(), 1u);
  EXPECT_TRUE(seen.blended[0]);
  const Rgb t = Of(0xFF3060C0u), d = Of(background);
  const float a = 128 / 255.0f;
  // Red is 48 × 0.502 + 32 × 0.498, about 40 levels, well away from the 48 that a replacing draw
  // would leave.
  ExpectRgb(image.Pixel(5, 8), {t.r * a + d.r * (1 - a), t.g * a + d.g * (1 - a), t.b * a + d.b * (1 - a)},
            "over the background", 1.5f / 255);
}

// Adds a helper that draws one quad with chosen post-process flags and a picture with a single lit
// texel, whose spread shows the weight of every tap.
class GlTechniqueTest : public GlRendererTest {
 protected:
  // Draws the 32 × 8 texture one texel per pixel through render mode 2 with the given flags.
  Vyr::RgbaImage DrawThrough(d3d9::IDirect3DTexture9* texture, uint32_t flags, uint32_t color = 0xFFFFFFFFu) {
    DX8::Clear(false, 1, 0xFF000000u);
    // The mode is not put back afterwards, so a test that then draws in plain 2D has to select it
    // again.
    DX8::SetRenderMode(DX8::RENDER_2D_SHADER);
    DX8::GraphicsState.postProcessFlags = flags;
    DX8::SetTexture(texture);
    Vyr::DrawRect(0, 0, 32, 8, 0, color);
    // The batch goes out while the flags and the texture are still set; they are reset before Read
    // does its own flush.
    DX8::FlushBatch(false);
    DX8::GraphicsState.postProcessFlags = 0;
    DX8::SetTexture(nullptr);
    return Read();
  }
  // The lit texel at (16, 4) has three rows below it and four above, just enough for a kernel
  // reaching three texels to stay inside the texture.
  d3d9::IDirect3DTexture9* Point(uint32_t color) {
    return MakeTexture(32, 8, [color](uint32_t x, uint32_t y) { return x == 16 && y == 4 ? color : 0xFF000000u; });
  }
};

TEST_F(GlTechniqueTest, SeparateBlursFollowTheSevenTapKernel) {
  // At strength 1 the taps lie one texel apart, so the pixel at distance d from the point shows
  // one weight alone.
  DX8::GraphicsState.blurStrength = 1.0f;
  auto* point = Point(0xFFFFFFFFu);
  Vyr::RgbaImage h = DrawThrough(point, DX8::PP_BLUR_X);
  Vyr::RgbaImage v = DrawThrough(point, DX8::PP_BLUR_Y);
  for (int d = -4; d <= 4; ++d) {
    // The middle of the kernel is index 3: distance 0 gives 0.383, distance 1 gives 0.242, and
    // distance 4 is past the last tap and gives 0.
    float w = std::abs(d) <= 3 ? kWeights[d + 3] : 0.0f;
    ExpectRgb(h.Pixel(16 + d, 4), {w, w, w}, "BlurX at " + std::to_string(d));
    // Distance is held to 3 for the column because row 4 + 4 = 8 lies below the quad. The rounds
    // for -4 and 4 repeat rows 1 and 7.
    ExpectRgb(v.Pixel(16, 4 + std::clamp(d, -3, 3)), {kWeights[std::clamp(d, -3, 3) + 3], kWeights[std::clamp(d, -3, 3) + 3],
                                                       kWeights[std::clamp(d, -3, 3) + 3]},
              "BlurY at " + std::to_string(d));
  }
  ExpectRgb(h.Pixel(16, 5), {0, 0, 0}, "BlurX stays in its row");
  // Half strength halves the tap distance: the neighbour sits between two taps.
  DX8::GraphicsState.blurStrength = 2.0f;
  Vyr::RgbaImage wide = DrawThrough(point, DX8::PP_BLUR_X);
  // Index 2 is the first tap beside the centre, and the kernel is symmetric, so either side gives
  // 0.242. With a step of two texels that tap finds the point from pixel 18, while from pixel 17
  // the taps fall on odd distances and miss it.
  ExpectRgb(wide.Pixel(18, 4), {kWeights[2], kWeights[2], kWeights[2]}, "strength 2 spreads the taps two texels apart");
  ExpectRgb(wide.Pixel(17, 4), {0, 0, 0}, "strength 2 skips the odd texels");
}

TEST_F(GlTechniqueTest, BlurAveragesBothDirectionsAndLuminanceMixesTowardsGrey) {
  DX8::GraphicsState.blurStrength = 1.0f;
  auto* red = Point(0xFFFF0000u);
  // The two directions are averaged, not multiplied. At the centre both see the point, so the full
  // 0.383 remains; one pixel to the right only the horizontal taps do, leaving 0.242 / 2 = 0.121,
  // and two below only the vertical ones, 0.061 / 2.
  Vyr::RgbaImage blur = DrawThrough(red, DX8::PP_BLUR);
  ExpectRgb(blur.Pixel(16, 4), {kWeights[3], 0, 0}, "Blur centre");
  ExpectRgb(blur.Pixel(17, 4), {kWeights[2] / 2, 0, 0}, "Blur right");
  ExpectRgb(blur.Pixel(16, 6), {kWeights[1] / 2, 0, 0}, "Blur below");

  DX8::GraphicsState.saturation = 1.0f;
  Vyr::RgbaImage grey = DrawThrough(red, DX8::PP_BLUR | DX8::PP_SATURATION);
  // Pure red has luminance 0.2126, so the blurred centre becomes a grey of 0.2126 × 0.383, about
  // 0.081, in all three channels.
  float l = kLuma[0] * kWeights[3];
  ExpectRgb(grey.Pixel(16, 4), {l, l, l}, "BlurLuminance centre");
  Vyr::RgbaImage column = DrawThrough(red, DX8::PP_BLUR_Y | DX8::PP_SATURATION);
  l = kLuma[0] * kWeights[4];
  ExpectRgb(column.Pixel(16, 5), {l, l, l}, "BlurYLuminance");
  // The saturation flag stays set here; an amount of 0 alone has to leave the blurred red
  // untouched.
  DX8::GraphicsState.saturation = 0.0f;
  column = DrawThrough(red, DX8::PP_BLUR_Y | DX8::PP_SATURATION);
  ExpectRgb(column.Pixel(16, 5), {kWeights[4], 0, 0}, "saturation 0 keeps the colour");
}

TEST_F(GlTechniqueTest, SaturationMixesTowardsLuminance) {
  const uint32_t color = 0xFFCC6633u;
  auto* flat = MakeTexture(32, 8, [color](uint32_t, uint32_t) { return color; });
  Rgb c = Of(color);
  // For this colour, (0.8, 0.4, 0.2), the luminance is 0.170 + 0.286 + 0.014, about 0.471.
  float l = kLuma[0] * c.r + kLuma[1] * c.g + kLuma[2] * c.b;
  for (float amount : {0.0f, 0.5f, 1.0f}) {
    DX8::GraphicsState.saturation = amount;
    Vyr::RgbaImage image = DrawThrough(flat, DX8::PP_SATURATION);
    // An amount of 0 keeps the colour and 1 gives plain grey. At 0.5 red lies halfway between 0.8
    // and 0.471, about 0.635.
    Rgb expected{c.r + (l - c.r) * amount, c.g + (l - c.g) * amount, c.b + (l - c.b) * amount};
    ExpectRgb(image.Pixel(5, 5), expected, "saturation " + std::to_string(amount));
  }
  // The vertex colour applies before and after the mix.
  DX8::GraphicsState.saturation = 1.0f;
  Vyr::RgbaImage half = DrawThrough(flat, DX8::PP_SATURATION, 0xFF808080u);
  float h = 128 / 255.0f;
  // A vertex grey of 0.502 enters squared: 0.471 × 0.252, about 0.119, where a single tint would
  // give 0.236.
  ExpectRgb(half.Pixel(5, 5), {l * h * h, l * h * h, l * h * h}, "tinted twice");
  DX8::GraphicsState.saturation = 0.0f;
}

TEST_F(GlTechniqueTest, RemainingTechniquesDrawTheirTexture) {
  const uint32_t color = 0xFF4488CCu;
  auto* flat = MakeTexture(32, 8, [color](uint32_t, uint32_t) { return color; });
  Rgb c = Of(color), v = Of(0xFF808080u);
  Rgb tinted{c.r * v.r, c.g * v.g, c.b * v.b};
  // The quad is drawn with a half-grey vertex colour, which tells the techniques apart: the plain
  // and depth-bias ones multiply by it, the supersampling ones are expected to show the texture's
  // own colour, and without a texture the vertex colour is all that remains.
  struct Case {
    uint32_t flags;
    bool texture;
    Rgb expected;
    const char* name;
  } cases[] = {{0, true, tinted, "Simple"},
               {0, false, v, "SimpleNoTex"},
               {DX8::PP_DEPTH_BIAS, true, tinted, "ZBias"},
               {DX8::PP_SUPER_SAMPLING, true, c, "SuperSampling"},
               {DX8::PP_DEPTH_BIAS | DX8::PP_SUPER_SAMPLING, true, c, "ZBiasWithSuperSampling"}};
  for (const Case& k : cases) {
    Vyr::RgbaImage image = DrawThrough(k.texture ? flat : nullptr, k.flags, 0xFF808080u);
    ExpectRgb(image.Pixel(10, 3), k.expected, k.name);
    // Pixel 40 lies beyond the 32-pixel quad and must still hold the clear colour, exactly.
    EXPECT_EQ(image.Pixel(40, 3), 0xFF000000u) << k.name;
  }
}

// Removing the clip rectangle switches the planes off but leaves them stored on the device; the
// effect programs write clip distances for them, and the GL must not cut a draw by planes that are
// off.
TEST_F(GlTechniqueTest, ClipPlanesSwitchedOffDoNotCutTheTechniques) {
  const uint32_t color = 0xFF4488CCu;
  auto* flat = MakeTexture(32, 8, [color](uint32_t, uint32_t) { return color; });
  DX8::Clear(false, 1, 0xFF000000u);
  DX8::SetClipping(true);
  DX8::SetClipRect(20, 0, 24, 8);
  Vyr::DrawRect(0, 0, 32, 8, 0, 0xFFFFFFFFu);
  Vyr::RgbaImage clipped = Read();
  // Proves that the planes really cut before they are switched off; otherwise the loop below would
  // pass without testing anything.
  ASSERT_EQ(clipped.Pixel(10, 3), 0xFF000000u) << "the planes cut while on";
  ASSERT_EQ(clipped.Pixel(21, 3), 0xFFFFFFFFu);
  DX8::SetClipRect(0, 0, 0, 0);
  DX8::SetClipping(false);
  const struct {
    uint32_t flags;
    const char* name;
  } cases[] = {{0, "Simple"},
               {DX8::PP_DEPTH_BIAS, "ZBias"},
               {DX8::PP_SUPER_SAMPLING, "SuperSampling"},
               {DX8::PP_DEPTH_BIAS | DX8::PP_SUPER_SAMPLING | DX8::PP_ANISOTROPY, "ZBiasWithSuperSampling"}};
  for (const auto& k : cases) {
    // Drawn with the default white vertex colour, so tinting and non-tinting techniques have the
    // same expected colour.
    Vyr::RgbaImage image = DrawThrough(flat, k.flags);
    // Points to the left of the old rectangle 20 to 24, inside it and to the right of it, so a
    // leftover plane on either side would show.
    for (int x : {2, 10, 21, 29})
      ExpectRgb(image.Pixel(x, 3), Of(color), std::string(k.name) + " at x " + std::to_string(x));
  }
}

TEST_F(GlTechniqueTest, Shader3DTechniquesDrawTriangles) {
  const uint32_t color = 0xFF20A060u;
  auto* flat = MakeTexture(8, 8, [color](uint32_t, uint32_t) { return color; });
  DX8::Clear(false, 1, 0xFF000000u);
  DX8::SetRenderMode(DX8::RENDER_3D_SHADER);
  DX8::SetProjection3D(0.785f, 1, 1, 100, true, 2, 2);
  // One oversized triangle: its long edge runs through (1, -1), so it covers the whole square from
  // -1 to 1 at depth 5, and the middle pixel is well inside.
  DX8::Triangle cover{{{-1, 1, 5, 0xFF808080u, 0, 0}, {3, 1, 5, 0xFF808080u, 1, 0}, {-1, -3, 5, 0xFF808080u, 0, 1}}};
  DX8::SetTexture(flat);
  DX8::AddTriangle(cover);
  Rgb c = Of(color), v = Of(0xFF808080u);
  ExpectRgb(Read().Pixel(32, 32), {c.r * v.r, c.g * v.g, c.b * v.b}, "Shader3D");
  DX8::SetTexture(nullptr);
  // Added a second time because the read above flushed the first triangle. Now, with no texture,
  // the vertex colour must come through alone.
  DX8::AddTriangle(cover);
  ExpectRgb(Read().Pixel(32, 32), v, "Shader3DNoTex");
  DX8::SetRenderMode(DX8::RENDER_2D);
}

// A technique is built at its first draw, yet one that cannot build still refuses its effect when it is made.
TEST_F(GlRendererTest, AnEffectWithATechniqueThatCannotBuildIsRefusedAtOnce) {
  // The first technique is sound and the second names a pixel function that the source does not
  // define, so the creation call must look past the first one to notice.
  const char* bad =
      "@parameter float Gain = 1\n@technique Good pixel=GoodPixel\n@technique Bad pixel=MissingPixel\n"
      "#ifdef PIXEL_STAGE\nvec4 GoodPixel() { return v_color * Gain; }\n#endif\n";
  d3d9::ID3DXEffect* effect = nullptr;
  d3d9::ID3DXBuffer* errors = nullptr;
  EXPECT_EQ(d3d9::D3DXCreateEffect(DX8::GraphicsState.device, bad, d3d9::UINT(std::strlen(bad)), nullptr, nullptr, 0, nullptr,
                                   &effect, &errors),
            d3d9::D3DXERR_INVALIDDATA);
  EXPECT_EQ(effect, nullptr);
  // On failure the result is read from the error buffer, so it must exist before the text is taken
  // from it.
  ASSERT_NE(errors, nullptr);
  const std::string log = static_cast<const char*>(errors->GetBufferPointer());
  EXPECT_NE(log.find("technique Bad"), std::string::npos) << log;
  errors->Release();
}

TEST_F(GlRendererTest, PostProcessingShowsTheFrameGreyAtTwoThirdsResolution) {
  DX8::EndRendering();
  auto& S = DX8::GraphicsState;
  // Set between two frames: the frame opened by SetUp is closed first, and the new one begins with
  // the counter already in place.
  S.postProcessCounter = 1;
  ASSERT_TRUE(DX8::BeginRendering());
  DX8::SetRenderMode(DX8::RENDER_2D);
  DX8::Clear(false, 1, 0xFF000000u);
  Vyr::DrawRect(0, 0, 64, 64, 0, 0xFFFF0000u);
  S.postProcessFlags = DX8::PP_SATURATION;
  S.saturation = 1.0f;
  // What was drawn before this call is processed with the flags set above; what comes after goes
  // to the screen as it is. Red therefore turns into a grey of 0.2126, about 54 levels, while the
  // later green keeps its exact value.
  DX8::EndPostProcess();
  Vyr::DrawRect(0, 0, 8, 8, 0, 0xFF00FF00u);
  Vyr::RgbaImage image = Read();
  ExpectRgb(image.Pixel(32, 32), {kLuma[0], kLuma[0], kLuma[0]}, "processed background", 3.0f / 255);
  EXPECT_EQ(image.Pixel(4, 4), 0xFF00FF00u) << "drawn after the post-process, sharp";
  // Two thirds of 64 is 42.67, cut down to 42.
  EXPECT_EQ(S.postProcessA->width, 42u);
  S.saturation = 0.0f;
}

TEST_F(GlRendererTest, TexturesFilledOnTheLoaderThreadUploadOnTheMainThread) {
  d3d9::IDirect3DTexture9* t = nullptr;
  std::thread loader([&] {
    t = DX8::Texture::Texture(8, 8);
    Vyr::RgbaImage image(8, 8);
    image.Fill(0xFF0000FFu);
    DX8::DrawImageOnTexture(t, image, 0, 0);
  });
  // The main thread touches the texture and its pointer only after the join, so the two threads
  // never use them at the same time.
  loader.join();
  textures_.push_back(t);
  DX8::SetTexture(t);
  Vyr::DrawRect(0, 0, 8, 8, 0, 0xFFFFFFFFu);
  EXPECT_EQ(Read().Pixel(4, 4), 0xFF0000FFu);
  // A later change reaches the device too; the pixels stay readable for hit tests.
  Vyr::RgbaImage image(8, 8);
  image.Fill(0xFFFFFF00u);
  DX8::DrawImageOnTexture(t, image, 0, 0);
  Vyr::DrawRect(0, 0, 8, 8, 0, 0xFFFFFFFFu);
  EXPECT_EQ(Read().Pixel(4, 4), 0xFFFFFF00u);
  Vyr::RgbaImage back(1, 1);
  EXPECT_TRUE(DX8::CopyImageFromTexture(back, t, 2, 2, 1, 1));
  EXPECT_EQ(back.Pixel(0, 0), 0xFFFFFF00u);
  DX8::SetTexture(nullptr);
  // Released on another thread: the GL texture is freed at the next draw on this one.
  textures_.pop_back();
  // The thread gives up the test's own reference. The texture was taken off the list just before,
  // or TearDown would release it a second time.
  std::thread([t] { t->Release(); }).join();
  Vyr::DrawRect(0, 0, 1, 1, 0, 0xFFFFFFFFu);
  Read();
}

// Changes to parts of a texture reach the screen, and only the changed parts travel to the GL.
TEST_F(GlRendererTest, PartialUploadsShowWhatTheTextureHolds) {
  auto* gl = dynamic_cast<d3d9::GlDevice*>(DX8::GraphicsState.device);
  ASSERT_NE(gl, nullptr);
  // A rectangle in texels that is written into the 64 × 64 texture after its first upload.
  struct Write {
    int32_t x, y;
    uint32_t w, h;
  };
  struct Case {
    const char* what;
    d3d9::D3DFORMAT format;
    std::vector<Write> writes;
    uint64_t uploadedPixels;
  };
  // Expected counts follow how rectangles are joined. The overlapping pair costs 100 + 100 texels,
  // although the union is 175, while a write lying wholly inside an earlier one adds nothing: 400,
  // not 416.
  const Case cases[] = {
      {"one glyph cell", d3d9::D3DFMT_A8R8G8B8, {{16, 16, 8, 8}}, 64},
      {"two cells apart", d3d9::D3DFMT_A8R8G8B8, {{0, 0, 4, 4}, {40, 50, 6, 6}}, 16 + 36},
      {"cells side by side go as one", d3d9::D3DFMT_A8R8G8B8, {{8, 8, 8, 8}, {16, 8, 8, 8}}, 128},
      {"overlapping writes", d3d9::D3DFMT_A8R8G8B8, {{10, 10, 10, 10}, {15, 15, 10, 10}}, 200},
      {"a write over an earlier one", d3d9::D3DFMT_A8R8G8B8, {{30, 2, 20, 20}, {35, 5, 4, 4}}, 400},
      {"the bottom-right corner", d3d9::D3DFMT_A8R8G8B8, {{56, 56, 8, 8}}, 64},
      {"a frame at the top-left", d3d9::D3DFMT_A8R8G8B8, {{0, 0, 48, 27}}, 48 * 27},
      {"no alpha channel", d3d9::D3DFMT_X8R8G8B8, {{20, 4, 12, 6}}, 72},
      {"four bits per channel", d3d9::D3DFMT_A4R4G4B4, {{3, 5, 7, 9}, {50, 1, 2, 2}}, 63 + 4},
  };
  // Red follows x and green follows y in steps of 4, so a misplaced block shows. The seed shifts
  // red and fills blue, which sets the writes apart from the starting picture and from one
  // another.
  auto pattern = [](uint32_t x, uint32_t y, uint32_t seed) {
    return 0xFF000000u | (((x * 4 + seed) & 0xFF) << 16) | (((y * 4) & 0xFF) << 8) | (seed & 0xFF);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d3d9::IDirect3DTexture9* t = nullptr;
    ASSERT_EQ(d3d9::D3DXCreateTexture(DX8::GraphicsState.device, 64, 64, 1, 0, c.format, d3d9::D3DPOOL_MANAGED, &t),
              d3d9::D3D_OK);
    textures_.push_back(t);
    Vyr::RgbaImage start(64, 64);
    for (uint32_t y = 0; y < 64; ++y)
      for (uint32_t x = 0; x < 64; ++x) {
        uint32_t v = pattern(x, y, 0);
        std::memcpy(start.pixels + (y * 64 + x) * 4, &v, 4);
      }
    ASSERT_TRUE(DX8::DrawImageOnTexture(t, start, 0, 0));
    DX8::SetTexture(t);
    Vyr::DrawRect(0, 0, 64, 64, 0, 0xFFFFFFFFu);
    // The first draw uploads the whole texture. The byte count is taken after this flush, so the
    // difference later holds the partial writes alone.
    Read();
    uint64_t before = gl->TextureBytesUploaded();
    uint32_t seed = 0x40;
    for (const Write& w : c.writes) {
      Vyr::RgbaImage part(w.w, w.h);
      for (uint32_t y = 0; y < w.h; ++y)
        for (uint32_t x = 0; x < w.w; ++x) {
          // Uses the position within the whole texture, not within the written block, so a block
          // that lands in the wrong place is noticed.
          uint32_t v = pattern(uint32_t(w.x) + x, uint32_t(w.y) + y, seed);
          std::memcpy(part.pixels + (y * w.w + x) * 4, &v, 4);
        }
      ASSERT_TRUE(DX8::DrawImageOnTexture(t, part, w.x, w.y));
      seed += 0x30;
    }
    DX8::Clear(false, 1, 0xFF000000u);
    Vyr::DrawRect(0, 0, 64, 64, 0, 0xFFFFFFFFu);
    Vyr::RgbaImage shown = Read();
    // Four bytes are counted per texel in all the formats, the one with four bits per channel
    // included: its 67 texels come to 268 bytes.
    EXPECT_EQ(gl->TextureBytesUploaded() - before, c.uploadedPixels * 4);
    Vyr::RgbaImage held(64, 64);
    // The comparison is with what the texture gives back, not with the pattern written, so the
    // rounding of the smaller format does not count as a difference.
    ASSERT_TRUE(DX8::CopyImageFromTexture(held, t, 0, 0, 64, 64));
    int wrong = 0;
    for (uint32_t y = 0; y < 64; ++y)
      for (uint32_t x = 0; x < 64; ++x) {
        // Drawn over black with the texel's alpha.
        uint32_t texel = held.Pixel(x, y), pixel = shown.Pixel(x, y), alpha = texel >> 24;
        for (int shift = 0; shift < 24; shift += 8) {
          // Adding 127 before dividing rounds to the nearest level; with alpha 255 the texel value
          // comes out unchanged.
          int want = int((((texel >> shift) & 0xFF) * alpha + 127) / 255), got = int((pixel >> shift) & 0xFF);
          // One level of difference is allowed. The counter goes up for every wrong channel, but
          // only the first four are printed, which keeps a wholly wrong picture from flooding the
          // log.
          if (std::abs(want - got) > 1 && wrong++ < 4)
            ADD_FAILURE() << "pixel " << x << "," << y << " shows " << std::hex << pixel << ", texture holds " << texel;
        }
      }
    EXPECT_EQ(wrong, 0);
    DX8::SetTexture(nullptr);
  }
}

// The tests' GL is Mesa's software rasteriser: the device finds it so at creation and offers no
// anisotropic filtering, and a sampler asking for some draws as with none.
TEST_F(GlRendererTest, OnTheSoftwareRasteriserTheCapsOfferNoAnisotropicFiltering) {
  auto* gl = dynamic_cast<d3d9::GlDevice*>(DX8::GraphicsState.device);
  ASSERT_NE(gl, nullptr);
  const char* renderer = reinterpret_cast<const char*>(gl->Gl().glGetString(GL_RENDERER));
  // The caps below are expected for a software rasteriser, so this must hold first; on other
  // hardware the expectation would mean nothing.
  ASSERT_TRUE(d3d9::IsSoftwareRenderer(renderer)) << (renderer ? renderer : "no renderer string");
  d3d9::D3DCAPS9 caps;
  ASSERT_EQ(gl->GetDeviceCaps(&caps), d3d9::D3D_OK);
  EXPECT_EQ(caps.MaxAnisotropy, 1u);
  EXPECT_EQ(DX8::MaxAnisotropy(), 1u);
}

// An uncompressed 32-bit TGA, top row first, with a different opaque colour at every pixel.
std::vector<uint8_t> PatternTga(uint32_t side) {
  std::vector<uint8_t> tga(18, 0);
  tga[2] = 2;
  // Only the low bytes of width and height are written, so the side must stay below 256.
  tga[12] = uint8_t(side), tga[14] = uint8_t(side);
  tga[16] = 32, tga[17] = 0x28;
  // Bytes go blue, green, red, alpha: pixel 0 is 3, 7, 11 and pixel 1 is 32, 60, 108. The values
  // wrap at 256, but as the factors are odd a channel does not repeat within 256 pixels, which
  // covers sides up to 16.
  for (uint32_t i = 0; i < side * side; ++i)
    for (uint8_t b : {uint8_t(i * 29 + 3), uint8_t(i * 53 + 7), uint8_t(i * 97 + 11), uint8_t(255)}) tga.push_back(b);
  return tga;
}

// A texture that no draw uses nor anyone writes for a while is packed, its GL copy freed, and shows
// the same when drawn again; one drawn all along, and one its owner keeps writing, are left alone.
TEST_F(GlRendererTest, AnIdleTextureIsPackedAndShowsTheSameWhenDrawnAgain) {
  auto* gl = dynamic_cast<d3d9::GlDevice*>(DX8::GraphicsState.device);
  ASSERT_NE(gl, nullptr);
  const std::vector<uint8_t> tga = PatternTga(8);
  auto fromFile = [&] {
    Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(tga.data(), int(tga.size()), nullptr));
    d3d9::IDirect3DTexture9* t = DX8::CreateTextureFromFile(file.Get(), 0, false, nullptr, nullptr);
    // A failed load is kept off the list, since TearDown calls Release on every entry.
    if (t) textures_.push_back(t);
    return t;
  };
  d3d9::IDirect3DTexture9* idle = fromFile();
  d3d9::IDirect3DTexture9* shown = fromFile();
  auto pattern = [](uint32_t x, uint32_t y) { return 0xFF000000u | (x * 30 << 16) | (y * 30 << 8) | 0x40u; };
  d3d9::IDirect3DTexture9* filled = MakeTexture(8, 8, pattern);
  d3d9::IDirect3DTexture9* written = MakeTexture(8, 8, pattern);
  ASSERT_TRUE(idle && shown && filled && written);
  // Unbinds the texture after the quad, so that none stays set through the idle frames that
  // follow.
  auto draw = [](d3d9::IDirect3DTexture9* t, float x) {
    DX8::SetTexture(t);
    Vyr::DrawRect(x, 0, x + 8, 8, 0, 0xFFFFFFFFu);
    DX8::SetTexture(nullptr);
  };
  DX8::Clear(false, 1, 0xFF000000u);
  draw(idle, 0);
  draw(filled, 16);
  const Vyr::RgbaImage before = Read();
  // Guards the comparison at the end: two blank pictures would be equal as well.
  ASSERT_NE(before.Pixel(1, 0), before.Pixel(2, 0)) << "the pattern shows";
  EXPECT_TRUE(idle->Level(0)->MemoryDropped()) << "held by the GL alone once uploaded";
  Vyr::RgbaImage same(8, 8);
  // Runs two frames past the idle limit. The quads drawn before count as the last use of the two
  // idle textures.
  for (uint64_t i = 0; i < d3d9::GlDevice::kPackAfterIdleFrames + 2; ++i) {
    DX8::EndRendering();
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    draw(shown, 32);
    // A different colour in every frame, so each write changes the contents. This texture is never
    // drawn; the writes alone must keep it from being packed.
    same.Fill(0xFF102030u + uint32_t(i));
    DX8::DrawImageOnTexture(written, same, 0, 0);
  }
  EXPECT_TRUE(idle->Level(0)->IsPacked());
  EXPECT_EQ(idle->backendName, 0u) << "the GL's copy is freed";
  EXPECT_TRUE(filled->Level(0)->IsPacked());
  EXPECT_EQ(filled->backendName, 0u);
  EXPECT_FALSE(shown->Level(0)->IsPacked()) << "drawn in every frame";
  EXPECT_FALSE(written->Level(0)->IsPacked()) << "written in every frame";

  DX8::Clear(false, 1, 0xFF000000u);
  draw(idle, 0);
  draw(filled, 16);
  const Vyr::RgbaImage after = Read();
  // Covers both quads, at 0 to 8 and 16 to 24, and the black gap between them.
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 24; ++x) EXPECT_EQ(after.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
  EXPECT_FALSE(idle->Level(0)->IsPacked());
  EXPECT_TRUE(idle->Level(0)->MemoryDropped()) << "uploaded again, it gives up its system copy again";
  EXPECT_FALSE(filled->Level(0)->MemoryDropped()) << "its owner's texture keeps its copy, as before it was packed";
}

TEST_F(GlRendererTest, ReInitResizesTheBackBuffer) {
  // Created before the second initialisation, to show that a render target made earlier is still
  // valid after it.
  DX8::RenderTarget target(16, 16, false, true, 1);
  Vyr::GraphicsSettings s = Settings();
  s.width = 96, s.height = 48;
  ASSERT_TRUE(root->VyrInit(s));
  EXPECT_TRUE(target.valid);
  EXPECT_EQ(DX8::GraphicsState.presentParameters.BackBufferWidth, 96u);
  DX8::SetRenderMode(DX8::RENDER_2D);
  DX8::Clear(false, 1, 0xFF000000u);
  // Lies entirely beyond the old width of 64, so it can be seen only if the back buffer has really
  // grown.
  Vyr::DrawRect(90, 40, 96, 48, 0, 0xFFFFFFFFu);
  DX8::FlushBatch(false);
  // Read by hand, since the fixture's read is fixed at 64 × 64.
  Vyr::RgbaImage image(96, 48);
  ASSERT_TRUE(DX8::CopyImageFromRenderTarget(image, 96, 48));
  EXPECT_EQ(image.Pixel(95, 47), 0xFFFFFFFFu);
  EXPECT_EQ(image.Pixel(89, 47), 0xFF000000u);
}

}  // namespace
}  // namespace RenderTest
