#pragma once
// A fresh root with the recording graphics device, a frame begun in 2D mode, and an in-memory
// package the tests put their files into.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "platform/d3d9/recording_device.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace TextureTest {

using MemoryPackage = VyrTest::MemoryPackage;

inline std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A 32-bit TGA of the given size; `colour` gives each pixel as 0xAARRGGBB.
inline std::vector<uint8_t> MakeTga(uint32_t width, uint32_t height, const std::function<uint32_t(int, int)>& colour) {
  Vyr::RgbaImage image(width, height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      uint32_t c = colour(static_cast<int>(x), static_cast<int>(y));
      uint8_t* p = image.pixels + (static_cast<size_t>(y) * width + x) * 4;
      p[0] = static_cast<uint8_t>(c);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c >> 16);
      p[3] = static_cast<uint8_t>(c >> 24);
    }
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  image.SaveTGA(file.Get());
  return file->Bytes();
}

class RenderFixture : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    d3d9::ResetRecordingConfig();
    d3d9::SetBackend(d3d9::Backend::Recording);
    Vyr::GetPlatformHooks().GraphicsInit = &Vyr::DX8Graphics::Init;
    Vyr::GetPlatformHooks().GraphicsShutDown = &Vyr::DX8Graphics::ShutDown;
    Vyr::GraphicsSettings settings;
    settings.width = 1280;
    settings.height = 720;
    ASSERT_TRUE(root->VyrInit(settings));
    package = new MemoryPackage();
    root->InsertObject(package, Vyr::Root::PACKAGES);
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(1);
    device = d3d9::RecordingDevice::Current();
    ASSERT_NE(device, nullptr);
    device->ClearLog();
    log->Clear();
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    // The root's teardown releases the textures; the device goes after them.
    Vyr::GetPlatformHooks().GraphicsShutDown = nullptr;
    Vyr::Singleton<Vyr::Root>::DestroyCurrent();
    Vyr::DX8Graphics::ShutDown();
    FreshRootTest::TearDown();
  }

  // One quad of a draw, read back: the sprite of `sheet` whose top-left texture coordinate its first
  // corner carries (-1 when none from `firstSprite` on), and its corners on the screen through the
  // draw's 2D transform, which rides in the view matrix.
  struct SheetQuad {
    int32_t sprite = -1;
    float x[4], y[4];
    const d3d9::RecordedVertex* corners;
    const d3d9::RecordedCall* draw;
  };
  // Flushes the batch and gives every quad drawn since the last call.
  std::vector<SheetQuad> DrawnSheetQuads(const Vyr::Texture* sheet, uint32_t firstSprite = 0) {
    DX8::FlushBatch(false);
    std::vector<SheetQuad> out;
    for (const d3d9::RecordedCall* draw : device->Draws()) {
      const d3d9::D3DXMATRIX& m = draw->state->view;
      const auto& v = draw->vertices;
      for (size_t q = 0; q + 3 < v.size(); q += 4) {
        SheetQuad quad;
        quad.corners = &v[q];
        quad.draw = draw;
        for (uint32_t i = firstSprite; sheet && i < sheet->GetSpriteCount(); ++i) {
          const Vyr::SpriteRecord& s = sheet->GetSprite(i);
          if (std::fabs(s.left - v[q].u) < 1e-5f && std::fabs(s.top - v[q].v) < 1e-5f) quad.sprite = int32_t(i);
        }
        for (int k = 0; k < 4; ++k) {
          quad.x[k] = v[q + k].x * m._11 + v[q + k].y * m._21 + m._41;
          quad.y[k] = v[q + k].x * m._12 + v[q + k].y * m._22 + m._42;
        }
        out.push_back(quad);
      }
    }
    return out;
  }

  // Flushes the batch and gives the vertices drawn since the last call.
  std::vector<d3d9::RecordedVertex> Drawn() {
    DX8::FlushBatch(false);
    std::vector<d3d9::RecordedVertex> out;
    for (const d3d9::RecordedCall* draw : device->Draws())
      out.insert(out.end(), draw->vertices.begin(), draw->vertices.end());
    device->ClearLog();
    return out;
  }

  MemoryPackage* package = nullptr;
  d3d9::RecordingDevice* device = nullptr;
};

}  // namespace TextureTest
