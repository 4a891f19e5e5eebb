// The game's options window drawn for real on the OpenGL device (SDL's offscreen driver) from the
// built content at both screen sizes, with normal and with large text: it loads without a warning,
// every row shows its English text, stays inside the window and clear of the others, and draws
// where it stands. Its "Sound, Display & Language" leads to the launcher's settings windows, which open
// whole with the launcher's packages gone as the game runs. With VYR_TEST_TMP set the frames are
// written out as PNG files to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_slider.h"
#include "engine/render/graphics.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/options_window.h"
#include "launcher/app/wiring.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/gui/window_language_select.h"
#include "launcher/gui/window_options.h"
#include "launcher/gui/window_resolution.h"
#include "launcher/menu/game_intro_player.h"
#include "tests/game/screens/common/screen_shots_gl.h"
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

// `W` and `H` are the screen size in pixels, while widgets are placed in a 1920x1080 design space
// whatever the screen size. The fixture runs the game's drawer and game object on a scratch copy
// of the built content.
template <uint32_t W, uint32_t H>
class OptionsWindowGl : public WindowShots::ScreenShotsGl<W, H> {
  using Base = WindowShots::ScreenShotsGl<W, H>;

 public:
  void SetUp() override {
    Base::SetUp();
    // A failed ASSERT in the base `SetUp` only returns from that function, so it has to be checked
    // here before anything uses the device or `root`.
    if (this->HasFatalFailure()) return;
    const fs::path folder = VyrTest::MakeScratchFolder("options_window_gl");
    std::string error;
    ASSERT_TRUE(VyrTest::CopyBuiltContent(VyrTest::BuiltContent::STARTUP, folder, error)) << error;
    // Relative paths resolve against the current folder, so it moves to the scratch copy before
    // the packages are loaded.
    fs::current_path(folder);
    OrvModConfig::SetFolder(folder.string());
    for (const auto& package : Vyr::Content::StartupPackages())
      ASSERT_NE(this->root->LoadPackage(package.name, package.inMemory, true), nullptr) << package.name;
    // The current settings object is dropped before the folder changes, so that values from an
    // earlier test are not carried into this one.
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder(folder.string());
    drawer_ = new DskDuskvaneGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer_.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer_.Get());
    game_ = new DuskvaneGame(DuskvaneGame::kInstanceName);
    game_->OnLanguageChanged();
    this->root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    // Messages from the setup are discarded; `Problems` then reports what the window itself
    // causes.
    this->log->Clear();
  }
  void TearDown() override {
    // A test that stops in the middle of a frame leaves it begun, and it has to be ended before
    // the device is torn down.
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    // This variant is global and would carry the large text over into the next test.
    Vyr::GUILargeTextVariant.reset();
    // The game goes first, while the settings, folders and drawer are still in place; the drawer
    // is released only after it has been unregistered.
    game_.Reset();
    Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder("");
    OrvModConfig::SetFolder("");
    Vyr::IGUIDrawer::UnregisterAll();
    drawer_.Reset();
    Base::TearDown();
  }
  // Pixels of the design-space rectangle that differ from the background.
  static int Drawn(const Vyr::RgbaImage& image, Vyr::GUIRect r) {
    // Both screen sizes are 16:9, so one factor serves both axes. At 1280x720 it is 2/3, and a
    // design rectangle from 300 to 600 covers pixels 200 to 400.
    const float s = static_cast<float>(W) / 1920.0f;
    int drawn = 0;
    // The lower bound is clamped before the cast because converting a negative float to an
    // unsigned integer is undefined. The upper bound keeps the reads inside the image.
    for (uint32_t y = static_cast<uint32_t>(std::max(0.0f, r.top * s)); y < std::min<float>(H, r.bottom * s); ++y)
      for (uint32_t x = static_cast<uint32_t>(std::max(0.0f, r.left * s)); x < std::min<float>(W, r.right * s); ++x)
        if (RenderTest::ChannelDifference(image.Pixel(x, y), WindowShots::kBackdrop) > 24) ++drawn;
    return drawn;
  }
  void ShowOptions(uint8_t textSize);

  Vyr::StrongRef<DskDuskvaneGUIDrawer> drawer_;
  Vyr::StrongRef<DuskvaneGame> game_;
};

