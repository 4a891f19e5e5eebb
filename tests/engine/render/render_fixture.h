#pragma once
// A fresh root whose graphics hooks are the renderer's, started on the recording or the OpenGL
// device. The renderer's global state starts from its initial values in every test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/transform.h"
#include "platform/d3d9/recording_device.h"
#include "tests/support/fresh_root.h"

namespace RenderTest {

inline std::vector<std::string>& MessageBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

inline int RecordMessageBox(const char* text, const char* caption, int) {
  MessageBoxes().push_back(std::string(caption) + ": " + text);
  return d3d9::IDNO;
}

class RendererTest : public VyrTest::FreshRootTest {
 protected:
  virtual d3d9::Backend UseBackend() const { return d3d9::Backend::Recording; }
  virtual Vyr::GraphicsSettings Settings() const {
    Vyr::GraphicsSettings s;
    s.width = 1280;
    s.height = 720;
    return s;
  }
  void SetUp() override {
    FreshRootTest::SetUp();
    Vyr::DX8Graphics::ShutDown();
    DX8::GraphicsState = DX8::GraphicsStateRecord{};
    d3d9::SetBackend(UseBackend());
    d3d9::ResetRecordingConfig();
    MessageBoxes().clear();
    d3d9::SetMessageBoxHandler(&RecordMessageBox);
    Vyr::PlatformHooks& hooks = Vyr::GetPlatformHooks();
    hooks.GraphicsInit = &Vyr::DX8Graphics::Init;
    hooks.GraphicsReInit = &Vyr::DX8Graphics::ReInit;
    hooks.GraphicsShutDown = &Vyr::DX8Graphics::ShutDown;
    hooks.GraphicsActivate = &Vyr::DX8Graphics::Activate;
  }
  // Starts the device through the root, as the program does.
  bool Start(const Vyr::GraphicsSettings& settings) {
    bool ok = root->VyrInit(settings);
    device = d3d9::RecordingDevice::Current();
    return ok;
  }
  bool Start() { return Start(Settings()); }
  void TearDown() override {
    Vyr::DX8Graphics::ShutDown();
    d3d9::SetMessageBoxHandler(nullptr);
    d3d9::SetBackend(d3d9::Backend::OpenGL);
    FreshRootTest::TearDown();
  }
  // Begins a frame in render mode 1 and forgets what was recorded so far.
  void BeginFrame2D() {
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    if (device) device->ClearLog();
  }
  static DX8::Quad QuadAt(float x1, float y1, float x2, float y2, uint32_t color = 0xFFFFFFFFu) {
    return DX8::Quad{{{x1, y1, 0, color, 0, 0}, {x2, y1, 0, color, 1, 0}, {x2, y2, 0, color, 1, 1},
                      {x1, y2, 0, color, 0, 1}}};
  }

  d3d9::RecordingDevice* device = nullptr;
};

// A frame of Width x Height drawn by OpenGL, the device started before each test: the frame that
// golden images are taken of. A derived SetUp stops when this one failed.
template <uint32_t Width, uint32_t Height>
class OpenGlFrameTest : public RendererTest {
 protected:
  static constexpr uint32_t kWidth = Width, kHeight = Height;
  d3d9::Backend UseBackend() const override { return d3d9::Backend::OpenGL; }
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s;
    s.width = Width;
    s.height = Height;
    return s;
  }
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_TRUE(Start());
    ASSERT_NE(DX8::GraphicsState.device, nullptr);
  }
};

}  // namespace RenderTest
