// Primitives, RGBA images and device textures, on the recording device.
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/render/device_texture.h"
#include "engine/render/primitives.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/vector_file.h"
#include "tests/engine/render/render_fixture.h"

namespace RenderTest {
namespace {

// Checks the geometry of shapes and the pixels that travel between images, files and textures.
// Shape tests begin a 2D frame, draw, and read back the recorded vertices through Drawn; a quad is
// four vertices, so sizes are multiples of four. Texture tests need only a started device, and
// write pixels one way and read them back another. The PNG tests encode their input in memory, so
// no file on disk is involved.
class PrimitiveTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_TRUE(Start());
    BeginFrame2D();
  }
  // Flushes the queue, then joins the vertices of every draw logged since the last ClearLog. It
  // does not clear the log itself, so a test that draws several shapes clears it between them or
  // counts the earlier ones again.
  std::vector<d3d9::RecordedVertex> Drawn() {
    DX8::FlushBatch(false);
    std::vector<d3d9::RecordedVertex> all;
    for (const auto* d : device->Draws()) all.insert(all.end(), d->vertices.begin(), d->vertices.end());
    return all;
  }
};

TEST_F(PrimitiveTest, OutlineSurroundsTheRectangle) {
  Vyr::DrawRectOutline(10, 10, 20, 20, 0, 2, 0xFFFFFFFFu);
  auto v = Drawn();
  // Four quads, one for each side. With thickness 2 they lie outside the rectangle, so its bounds
  // grow from 10..20 to 8..22.
  ASSERT_EQ(v.size(), 16u);
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const auto& p : v) minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
  EXPECT_EQ(minX, 8);
  EXPECT_EQ(minY, 8);
  EXPECT_EQ(maxX, 22);
  EXPECT_EQ(maxY, 22);
  for (size_t q = 0; q < 4; ++q) {
    // No quad reaches into the inside (10, 10)-(20, 20).
    float qx1 = v[q * 4].x, qy1 = v[q * 4].y, qx2 = v[q * 4 + 2].x, qy2 = v[q * 4 + 2].y;
    // A quad misses the inside if it lies wholly to one side of it; sharing the edge at 10 or 20
    // is allowed. Vertices 0 and 2 serve as the smallest and largest corners.
    EXPECT_TRUE(qx2 <= 10 || qx1 >= 20 || qy2 <= 10 || qy1 >= 20) << q;
  }
}