// The result is in design-space units, so it can be compared with 1920x1080 at either screen size;
// `Drawn` converts it to pixels.
Vyr::GUIRect ScreenRect(Vyr::GUIWidget* widget) {
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  return {at.x, at.y, at.x + size.x, at.y + size.y};
}

// Every text of the widget and the widgets inside it is found in the string table.
void ExpectEveryTextFound(Vyr::GUIWidget* widget) {
  EXPECT_EQ(widget->GetDisplayLabel().find("String not found"), std::string::npos)
      << widget->GetName() << ": " << widget->GetDisplayLabel();
  std::vector<Vyr::Object*> children;
  widget->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  // Children that are not widgets make the cast return null and are skipped; the others are
  // searched in turn down to the innermost.
  for (Vyr::Object* child : children)
    if (auto* inner = Vyr::Cast<Vyr::GUIWidget>(child)) ExpectEveryTextFound(inner);
}

bool Overlap(const Vyr::GUIRect& a, const Vyr::GUIRect& b) {
  // The comparisons are strict, so rows that only share an edge do not overlap: 0 to 10 and 10 to
  // 20 fail on 10 < 10.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

template <uint32_t W, uint32_t H>
void OptionsWindowGl<W, H>::ShowOptions(uint8_t textSize) {
  SCOPED_TRACE(testing::Message() << "text size " << int(textSize));
  DskGameplaySettings& settings = game_->GetDuskvaneData().settings;
  settings.CurrentProfile().textUiSize = textSize;
  // The text size is applied before the window is constructed, so the window is built with the
  // size being tested.
  settings.FollowTextUiSize();
  game_->GetDuskvaneData().tutorialsSeen = {"seen"};
  Vyr::StrongRef<DskOptionsWindow> window(new DskOptionsWindow(DskOptionsWindow::kName));
  // The window is put straight into its open state at full progress, then gets ten updates of 1/30
  // s, a third of a second in all, before the picture is taken.
  window->SetState(Vyr::GUIFrame::OPEN);
  window->SetProgress(1);
  for (int i = 0; i < 10; ++i) window->UpdateWidget(1.0f / 30, {0, 0, 0});
  const Vyr::RgbaImage image = this->Shoot(window.Get(), "options_window_text" + std::to_string(textSize));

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
  auto* buttons = Vyr::Cast<Vyr::GUIWidget>(window->FindObject("Buttons"));
  for (const char* label : {"CameraSensitivityLabel", "TextUILabel", "CardUILabel", "BattleUILabel"})
    rows.emplace_back(label, Vyr::Cast<Vyr::GUIWidget>(buttons->FindObject(label)));
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& [name, row] = rows[i];
    // This stops at the first missing row, so the overlap loop below only meets earlier rows
    // already known to be non-null.
    ASSERT_NE(row, nullptr) << name;
    const Vyr::GUIRect r = ScreenRect(row);
    EXPECT_TRUE(r.left >= frame.left && r.right <= frame.right && r.top >= frame.top && r.bottom <= frame.bottom)
        << name << " lies inside the window";
    // The count is in screen pixels after scaling, so the same minimum is asked of a smaller area
    // at 1280x720.
    EXPECT_GT(Drawn(image, r), 20) << name << " is drawn";
    // Comparing with earlier rows only tests each pair once: 18 rows give 153 pairs.
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(r, ScreenRect(rows[j].second))) << name << " / " << rows[j].first;
    Vyr::GUIWidget* text = row;
    // A combo's text sits in its label widget, so the table check looks there instead of at the
    // row.
    if (auto* combo = Vyr::Cast<DskComboWidget>(row)) text = combo->GetLabelWidget();
    // A text that does not come from the string table has no entry that could be missing.
    if (text->GetUseTable()) {
      EXPECT_EQ(text->GetDisplayLabel().find("not found"), std::string::npos) << name << " has its English text";
    }
  }
  EXPECT_EQ(this->Problems(), std::vector<std::string>{});
  // Clearing the log lets the next call in the same test start with none of this call's messages.
  this->log->Clear();
}

