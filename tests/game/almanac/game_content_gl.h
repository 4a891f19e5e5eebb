/*
 * Gives a test the built startup content and a real frame to draw it in. SetUp builds the content
 * into a scratch folder, makes that the working directory, loads the packages and then registers
 * the drawer, tooltips and card renderers; TearDown undoes this in an order that keeps the base's
 * device and root alive until the end. A test passes a widget to Shoot for its picture and then
 * asks Problems what was logged. A derived class can choose its own scratch area and needs to call
 * this SetUp and TearDown if it overrides them.
 */
#pragma once
// The built game content on the OpenGL device (SDL's offscreen driver) at a screen size, with the
// game's drawer: a widget shot as a picture (also written as PNG below VYR_TEST_TMP when set) and
// the warning and error lines logged meanwhile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/drawer.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/device_texture.h"
#include "engine/render/graphics.h"
#include "engine/render/rgba_image.h"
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

template <uint32_t W, uint32_t H>
class Frame : public RenderTest::OpenGlFrameTest<W, H> {
  using Base = RenderTest::OpenGlFrameTest<W, H>;

 public:
  // The scratch folder's area for the built content.
  virtual const char* ScratchArea() const { return "almanac_gl"; }
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s = Base::Settings();
    // Fixed whatever W and H are, so widgets keep their design coordinates and only the scale
    // changes.
    s.designWidth = 1920;
    s.designHeight = 1080;
    return s;
  }
  void SetUp() override {
    previous_ = fs::current_path();
    Base::SetUp();
    // A fatal failure in the base does not stop this function by itself.
    if (this->HasFatalFailure()) return;
    const fs::path folder = VyrTest::MakeScratchFolder(ScratchArea());
    std::string error;
    ASSERT_TRUE(Vyr::Content::BuildStartupContent({folder.string(), VYR_CONTENT_FONT, VYR_CONTENT_SOURCES}, error))
        << error;
    fs::create_directories(folder / "lang_en");
    // The packages are opened by the names in the startup list, so the move into the folder has to
    // come before the loop.
    fs::current_path(folder);
    for (const auto& package : Vyr::Content::StartupPackages())
      ASSERT_NE(this->root->LoadPackage(package.name, package.inMemory, true), nullptr) << package.name;
    ASSERT_TRUE(content_.Load(folder.string(), error)) << error;
    drawer_ = new DskDuskvaneGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer_.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer_.Get());
    tooltips_ = new Vyr::TooltipSystem();
    renderers_ = new CardRendererProvider;
    // Whatever loading logged is dropped here; Problems starts from an empty log.
    this->log->lines.clear();
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    content_.Clear();
    // Deleted only while it is still the registered instance.
    if (CardRendererProvider::Instance() == renderers_) delete renderers_;
    delete tooltips_;
    Vyr::IGUIDrawer::UnregisterAll();
    drawer_.Reset();
    Base::TearDown();
    fs::current_path(previous_);
  }
  Vyr::RgbaImage Shoot(Vyr::GUIWidget* widget, const std::string& name) {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, 0xFF202428u);
    widget->RenderWidget(0, {}, 0);
    // Sends the waiting quads to the device, as the copy below reads only what has been drawn.
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(W, H);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, W, H));
    DX8::EndRendering();
    const std::string file = name + "_" + std::to_string(W) + "x" + std::to_string(H) + ".png";
    if (const char* folder = std::getenv("VYR_TEST_TMP")) RenderTest::WritePng(std::string(folder) + "/" + file, image);
    return image;
  }
  // An empty result means that no unexpected warning or error came up since SetUp.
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
  fs::path previous_;
};


}  // namespace GameContentGl
