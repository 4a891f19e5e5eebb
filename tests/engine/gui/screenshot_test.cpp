// A small window of the toolkit's widgets in the prototype look, drawn for real by the OpenGL
// device (llvmpipe under SDL's offscreen driver) and read back pixel by pixel.
#include <cstdlib>
#include <string>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/render/device_texture.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/platform_hooks.h"
#include "platform/d3d9/recording_device.h"
#include "tests/support/fresh_root.h"

namespace GuiTest {
namespace {

using Vyr::Point3D;
using Vyr::StrongRef;

// The settings given to VyrInit and the image read back both use this size, so a position on the
// screen and a position in the image are the same numbers.
constexpr int kWidth = 320, kHeight = 240;

// SetUp starts the graphics on the OpenGL backend and leaves a frame begun; the test draws into
// that frame, Read copies it out and ExpectNear judges single pixels. The hooks, the drawer
// registry and the graphics state are globals, so SetUp resets them first and TearDown takes them
// apart in a fixed order.
class ScreenshotTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Vyr::IGUIDrawer::UnregisterAll();
    DX8::GraphicsState = DX8::GraphicsStateRecord{};
    // The backend and both hooks have to be in place before VyrInit, because the device is
    // expected to exist as soon as it returns.
    d3d9::SetBackend(d3d9::Backend::OpenGL);
    Vyr::PlatformHooks& hooks = Vyr::GetPlatformHooks();
    hooks.GraphicsInit = &Vyr::DX8Graphics::Init;
    hooks.GraphicsShutDown = &Vyr::DX8Graphics::ShutDown;
    Vyr::GraphicsSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    ASSERT_TRUE(root->VyrInit(settings));
    ASSERT_NE(DX8::GraphicsState.device, nullptr);
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    proto = new Vyr::GUIProtoDrawer(0.5f);
    Vyr::IGUIDrawer::Register(proto);
    Vyr::IGUIDrawer::SetCurrent(proto);
  }
  void TearDown() override {
    Vyr::IGUIDrawer::UnregisterAll();
    // GoogleTest runs TearDown even after a failed ASSERT in SetUp, so the frame may not have
    // begun.
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    // The root's teardown releases the fonts and textures; the device goes after them.
    Vyr::GetPlatformHooks().GraphicsShutDown = nullptr;
    Vyr::Singleton<Vyr::Root>::DestroyCurrent();
    // The hook was cleared above, so this direct call is what shuts the device down.
    Vyr::DX8Graphics::ShutDown();
    FreshRootTest::TearDown();
  }
  Vyr::RgbaImage Read() {
    // Draws are collected in a batch; without the flush the last widgets could be absent from the
    // copied picture.
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(kWidth, kHeight);
    // An ASSERT cannot be used in a function that returns a value, so a failed copy is reported
    // and the image is still returned.
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight));
    return image;
  }
  // Compares blue, green and red with a tolerance of 3 and ignores the alpha byte: an expected
  // 0x8C (140) accepts 137 to 143.
  static void ExpectNear(uint32_t actual, uint32_t expected, const char* what) {
    for (int shift : {0, 8, 16}) {
      int a = static_cast<int>((actual >> shift) & 255), e = static_cast<int>((expected >> shift) & 255);
      EXPECT_NEAR(a, e, 3) << what << std::hex << " actual " << actual << " expected " << expected;
    }
  }
  Vyr::GUIProtoDrawer* proto = nullptr;
};

TEST_F(ScreenshotTest, ASmallWindowOfWidgetsLooksAsThePrototypeLookSays) {
  // Children are placed from the window's position: the check box lands at (30, 70), the text at
  // (30, 95) and the button at (40, 160). The title bar and the rim lie outside that position,
  // hence the probes at (30, 20) and (12, 30).
  StrongRef<Vyr::GUIFrame> window(new Vyr::GUIFrame("window", Point3D<float>{20, 50, 0}, false, false));
  window->SetLabel("Settings");
  window->SetSize({280, 170});
  window->SetProgress(1);
  window->SetState(Vyr::GUIFrame::OPEN);
  auto* box = new Vyr::GUICheckbox("Sound", Point3D<float>{10, 20, 0});
  box->SetChecked(true);
  auto* text = new Vyr::GUITextWidget("note", "Hello", false, nullptr, {10, 45, 0}, Vyr::Color(0xFFFFFF00u), 0, 200,
                                      20);
  auto* button = new Vyr::GUIButton("OK", Point3D<float>{20, 110, 0});
  window->InsertObject(box);
  window->InsertObject(text);
  window->InsertObject(button);

  DX8::Clear(false, 1, 0xFF000000u);
  window->RenderWidget(0, {}, 0);
  Vyr::RgbaImage image = Read();
  // Optional picture for looking at by eye; without the variable, or if the file does not open,
  // the test goes on unchanged.
  if (const char* folder = std::getenv("VYR_TEST_TMP")) {
    StrongRef<Vyr::DiskFile> file(new Vyr::DiskFile(std::string(folder) + "/gui_window.tga", "wb"));
    if (file->IsOpen()) image.SaveTGA(file.Get());
  }

  ExpectNear(image.Pixel(30, 20), 0xFF8C8C8Cu, "title bar");
  ExpectNear(image.Pixel(280, 80), 0xFF3F3F3Fu, "window body");
  ExpectNear(image.Pixel(12, 30), 0xFF333333u, "outer rim");
  ExpectNear(image.Pixel(5, 5), 0xFF000000u, "outside the window");
  ExpectNear(image.Pixel(60, 190), 0xFF8C8C8Cu, "button face");
  ExpectNear(image.Pixel(39, 180), 0xFF333333u, "button rim");
  ExpectNear(image.Pixel(42, 78), 0xFFFFFFFFu, "check box tick");
  ExpectNear(image.Pixel(30, 80), 0xFF8C8C8Cu, "check box frame");

  int labelPixels = 0, captionPixels = 0;
  for (int y = 95; y < 115; ++y)
    for (int x = 30; x < 230; ++x) {
      uint32_t p = image.Pixel(x, y);
      // Counts yellow: the grey body (0x3F) fails on red and green, white fails on blue, and a
      // glyph edge mostly covered by yellow still passes.
      if (((p >> 16) & 255) > 160 && ((p >> 8) & 255) > 160 && (p & 255) < 100) ++labelPixels;
    }
  // The button's face (0x8C8C8C) and rim (0x333333) both stay below the threshold, so neither adds
  // to the count.
  for (int y = 160; y < 200; ++y)
    for (int x = 40; x < 240; ++x)
      if ((image.Pixel(x, y) & 0xFFFFFF) > 0xE0E0E0) ++captionPixels;
  EXPECT_GT(labelPixels, 20) << "the yellow text widget";
  EXPECT_GT(captionPixels, 10) << "the white caption of the button";
}

}  // namespace
}  // namespace GuiTest
