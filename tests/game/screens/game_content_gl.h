#pragma once
// The built game content on the OpenGL device (SDL's offscreen driver) at a screen size, on the
// 1920 x 1080 design screen, with the game's drawer current, tooltips and card renderers: a widget
// or screen shot as a picture (also written as PNG below VYR_TEST_TMP when set), how much of a
// rectangle it draws, and the warning and error lines logged meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/drawer.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/device_texture.h"
#include "engine/render/graphics.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/input_state.h"
#include "game/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/game_gui_drawer.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/game/battle/sample_battle.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_builder.h"

namespace GameContentGl {

namespace fs = std::filesystem;
using Vyr::StrongRef;

// The dark scene the shots are drawn over.
inline constexpr uint32_t kBackdrop = 0xFF202428u;

template <uint32_t W, uint32_t H>
class Frame : public RenderTest::OpenGlFrameTest<W, H> {
  using Base = RenderTest::OpenGlFrameTest<W, H>;

 public:
  // The scratch folder's area for the built content.
  virtual const char* ScratchArea() const = 0;
  // The test's log starts empty, without the lines of loading.
  virtual bool ClearsSetUpLog() const { return true; }

  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s = Base::Settings();
    s.designWidth = 1920;
    s.designHeight = 1080;
    return s;
  }
  void SetUp() override {
    previous_ = fs::current_path();
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    const fs::path folder = VyrTest::MakeScratchFolder(ScratchArea());
    std::string error;
    ASSERT_TRUE(Vyr::Content::BuildStartupContent({folder.string(), VYR_CONTENT_FONT, VYR_CONTENT_SOURCES}, error))
        << error;
    fs::create_directories(folder / "lang_en");
    fs::current_path(folder);
    LoadPackages();
    if (this->HasFatalFailure()) return;
    ASSERT_TRUE(content_.Load(folder.string(), error)) << error;
    drawer_ = new DskDuskvaneGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer_.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer_.Get());
    tooltips_ = new Vyr::TooltipSystem();
    renderers_ = new CardRendererProvider;
    // The cursor over the window but far from every widget: none is hovered until a test moves it.
    this->root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    this->root->GetInputState().cursorX = 5000;
    this->root->GetInputState().cursorY = 5000;
    if (ClearsSetUpLog()) this->log->lines.clear();
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    content_.Clear();
    if (CardRendererProvider::Instance() == renderers_) delete renderers_;
    delete tooltips_;
    Vyr::IGUIDrawer::UnregisterAll();
    drawer_.Reset();
    Base::TearDown();
    fs::current_path(previous_);
  }
  // The packages the screens read, loaded before the content.
  virtual void LoadPackages() {
    for (const auto& package : Vyr::Content::StartupPackages())
      ASSERT_NE(this->root->LoadPackage(package.name, package.inMemory, true), nullptr) << package.name;
  }

  // What `draw` draws over the backdrop, read back and written out under `name`.
  template <class Draw>
  Vyr::RgbaImage ShootDrawn(const std::string& name, Draw draw, uint32_t backdrop = kBackdrop) {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, backdrop);
    draw();
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(W, H);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, W, H));
    DX8::EndRendering();
    const std::string file = name + "_" + std::to_string(W) + "x" + std::to_string(H) + ".png";
    if (const char* folder = std::getenv("VYR_TEST_TMP")) RenderTest::WritePng(std::string(folder) + "/" + file, image);
    return image;
  }
  Vyr::RgbaImage Shoot(Vyr::GUIWidget* widget, const std::string& name) {
    return ShootDrawn(name, [widget] { widget->RenderWidget(0, {}, 0); });
  }
  // A whole screen object, as the application draws it.
  Vyr::RgbaImage ShootScreen(Vyr::AppObject* screen, const std::string& name, uint32_t backdrop = kBackdrop) {
    return ShootDrawn(name, [screen] { screen->Render(0); }, backdrop);
  }

  // Pixels of the screen-space rectangle (design units), every second one, that differ from the backdrop.
  static int Drawn(const Vyr::RgbaImage& image, float left, float top, float right, float bottom,
                   uint32_t backdrop = kBackdrop) {
    const float s = static_cast<float>(W) / 1920.0f;
    int drawn = 0;
    for (uint32_t y = static_cast<uint32_t>(std::max(0.0f, top * s)); y < std::min<float>(H, bottom * s); y += 2)
      for (uint32_t x = static_cast<uint32_t>(std::max(0.0f, left * s)); x < std::min<float>(W, right * s); x += 2)
        if (RenderTest::ChannelDifference(image.Pixel(x, y), backdrop) > 24) ++drawn;
    return drawn;
  }
  static int Drawn(const Vyr::RgbaImage& image, Vyr::GUIWidget* widget, uint32_t backdrop = kBackdrop) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    return Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y, backdrop);
  }
  // The widget lies on the design screen.
  static void Inside(Vyr::GUIWidget* widget) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    EXPECT_GE(at.x, 0) << widget->GetName();
    EXPECT_GE(at.y, 0) << widget->GetName();
    EXPECT_LE(at.x + size.x, 1920) << widget->GetName();
    EXPECT_LE(at.y + size.y, 1080) << widget->GetName();
  }

  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const std::string& line : this->log->lines)
      if ((line.find(" W. ") != std::string::npos || line.find(" E. ") != std::string::npos) &&
          line.find("Loading registry") == std::string::npos &&
          // The sample sprite table has no controller glyphs yet: the cards widget's scaling of them logs.
          line.find("Cannot convert z") == std::string::npos)
        out.push_back(line);
    return out;
  }

  SampleBattle::Content content_;
  StrongRef<DskDuskvaneGUIDrawer> drawer_;
  Vyr::TooltipSystem* tooltips_ = nullptr;
  CardRendererProvider* renderers_ = nullptr;

 private:
  fs::path previous_;
};

}  // namespace GameContentGl