TEST_F(PrimitiveTest, LinesRingsAndSectorsHaveTheirQuadCounts) {
  Vyr::DrawLine(5, 5, 5, 5, 2, 2, 0, 0xFFFFFFFFu);
  auto line = Drawn();
  ASSERT_EQ(line.size(), 4u);
  // Dividing by the zero length would give NaN, which fails this comparison.
  EXPECT_FLOAT_EQ(line[0].x, 5.0f) << "a zero-length line is degenerate but still one quad";
  EXPECT_FLOAT_EQ(line[2].y, 5.0f);
  device->ClearLog();

  // Leaves the batch 19 quads short of its flush at 999, so the 32 quads of the ring cross it once
  // and 980 + 32 - 999 = 13 stay queued.
  for (int i = 0; i < 980; ++i) DX8::AddQuad(QuadAt(0, 0, 1, 1));
  device->ClearLog();
  Vyr::DrawRing(100, 100, 0, 10, 20, 0xFFFFFFFFu, 0x00FFFFFFu, 1);
  EXPECT_EQ(device->Draws().size(), 1u) << "one flush on the way";
  EXPECT_EQ(DX8::GraphicsState.queuedCount, 980u + 32u - 999u);
  auto ring = Drawn();
  EXPECT_FLOAT_EQ(ring.back().u, 6.2831853f);
  device->ClearLog();

  // This angle is 2 pi / 32, one step of the full ring, and gives one quad. Twice the angle gives
  // two quads, and the half circle below gives 16.
  Vyr::DrawRingSegment(0, 0, 0, 1, 2, 0, 0.19634955f, 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
  EXPECT_EQ(Drawn().size(), 4u);
  device->ClearLog();
  Vyr::DrawRingSegment(0, 0, 0, 1, 2, 0, 0.3926991f, 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
  EXPECT_EQ(Drawn().size(), 8u);
  device->ClearLog();
  Vyr::DrawCircleSector(0, 0, 0, 10, 0, 3.1415927f, 0xFFFFFFFFu, 0.5f, 0.5f, 0.5f, 0.5f);
  auto sector = Drawn();
  EXPECT_EQ(sector.size(), 16u * 4);
  EXPECT_NEAR(sector[1].y, -10, 1e-4) << "angle 0 points up";
  // The rim at the end angle would be at y = 10, so this last vertex is the centre.
  EXPECT_NEAR(sector.back().y, 0, 1e-4);
}

TEST_F(PrimitiveTest, FadingPolylineAndFadedGrid) {
  // Two equal points give no direction for the band, so nothing is drawn, whereas DrawLine still
  // emits a quad.
  DX8::Vertex same[2] = {{1, 1, 0, 0xFF00FF00u, 0, 0}, {1, 1, 0, 0xFF00FF00u, 1, 0}};
  Vyr::DrawFadingPolyline(same, 2, 4);
  EXPECT_EQ(Drawn().size(), 0u);
  DX8::Vertex line[2] = {{0, 0, 0, 0xFF00FF00u, 0, 0}, {10, 0, 0, 0xFF00FF00u, 1, 0}};
  Vyr::DrawFadingPolyline(line, 2, 4);
  auto band = Drawn();
  ASSERT_EQ(band.size(), 4u);
  // The outer edge keeps the colour and loses only its alpha: 0xFF00FF00 becomes 0x0000FF00. For a
  // line running right, the band of width 4 extends to y = -4.
  EXPECT_EQ(band[2].color, 0x0000FF00u);
  EXPECT_FLOAT_EQ(band[2].y, -4.0f);
  device->ClearLog();
  Vyr::DrawFadedGrid(0, 0, 100, 50, 4, 2, 0, 0, 1, 1, 0xFF808080u, 0, 0, 10000, 10000);
  auto grid = Drawn();
  // 4 columns by 2 rows make 8 cells, and the first cell ends at u = 1 / 4.
  ASSERT_EQ(grid.size(), 8u * 4);
  for (const auto& v : grid) EXPECT_EQ(v.color >> 24, 255u);
  EXPECT_FLOAT_EQ(grid[2].u, 0.25f);
}

TEST(RgbaImageTest, TgaBytesAndLimits) {
  Vyr::RgbaImage image(2, 1);
  image.Fill(0x80112233u);
  Vyr::VectorFile file;
  ASSERT_TRUE(image.SaveTGA(&file));
  const auto& b = file.Bytes();
  ASSERT_EQ(b.size(), 18u + 8u);
  // Width 2 and height 1 are stored as 16-bit values, low byte first. The header takes 18 bytes
  // and the two pixels 4 bytes each.
  EXPECT_EQ((std::vector<uint8_t>(b.begin() + 12, b.begin() + 16)), (std::vector<uint8_t>{2, 0, 1, 0}));
  EXPECT_EQ(b[2], 2);
  EXPECT_EQ(b[16], 32);
  EXPECT_EQ(b[17], 0x20);
  // The pixel 0x80112233 is written low byte first: blue, green, red, alpha.
  EXPECT_EQ((std::vector<uint8_t>(b.begin() + 18, b.begin() + 22)), (std::vector<uint8_t>{0x33, 0x22, 0x11, 0x80}));
  Vyr::RgbaImage empty;
  EXPECT_FALSE(empty.SaveTGA(&file));
  // 2^15 * 2^15 pixels of 4 bytes are 2^32 bytes, one more than 32 bits can hold, so the image is
  // left empty.
  Vyr::RgbaImage huge(1u << 15, 1u << 15);
  EXPECT_TRUE(huge.IsEmpty());
}

class DeviceTextureTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_TRUE(Start());
  }
};

