#pragma once
// The built game content on the OpenGL device at a screen size, on the game's design screen, with the
// game's drawer current, tooltips and card renderers, and the sample battle content loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/graphics.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/game/screens/common/screen_shots_gl.h"
#include "tests/game/screens/common/startup_content.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_builder.h"

namespace GameContentGl {

namespace fs = std::filesystem;
using Vyr::StrongRef;

template <uint32_t W, uint32_t H>
class Frame : public WindowShots::ScreenShotsGl<W, H> {
  using Base = WindowShots::ScreenShotsGl<W, H>;

 public:
  // The scratch folder's area for the built content.
  virtual const char* ScratchArea() const = 0;
  // The test's log starts empty, without the lines of loading.
  virtual bool ClearsSetUpLog() const { return true; }

  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    fs::path folder;
    EnterStartupContent(ScratchArea(), folder);
    if (this->HasFatalFailure()) return;
    LoadPackages();
    if (this->HasFatalFailure()) return;
    std::string error;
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
    if (ClearsSetUpLog()) this->log->Clear();
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    content_.Clear();
    if (CardRendererProvider::Instance() == renderers_) delete renderers_;
    delete tooltips_;
    Vyr::IGUIDrawer::UnregisterAll();
    drawer_.Reset();
    Base::TearDown();
  }
  // The packages the screens read, loaded before the content.
  virtual void LoadPackages() { MountStartupPackages(this->root); }

  std::vector<std::string> Problems() const {
    std::vector<std::string> out = Base::Problems();
    // The sample sprite table has no controller glyphs yet: the cards widget's scaling of them logs.
    std::erase_if(out, [](const std::string& line) { return line.find("Cannot convert z") != std::string::npos; });
    return out;
  }

  SampleBattle::Content content_;
  StrongRef<DskDuskvaneGUIDrawer> drawer_;
  Vyr::TooltipSystem* tooltips_ = nullptr;
  CardRendererProvider* renderers_ = nullptr;
};

}  // namespace GameContentGl
