#pragma once
// A fresh root with the recording graphics device, a frame begun in 2D mode, and an in-memory
// package the tests put their files into.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/file.h"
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
    log->lines.clear();
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    // The root's teardown releases the textures; the device goes after them.
    Vyr::GetPlatformHooks().GraphicsShutDown = nullptr;
    Vyr::Singleton<Vyr::Root>::DestroyCurrent();
    Vyr::DX8Graphics::ShutDown();
    FreshRootTest::TearDown();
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
