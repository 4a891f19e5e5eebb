#pragma once
// The game's windows drawn for real on the OpenGL device (SDL's offscreen driver) from the content the
// builder writes, on the 1920 x 1080 design screen: the content packages and English strings loaded,
// the game's drawer current and a game object for its settings. With VYR_TEST_TMP set each shot is
// written out as a PNG file for a reader to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/tooltip_system.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "game/screens/core/duskvane_game.h"
#include "tests/game/screens/common/screen_shots_gl.h"
#include "tests/support/built_content.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/dsk_content.h"

namespace WindowShots {

template <uint32_t W, uint32_t H>
class BuiltWindowsGl : public ScreenShotsGl<W, H> {
  using Base = ScreenShotsGl<W, H>;

 public:
  // `folder`: the scratch folder the content is built in.
  explicit BuiltWindowsGl(std::string folder) : folder_(std::move(folder)) {}

  void SetUp() override {
    namespace fs = std::filesystem;
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    const fs::path folder = VyrTest::MakeScratchFolder(folder_);
    std::string error;
    ASSERT_TRUE(VyrTest::CopyBuiltContent(VyrTest::BuiltContent::STARTUP, folder, error)) << error;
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
    this->log->Clear();
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    game_.Reset();
    delete tooltips_;
    Vyr::IGUIDrawer::UnregisterAll();
    drawer_.Reset();
    Base::TearDown();
  }
  // As the options window sets it: the large fonts and tooltips follow the text size.
  void SetTextSize(uint8_t size) {
    DskGameplaySettings& settings = game_->GetDuskvaneData().settings;
    settings.CurrentProfile().textUiSize = size;
    settings.FollowTextUiSize();
  }

  Vyr::StrongRef<DskDuskvaneGUIDrawer> drawer_;
  Vyr::TooltipSystem* tooltips_ = nullptr;
  Vyr::StrongRef<DuskvaneGame> game_;

 private:
  std::string folder_;
};

}  // namespace WindowShots
