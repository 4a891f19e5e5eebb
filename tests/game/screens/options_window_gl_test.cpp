// The game's options window drawn for real on the OpenGL device (SDL's offscreen driver) from the
// built content at both screen sizes, with normal and with large text: it loads without a warning,
// every row shows its English text, stays inside the window and clear of the others, and draws
// where it stands. With VYR_TEST_TMP set the frames are written out as PNG files to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/drawer.h"
#include "engine/render/graphics.h"
#include "game/core/duskvane_game.h"
#include "game/screens/combo_widget.h"
#include "game/screens/game_gui_drawer.h"
#include "game/screens/options_window.h"
#include "launcher/core/mod_config.h"
#include "tests/game/screens/screen_shots_gl.h"
#include "tests/support/built_content.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_builder.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end; the
// window's objects are leak-checked by its own tests.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

namespace fs = std::filesystem;

// Opens the options window over really loaded startup packages, renders one frame per text size
// and compares the widgets' rectangles with the pixels. W and H are the frame's size in pixels,
// while widget positions stay in a 1920 by 1080 design space; Drawn converts between the two.
// SetUp needs its order: the content is copied and made the current folder, packages are loaded,
// the drawer is registered, and then the game is created. ShowOptions runs twice on one game
// object, so it empties the log before it returns.
template <uint32_t W, uint32_t H>
class OptionsWindowGl : public WindowShots::ScreenShotsGl<W, H> {
  using Base = WindowShots::ScreenShotsGl<W, H>;

 public:
  void SetUp() override {
    Base::SetUp();
    // A fatal failure in the base only leaves the base's own function, so it is checked here
    // before the root is used.
    if (this->HasFatalFailure()) return;
    const fs::path folder = VyrTest::MakeScratchFolder("options_window_gl");
    std::string error;
    ASSERT_TRUE(VyrTest::CopyBuiltContent(VyrTest::BuiltContent::STARTUP, folder, error)) << error;
    // Relative paths resolve against the scratch copy from here on, so this stands before the
    // packages are loaded.
    fs::current_path(folder);
    OrvModConfig::SetFolder(folder.string());
    for (const auto& package : Vyr::Content::StartupPackages())
      ASSERT_NE(this->root->LoadPackage(package.name, package.inMemory, true), nullptr) << package.name;
    drawer_ = new DskDuskvaneGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer_.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer_.Get());
    game_ = new DuskvaneGame(DuskvaneGame::kInstanceName);
    game_->OnLanguageChanged();
    this->root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    // What the set-up logged is dropped, so the checks see only lines written after it.
    this->log->lines.clear();
  }
  void TearDown() override {
    // A test that stopped in the middle of a frame leaves it begun; it is ended before the objects
    // are released.
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    Vyr::GUILargeTextVariant.reset();
    game_.Reset();
    Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
    OrvModConfig::SetFolder("");
    // The registry is emptied before the fixture gives up its own reference to the drawer.
    Vyr::IGUIDrawer::UnregisterAll();
    drawer_.Reset();
    Base::TearDown();
  }
  // Pixels of the design-space rectangle that differ from the background.
  static int Drawn(const Vyr::RgbaImage& image, Vyr::GUIRect r) {
    // Pixels per design unit: 1 at width 1920, two thirds at 1280, where a row from 300 to 600
    // covers the columns 200 to 399.
    const float s = static_cast<float>(W) / 1920.0f;
    int drawn = 0;
    // The lower bound is raised to 0 before the cast, since a negative float has no defined
    // unsigned value, and the upper bound stops at the image's edge.
    for (uint32_t y = static_cast<uint32_t>(std::max(0.0f, r.top * s)); y < std::min<float>(H, r.bottom * s); ++y)
      for (uint32_t x = static_cast<uint32_t>(std::max(0.0f, r.left * s)); x < std::min<float>(W, r.right * s); ++x)
        if (RenderTest::ChannelDifference(image.Pixel(x, y), WindowShots::kBackdrop) > 24) ++drawn;
    return drawn;
  }
  // Builds, opens and shoots the window at one text size, then checks its rows against the
  // picture.
  void ShowOptions(uint8_t textSize);

  Vyr::StrongRef<DskDuskvaneGUIDrawer> drawer_;
  Vyr::StrongRef<DuskvaneGame> game_;
};

Vyr::GUIRect ScreenRect(Vyr::GUIWidget* widget) {
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  return {at.x, at.y, at.x + size.x, at.y + size.y};
}