TEST_F(DeviceTextureTest, FourBitTexturesPackAndExpand) {
  d3d9::IDirect3DTexture9* t = nullptr;
  ASSERT_EQ(DX8::GraphicsState.device->CreateTexture(8, 8, 1, 0, d3d9::D3DFMT_A4R4G4B4, d3d9::D3DPOOL_MANAGED, &t,
                                                     nullptr),
            0);
  Vyr::RgbaImage red(2, 2);
  red.Fill(0xFFFF0000u);
  ASSERT_TRUE(DX8::DrawImageOnTexture(t, red, 3, 3));
  d3d9::D3DLOCKED_RECT locked;
  t->LockRect(0, &locked, nullptr, d3d9::D3DLOCK_READONLY);
  uint16_t v;
  // Pixel (3, 3) is three rows of Pitch bytes down and three 2-byte pixels in. Pitch is used
  // because a locked row can be longer than its pixels.
  std::memcpy(&v, static_cast<uint8_t*>(locked.pBits) + 3 * locked.Pitch + 3 * 2, 2);
  t->UnlockRect(0);
  EXPECT_EQ(v, 0xFF00);
  Vyr::RgbaImage back(2, 2);
  ASSERT_TRUE(DX8::CopyImageFromTexture(back, t, 3, 3, 2, 2));
  // Packing keeps the high four bits of a channel, and expanding puts them back over zeros, so FF
  // returns as F0, not FF.
  EXPECT_EQ(back.Pixel(0, 0), 0xF0F00000u);
  EXPECT_TRUE(DX8::FillRectTexture(t, 8, 8, 0x80FFFFFFu));
  t->Release();
}

TEST_F(DeviceTextureTest, CopiesStopAtTheTextureEdge) {
  d3d9::IDirect3DTexture9* t = DX8::Texture::Texture(4, 4);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(DX8::FillRectTexture(t, 4, 4, 0xFF0000FFu));
  Vyr::RgbaImage image(4, 1);
  image.Fill(0);
  // Only columns 2 and 3 exist in the source, so they fill image pixels 0 and 1 and the call still
  // succeeds. The image was zeroed first to show which pixels were written.
  ASSERT_TRUE(DX8::CopyImageFromTexture(image, t, 2, 0, 4, 1));
  EXPECT_EQ(image.Pixel(1, 0), 0xFF0000FFu);
  EXPECT_EQ(image.Pixel(2, 0), 0u) << "columns past the texture are left alone";
  Vyr::RgbaImage tooWide(3, 1);
  tooWide.Fill(0xFFFFFFFFu);
  // 2 + 3 exceeds the width of 4. Writing refuses the whole image, while reading above clips it.
  EXPECT_FALSE(DX8::DrawImageOnTexture(t, tooWide, 2, 0)) << "refused rather than written past the level";
  uint32_t w = 0, h = 0;
  DX8::GetTextuteExtent(t, &w, &h);
  EXPECT_EQ(w, 4u);
  t->Release();
}

TEST_F(DeviceTextureTest, RenderTargetCopyReadsTheClearedBackBuffer) {
  ASSERT_TRUE(DX8::BeginRendering());
  DX8::Clear(false, 1, 0xFF203040u);
  Vyr::RgbaImage image(4, 4);
  EXPECT_FALSE(DX8::CopyImageFromRenderTarget(image, 0, 4));
  ASSERT_TRUE(DX8::CopyImageFromRenderTarget(image, 4, 4));
  EXPECT_EQ(image.Pixel(3, 3), 0xFF203040u);
  DX8::EndRendering();
}