using OptionsWindowGl1080 = OptionsWindowGl<1920, 1080>;
using OptionsWindowGl720 = OptionsWindowGl<1280, 720>;

// One test a size: the built content is the slow part.
TEST_F(OptionsWindowGl1080, TheWindowShowsEveryRowInBothTextSizes) {
  // An ASSERT that fails inside `ShowOptions` ends only that call, so the second text size is
  // still tried.
  ShowOptions(1);
  ShowOptions(2);
}
TEST_F(OptionsWindowGl720, TheWindowShowsEveryRowInBothTextSizes) {
  ShowOptions(1);
  ShowOptions(2);
}

// The game as it runs: the program's wiring, the launcher's drawer made while the launcher's packages
// were mounted, those packages gone, the launcher's and the game's strings loaded.
template <uint32_t W, uint32_t H>
class OptionsSubWindowsGl : public OptionsWindowGl<W, H> {
  using Base = OptionsWindowGl<W, H>;

 public:
  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    // The launcher's drawer has to be made before its packages are unmounted below. It is
    // registered as well, but the game's drawer is made current again, as it would be during play.
    launcherDrawer_ = new OrvGUIDrawer();
    Vyr::IGUIDrawer::Register(launcherDrawer_.Get());
    Vyr::IGUIDrawer::SetCurrent(this->drawer_.Get());
    OrvWiring::Bind();
    OrvGameIntroPlayer::UnmountLauncherPackages();
    OrvSettings* settings = OrvSettings::Instance();
    settings->SetupLanguage();
    // A size every list holds: one of the game's own.
    settings->SetResolution(1920, 1080, false);
    settings->LoadLanguage(false);
    screen_ = new Vyr::GUIWidget("screen");
    this->log->Clear();
  }
  void TearDown() override {
    // The windows held by the screen go before the drawers they draw with.
    screen_.Reset();
    Vyr::IGUIDrawer::UnregisterAll();
    launcherDrawer_.Reset();
    Base::TearDown();
  }
  // The open window of class T in front once the swap to it has run its frames, or null.
  template <class T>
  T* Front() {
    // The check comes before the update, so a window already open costs no frame. The swap gets at
    // most 120 updates of 1/30 s, 4 seconds of window time. Requiring the OPEN state passes over a
    // window that is still listed but is opening or closing.
    for (int i = 0; i < 120; ++i) {
      std::vector<Vyr::Object*> shown;
      screen_->EnumObjects(Vyr::GUIWidget::WIDGETS, shown);
      for (Vyr::Object* object : shown)
        if (auto* window = Vyr::Cast<T>(object); window && window->GetState() == Vyr::GUIFrame::OPEN) return window;
      screen_->UpdateWidget(1.0f / 30, {0, 0, 0});
    }
    return nullptr;
  }
  // What a click on the button sends, once a player could reach it: enabled and on the screen.
  void Click(Vyr::GUIButton* button, const char* what) {
    ASSERT_NE(button, nullptr) << what;
    EXPECT_TRUE(button->IsEnabled()) << what;
    const Vyr::GUIRect r = ScreenRect(button);
    // The last two comparisons reject an empty rectangle, which would otherwise pass as lying on
    // the screen.
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1920 && r.bottom <= 1080 && r.right > r.left &&
                r.bottom > r.top)
        << what << " lies on the screen";
    // The event goes directly to the button's parents without any mouse hit test, which is why the
    // checks above ask whether the button could be reached.
    Vyr::Event clicked(&Vyr::GUIEventActivated, button->GetEventId(), button);
    button->SendEventToParents(&clicked);
  }
  // Every warning and error but the game's own language folders, which this content ships as packages.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const std::string& line : Base::Problems())
      if (line.find("-> Folder not found") == std::string::npos) out.push_back(line);
    return out;
  }
  void WalkTheSettingsWindows();

  Vyr::StrongRef<OrvGUIDrawer> launcherDrawer_;
  Vyr::StrongRef<Vyr::GUIWidget> screen_;
};