// The comparisons are strict, so rectangles that only touch do not overlap: 0 to 100 and 100 to
// 200 stay clear of each other.
bool Overlap(const Vyr::GUIRect& a, const Vyr::GUIRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

template <uint32_t W, uint32_t H>
void OptionsWindowGl<W, H>::ShowOptions(uint8_t textSize) {
  SCOPED_TRACE(testing::Message() << "text size " << int(textSize));
  DskGameplaySettings& settings = game_->GetDuskvaneData().settings;
  // The size is stored and applied before the window is built, so the window is constructed under
  // the new setting.
  settings.CurrentProfile().textUiSize = textSize;
  settings.FollowTextUiSize();
  game_->GetDuskvaneData().tutorialsSeen = {"seen"};
  Vyr::StrongRef<DskOptionsWindow> window(new DskOptionsWindow(DskOptionsWindow::kName));
  window->SetState(Vyr::GUIFrame::OPEN);
  window->SetProgress(1);
  // Ten steps let a third of a second pass before the shot.
  for (int i = 0; i < 10; ++i) window->UpdateWidget(1.0f / 30, {0, 0, 0});
  const Vyr::RgbaImage image = this->Shoot(window.Get(), "options_window_text" + std::to_string(textSize));

  // The limits are the design size on the smaller device too, as widget coordinates do not shrink
  // with the frame.
  const Vyr::GUIRect frame = ScreenRect(window.Get());
  EXPECT_GE(frame.left, 0);
  EXPECT_GE(frame.top, 0);
  EXPECT_LE(frame.right, 1920);
  EXPECT_LE(frame.bottom, 1080);
  std::vector<std::pair<std::string, Vyr::GUIWidget*>> rows = {
      {"VAL", window->GetValButton()},
      {"SkipLauncher", window->GetSkipLauncher()},
      {"CameraSensitivity", window->GetCameraSensitivity()},
      {"CameraScreenEdge", window->GetCameraScreenEdge()},
      {"Tutorials", window->GetTutorials()},
      {"ResetTutorials", window->GetResetTutorials()},
      {"TextUICombo", window->GetCombo(DskOptionsWindow::TEXT_COMBO)},
      {"CardUICombo", window->GetCombo(DskOptionsWindow::CARD_COMBO)},
      {"BattleUICombo", window->GetCombo(DskOptionsWindow::BATTLE_COMBO)},
      {"Analytics", window->GetAnalytics()},
      {"FastMonsterTurn", window->GetFastMonsterTurn()},
      {"PingWhileTargetting", window->GetPingWhileTargetting()},
      {"Back", window->GetBack()},
      {"Version", window->GetVersion()}};
  // The labels are looked up by name among the children of the button group.
  auto* buttons = Vyr::Cast<Vyr::GUIWidget>(window->FindObject("Buttons"));
  for (const char* label : {"CameraSensitivityLabel", "TextUILabel", "CardUILabel", "BattleUILabel"})
    rows.emplace_back(label, Vyr::Cast<Vyr::GUIWidget>(buttons->FindObject(label)));
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& [name, row] = rows[i];
    // This must be fatal, because the row is dereferenced right below.
    ASSERT_NE(row, nullptr) << name;
    const Vyr::GUIRect r = ScreenRect(row);
    EXPECT_TRUE(r.left >= frame.left && r.right <= frame.right && r.top >= frame.top && r.bottom <= frame.bottom)
        << name << " lies inside the window";
    EXPECT_GT(Drawn(image, r), 20) << name << " is drawn";
    // Comparing with earlier rows only takes each pair once, 153 pairs for 18 rows, and those rows
    // have already passed the null check.
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(r, ScreenRect(rows[j].second))) << name << " / " << rows[j].first;
    Vyr::GUIWidget* text = row;
    // A combo box keeps its text in a label widget of its own, so that one is read instead.
    if (auto* combo = Vyr::Cast<DskComboWidget>(row)) text = combo->GetLabelWidget();
    if (text->GetUseTable()) {
      EXPECT_EQ(text->GetDisplayLabel().find("not found"), std::string::npos) << name << " has its English text";
    }
  }
  // Comparing with an empty list prints the offending lines when it fails.
  EXPECT_EQ(this->Problems(), std::vector<std::string>{});
  this->log->lines.clear();
}

using OptionsWindowGl1080 = OptionsWindowGl<1920, 1080>;
using OptionsWindowGl720 = OptionsWindowGl<1280, 720>;

// One test a size: the built content is the slow part.
TEST_F(OptionsWindowGl1080, TheWindowShowsEveryRowInBothTextSizes) {
  ShowOptions(1);
  ShowOptions(2);
}
TEST_F(OptionsWindowGl720, TheWindowShowsEveryRowInBothTextSizes) {
  ShowOptions(1);
  ShowOptions(2);
}

}  // namespace