TEST_F(DeviceTextureTest, TexturesFilledOnAnotherThreadUseTheMutex) {
  d3d9::IDirect3DTexture9* t = nullptr;
  std::thread loader([&] {
    t = DX8::Texture::Texture(16, 16);
    Vyr::RgbaImage image(16, 16);
    image.Fill(0xFF00FF00u);
    DX8::DrawImageOnTexture(t, image, 0, 0);
  });
  // The loader writes t through a reference, so it must have finished before t is read here.
  loader.join();
  ASSERT_NE(t, nullptr);
  Vyr::RgbaImage back(16, 16);
  ASSERT_TRUE(DX8::CopyImageFromTexture(back, t, 0, 0, 16, 16));
  EXPECT_EQ(back.Pixel(15, 15), 0xFF00FF00u);
  t->Release();
}

}  // namespace
}  // namespace RenderTest

#include <png.h>

#include "tests/support/encoded_images.h"

namespace RenderTest {
namespace {

// A PNG of one colour, encoded in memory.
std::vector<uint8_t> SolidPng(uint32_t width, uint32_t height, uint32_t argb, bool grey = false) {
  // Grey takes the low byte of argb alone. In colour, the four bytes of argb in little-endian
  // memory are already in the order blue, green, red, alpha that the BGRA format expects.
  const size_t bpp = grey ? 1 : 4;
  std::vector<uint8_t> pixels(size_t(width) * height * bpp);
  for (size_t i = 0; i < size_t(width) * height; ++i) {
    if (grey) pixels[i] = uint8_t(argb);
    else std::memcpy(&pixels[i * 4], &argb, 4);
  }
  return VyrTest::EncodePng(width, height, grey ? PNG_FORMAT_GRAY : PNG_FORMAT_BGRA, pixels);
}

TEST_F(DeviceTextureTest, ImagesLoadAtTheirOwnSizeAndMergeTheirAlpha) {
  auto color = SolidPng(300, 200, 0xFF336699u);
  Vyr::MemoryFile colorFile(color.data(), int(color.size()), nullptr);
  uint32_t w = 0, h = 0;
  d3d9::IDirect3DTexture9* t = DX8::CreateTextureFromFile(&colorFile, 0, true, &w, &h);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(w, 300u);
  EXPECT_EQ(h, 200u);
  t->Release();

  auto alpha = SolidPng(300, 200, 0x40, true);
  Vyr::MemoryFile alphaFile(alpha.data(), int(alpha.size()), nullptr);
  // colorFile has been read once already and is passed again without being rewound here. The grey
  // value 0x40 replaces the alpha, so 0xFF336699 reads back as 0x40336699.
  t = DX8::CreateAlphaMergedTexture(&colorFile, &alphaFile, 0, &w, &h);
  ASSERT_NE(t, nullptr);
  Vyr::RgbaImage pixel(1, 1);
  DX8::CopyImageFromTexture(pixel, t, 10, 10, 1, 1);
  EXPECT_EQ(pixel.Pixel(0, 0), 0x40336699u);
  t->Release();

  auto small = SolidPng(30, 20, 0x80, true);
  Vyr::MemoryFile smallFile(small.data(), int(small.size()), nullptr);
  t = DX8::CreateAlphaMergedTexture(&colorFile, &smallFile, 0, &w, &h);
  ASSERT_NE(t, nullptr) << "the colour texture without merged alpha";
  EXPECT_TRUE(log->Contains("DX8::CreateAlphaMergedTexture -> alpha and color tex of difefrent size..."));
  DX8::CopyImageFromTexture(pixel, t, 0, 0, 1, 1);
  EXPECT_EQ(pixel.Pixel(0, 0), 0xFF336699u);
  t->Release();

  Vyr::MemoryFile emptyFile(nullptr, 0, nullptr);
  // Empty input and bytes that are no image both give a null texture, so there is nothing to
  // release.
  EXPECT_EQ(DX8::CreateTextureFromFile(&emptyFile, 0, true, &w, &h), nullptr);
  std::vector<uint8_t> junk(64, 0x5A);
  Vyr::MemoryFile junkFile(junk.data(), int(junk.size()), nullptr);
  EXPECT_EQ(DX8::CreateTextureFromFile(&junkFile, 0, true, &w, &h), nullptr);
}

}  // namespace
}  // namespace RenderTest