template <uint32_t W, uint32_t H>
void OptionsSubWindowsGl<W, H>::WalkTheSettingsWindows() {
  Vyr::StrongRef<DskOptionsWindow> game(new DskOptionsWindow(DskOptionsWindow::kName));
  // The window is not forced open here; the updates in `Front` bring it to its open state.
  screen_->InsertObject(game.Get(), Vyr::GUIWidget::WIDGETS);
  ASSERT_EQ(Front<DskOptionsWindow>(), game.Get());
  Click(game->GetValButton(), "Sound, Display & Language");

  OrvWindowOptions* options = Front<OrvWindowOptions>();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->GetCustomDrawerObject(), launcherDrawer_.Get())
      << "laid out for the launcher's drawer, it keeps it over the game";
  EXPECT_EQ(options->GetDisplayLabel(), "Duskvane settings");
  // The cast also checks the control's type: anything but a slider gives null and fails.
  ASSERT_NE(Vyr::Cast<Vyr::GUISlider>(options->GetControl(OrvWindowOptions::SFX)), nullptr) << "the effects volume";
  ExpectEveryTextFound(options);
  this->Shoot(options, "options_sound_display_language");

  Click(Vyr::Cast<Vyr::GUIButton>(options->GetControl(OrvWindowOptions::LANGUAGE)), "Language");
  auto* language = Front<OrvWindowLanguageSelect>();
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->GetCustomDrawerObject(), launcherDrawer_.Get());
  ASSERT_FALSE(language->GetEntries().empty()) << "a button per language";
  // With nothing selected the index can be negative, so it is raised to 0 before indexing; the
  // ASSERT above guarantees that entry 0 exists. The next line then reports the wrong index
  // itself.
  EXPECT_EQ(language->GetEntries()[static_cast<size_t>(std::max(0, language->GetSelectedIndex()))].code, "en");
  EXPECT_EQ(language->GetSelectedIndex(), 0) << "the current language is chosen";
  ExpectEveryTextFound(language);
  this->Shoot(language, "options_language");
  Click(language->GetOkButton(), "the language window's OK");
  // The pointer is compared, not just the type: the same settings window must come back, because
  // `options` is used again for the resolution click.
  ASSERT_EQ(Front<OrvWindowOptions>(), options) << "OK leads back to the settings";

  Click(Vyr::Cast<Vyr::GUIButton>(options->GetControl(OrvWindowOptions::RESOLUTION)), "Resolution");
  auto* resolution = Front<OrvWindowResolution>();
  ASSERT_NE(resolution, nullptr);
  EXPECT_EQ(resolution->GetCustomDrawerObject(), launcherDrawer_.Get());
  ASSERT_NE(resolution->GetList(), nullptr);
  EXPECT_FALSE(resolution->GetList()->Rows().empty()) << "the display modes of the running device";
  // The setup chose 1920x1080, so a selected row is expected at both screen sizes; a negative
  // index would mean none was matched.
  EXPECT_GE(resolution->GetList()->GetSelected(), 0) << "the resolution in use is among them";
  ExpectEveryTextFound(resolution);
  // `ExpectEveryTextFound` visits widgets only, so the second text kept in each list row is
  // checked separately.
  for (const auto& row : resolution->GetList()->Rows())
    EXPECT_EQ(row.secondText.find("String not found"), std::string::npos) << row.text;
  this->Shoot(resolution, "options_resolution");
  Click(OrvFindChild<Vyr::GUIButton>(resolution, "btnCancel"), "the resolution window's Cancel");
  ASSERT_EQ(Front<OrvWindowOptions>(), options) << "Cancel leads back to the settings";

  // The log has not been cleared since the setup, so this covers the whole walk through all the
  // windows.
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

using OptionsSubWindowsGl1080 = OptionsSubWindowsGl<1920, 1080>;
using OptionsSubWindowsGl720 = OptionsSubWindowsGl<1280, 720>;

TEST_F(OptionsSubWindowsGl1080, TheLanguageAndResolutionWindowsOpenWholeWhileTheGameRuns) { WalkTheSettingsWindows(); }
TEST_F(OptionsSubWindowsGl720, TheLanguageAndResolutionWindowsOpenWholeWhileTheGameRuns) { WalkTheSettingsWindows(); }

}  // namespace
