#pragma once
// The game's windows drawn for real on the OpenGL device (SDL's offscreen driver) from the content the
// builder writes, on the 1920 x 1080 design screen: the content packages and English strings loaded,
// the game's drawer current and a game object for its settings. With VYR_TEST_TMP set each shot is
// written out as a PNG file for a reader to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/drawer.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "game/core/duskvane_game.h"
#include "game/screens/game_gui_drawer.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/dsk_content.h"

namespace WindowShots {

inline constexpr uint32_t kBackdrop = 0xFF202428u;

template <uint32_t W, uint32_t H>
class BuiltWindowsGl : public RenderTest::OpenGlFrameTest<W, H> {
  using Base = RenderTest::OpenGlFrameTest<W, H>;

 public:
  // `folder`: the scratch folder the content is built in.
  explicit BuiltWindowsGl(std::string folder) : folder_(std::move(folder)) {}

  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s = Base::Settings();
    s.designWidth = 1920;
    s.designHeight = 1080;
    return s;
  }
  void SetUp() override {
    namespace fs = std::filesystem;
    previous_ = fs::current_path();
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    const fs::path folder = VyrTest::MakeScratchFolder(folder_);
    std::string error;
    ASSERT_TRUE(Vyr::Content::BuildStartupContent({folder.string(), VYR_CONTENT_FONT, VYR_CONTENT_SOURCES}, error))
        << error;
    fs::create_directories(folder / "lang_en");
    ASSERT_TRUE(Vyr::Content::BuildDskContent(folder.string(), error)) << error;
    fs::current_path(folder);
    Vyr::Root* root = this->root;
    for (const auto& package : Vyr::Content::StartupPackages())
      ASSERT_NE(root->LoadPackage(package.name, package.inMemory, true), nullptr) << package.name;
    ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
    ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
    ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
    ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
    drawer_ = new DskDuskvaneGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer_.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer_.Get());
    tooltips_ = new Vyr::TooltipSystem();
    game_ = new DuskvaneGame(DuskvaneGame::kInstanceName);
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    this->log->lines.clear();
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    game_.Reset();
    delete tooltips_;
    Vyr::IGUIDrawer::UnregisterAll();
    drawer_.Reset();
    Base::TearDown();
    std::filesystem::current_path(previous_);
  }
  // As the options window sets it: the large fonts and tooltips follow the text size.
  void SetTextSize(uint8_t size) {
    DskGameplaySettings& settings = game_->GetDuskvaneData().settings;
    settings.CurrentProfile().textUiSize = size;
    settings.FollowTextUiSize();
  }
  // What `draw` draws over a dark scene, read back and written out under `name`.
  template <class Draw>
  Vyr::RgbaImage ShootDrawn(const std::string& name, Draw draw) {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, kBackdrop);
    draw();
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(W, H);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, W, H));
    DX8::EndRendering();
    if (const char* folder = std::getenv("VYR_TEST_TMP"))
      RenderTest::WritePng(std::string(folder) + "/" + name + "_" + std::to_string(W) + "x" + std::to_string(H) +
                               ".png",
                           image);
    return image;
  }
  Vyr::RgbaImage Shoot(Vyr::GUIWidget* widget, const std::string& name) {
    return ShootDrawn(name, [widget] { widget->RenderWidget(0, {}, 0); });
  }
  // A whole screen object, as the application draws it.
  Vyr::RgbaImage ShootScreen(Vyr::AppObject* screen, const std::string& name) {
    return ShootDrawn(name, [screen] { screen->Render(0); });
  }
  // Pixels of the screen-space rectangle (design units) that differ from the background.
  static int Drawn(const Vyr::RgbaImage& image, float left, float top, float right, float bottom) {
    const float s = static_cast<float>(W) / 1920.0f;
    int drawn = 0;
    for (uint32_t y = static_cast<uint32_t>(std::max(0.0f, top * s)); y < std::min<float>(H, bottom * s); y += 2)
      for (uint32_t x = static_cast<uint32_t>(std::max(0.0f, left * s)); x < std::min<float>(W, right * s); x += 2)
        if (RenderTest::ChannelDifference(image.Pixel(x, y), kBackdrop) > 24) ++drawn;
    return drawn;
  }
  // Warning and error lines, but for the registry file the first look at the settings creates.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const std::string& line : this->log->lines)
      if ((line.find(" W. ") != std::string::npos || line.find(" E. ") != std::string::npos) &&
          line.find("Loading registry") == std::string::npos)
        out.push_back(line);
    return out;
  }

  Vyr::StrongRef<DskDuskvaneGUIDrawer> drawer_;
  Vyr::TooltipSystem* tooltips_ = nullptr;
  Vyr::StrongRef<DuskvaneGame> game_;

 private:
  std::string folder_;
  std::filesystem::path previous_;
};

}  // namespace WindowShots
