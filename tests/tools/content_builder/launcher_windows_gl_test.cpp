// The launcher's settings and service windows drawn for real on the OpenGL device (SDL's offscreen
// driver, Mesa's llvmpipe) from the frames, atlas, icons, fonts and English texts the content builder
// makes, at 1280 x 720 and 1920 x 1080: every caption fits inside its control and shows there, no
// text shows a missing string id, and the first-start language window's chosen entry stays readable
// on its glow. The pictures are written to VYR_TEST_TMP when it is set.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_listbox.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/text/font.h"
#include "engine/text/text_markup.h"
#include "launcher/app/window_manage_profiles.h"
#include "launcher/app/window_profile.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/gui_param_object.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/message_box2.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/widget_listbox.h"
#include "launcher/gui/window_changelog.h"
#include "launcher/gui/window_extras.h"
#include "launcher/gui/window_language_select.h"
#include "launcher/gui/window_languages.h"
#include "launcher/gui/window_options.h"
#include "launcher/gui/window_resolution.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/window_resolution_confirm.h"
#include "launcher/gui/window_resolution_mode.h"
#include "launcher/services/feedback_window.h"
#include "launcher/services/launcher_config_manager.h"
#include "launcher/services/window_news.h"
#include "launcher/services/window_newsletter.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/scratch_folder.h"
#include "tests/tools/content_builder/launcher_content_package.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/launcher_service_content.h"

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;

using LauncherContentTest::Luminance;

// Fixture for one screen size. It replaces the global settings, hooks and folders the windows rely
// on with fixed ones, and offers checks that walk a window's widget tree. Window positions and
// sizes are in units of a 1920 x 1080 design screen whatever W and H are; Scale() turns them into
// pixels of the picture.
template <uint32_t W, uint32_t H>
class LauncherWindowsGl : public LauncherContentTest::LauncherGlTest<W, H> {
 protected:
  using Base = LauncherContentTest::LauncherGlTest<W, H>;
  using Base::Scale;
  using Base::Shoot;
  using Base::dir_;
  void SetUp() override {
    Base::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // rest would run on a half-prepared fixture.
    if (this->HasFatalFailure()) return;
    this->EnterScratchFolder("launcher_windows_gl");
    // Fixed answers stand in for the real display, so the resolution window's list does not depend
    // on the machine that runs the test. Five modes are offered, and the sub-window test asks for
    // at least four rows.
    OrvSettings::SetDisplayEnvironment(OrvDisplayEnvironment{
        [] {
          return std::vector<OrvDisplayMode>{{1280, 720, 60}, {1366, 768, 60}, {1600, 900, 60}, {1920, 1080, 60},
                                             {2560, 1080, 60}};
        },
        [] { return std::pair<int32_t, int32_t>{1920, 1080}; },
        [] { return std::optional<std::pair<int32_t, int32_t>>(std::pair<int32_t, int32_t>{1920, 1040}); }});
    // The configuration folder is the scratch folder, the same one in which the options test
    // creates and removes peripheral.txt.
    OrvModConfig::SetFolder(dir_.string());
    // Drops what an earlier test may have left remembered about the peripheral file. The options
    // test repeats this before each of its two windows, because it changes the file between them.
    OrvWindowOptions::ForgetPeripheralFile();
    // The hooks are global, so they are emptied before the ones below are set. Those are either
    // empty functions or fixed answers, which keeps the windows from acting on anything outside
    // the test.
    GetOrvGuiHooks() = OrvGuiHooks{};
    GetOrvGuiHooks().applyDisplaySettings = [] {};
    GetOrvGuiHooks().getCursorHidden = [] { return false; };
    GetOrvGuiHooks().setCursorHidden = [](bool) {};
    GetOrvGuiHooks().loadSupporterStrings = [] {};
    GetOrvGuiHooks().reloadLauncherConfig = [] {};
    GetOrvGuiHooks().mainMenuExists = [] { return false; };

    // The package is filled through this pointer and then inserted into the root, after which the
    // windows and the string table can find its files by name.
    auto* package = new VyrTest::MemoryPackage("launcher content");
    std::string error;
    ASSERT_TRUE(LauncherContentTest::AddAtlasAndFonts(package, error)) << error;
    // Despite its name, the map gathers textures as well as frames. Every builder below adds to
    // it, and the keys become the file names in the package.
    std::map<std::string, std::vector<uint8_t>> frames;
    ASSERT_TRUE(Vyr::Content::BuildLauncherSettingsFrames(frames, error)) << error;
    // The index operator creates an empty entry under the frame's file name and hands it to the
    // builder to fill. The message box frame below is made in the same way.
    ASSERT_TRUE(Vyr::Content::BuildSelectLanguageFrame(frames[Vyr::Content::kSelectLanguageFrame]));
    ASSERT_TRUE(Vyr::Content::BuildMessageBoxFrame(frames[Vyr::Content::kMessageBoxFrame]));
    ASSERT_TRUE(Vyr::Content::BuildServiceFrames(frames, error)) << error;
    ASSERT_TRUE(Vyr::Content::BuildServiceTextures(CONTENT_FONT, frames, error)) << error;
    // This runs after the last builder, as entries added to the map later would not reach the
    // package.
    for (const auto& [name, bytes] : frames) package->Put(name, bytes);
    const std::string strings = LauncherContentTest::EnglishTexts("launcher.utf8");
    // Stops here when no texts were produced, so the cause is reported at once and not as a
    // missing caption in every window.
    ASSERT_FALSE(strings.empty());
    package->Put("launcher.utf8", strings);
    this->root->InsertObject(package, Vyr::Root::PACKAGES);
    // Needs the package in the root already. A count of zero would leave the table without the ids
    // that the caption checks look up.
    ASSERT_GT(this->root->LoadStrings("launcher.utf8"), 0);

    OrvSettings* settings = OrvSettings::Instance();
    // The settings are given the size the fixture draws at, so that both agree before any window
    // is opened.
    settings->SetResolution(static_cast<int32_t>(W), static_cast<int32_t>(H), false);
    settings->SetFullscreen(2, false);
    this->UseLauncherDrawer();
  }
  // Puts the shared state back to its defaults, so that the next test does not inherit this one's
  // hooks, display modes or folder. The configuration folder is changed before the scratch folder
  // is left, and the base comes last because the steps before it may still need what it set up.
  void TearDown() override {
    GetOrvGuiHooks() = OrvGuiHooks{};
    OrvSettings::SetDisplayEnvironment(OrvDisplayEnvironment{});
    OrvModConfig::SetFolder("");
    OrvWindowOptions::ForgetPeripheralFile();
    this->LeaveScratchFolder();
    Base::TearDown();
  }

   // Every button and check box of the window with a caption: the caption fits inside the control,
  // and the control's area on screen holds the caption's bright pixels.
  void ExpectCaptionsInside(Vyr::GUIFrame* window, const Vyr::RgbaImage& image) {
    // Counts the controls that were checked to the end. Without it a window with no captions at
    // all would pass, as every other expectation sits inside the visit.
    int checked = 0;
    // A std::function and not a plain lambda variable, because the visit calls itself for the
    // children and so needs a name it can capture by reference.
    std::function<void(Vyr::GUIWidget*, Vyr::Point3D<float>)> visit = [&](Vyr::GUIWidget* widget,
                                                                          Vyr::Point3D<float> offset) {
      // A widget's position is relative to its parent, so the offsets add up on the way down. In a
      // window at (100, 50), a button at (20, 30) lies at (120, 80) on the design screen.
      const Vyr::Point3D<float> at = offset + widget->GetPosition();
      // The children are visited before the early returns below, so controls inside a plain panel,
      // or inside another control, are reached even when this widget itself is skipped.
      for (Vyr::GUIWidget* child : widget->Widgets().Members()) visit(child, at);
      // From the return below onwards at least one of the two pointers is set, and `button`
      // decides which control's measures apply.
      auto* button = Vyr::Cast<Vyr::GUIButton>(widget);
      auto* box = Vyr::Cast<Vyr::GUICheckbox>(widget);
      if (!button && !box) return;
      const std::string caption = widget->GetDisplayLabel();
      // A control without a caption has nothing to measure and does not add to `checked`.
      if (caption.empty()) return;
      // The round icon button's skin shows its picture in place of the caption.
      for (Vyr::GUIWidget* child : widget->Widgets().Members())
        if (auto* params = Vyr::Cast<OrvGUIParamObject>(child); params && params->GetButtonType() == 5) return;
      // Adds the widget's name and caption to each failure message below; otherwise one line
      // number would stand for every control of the window.
      SCOPED_TRACE(widget->GetName() + ": " + caption);
      Vyr::Font* font = button ? button->GetFont() : box->GetFont();
      // Inside the lambda a failed ASSERT leaves only this visit. The other widgets are still
      // checked, and the test is marked as failed.
      ASSERT_NE(font, nullptr);
      // Text that is shown as written needs no entry in the string table; a label that is looked
      // up must have one.
      EXPECT_TRUE(this->root->GetStringTable().HasString(widget->GetLabel()) || !widget->GetUseTable());
      // The caption is laid out in a rectangle far larger than any control, so it is not wrapped
      // or cut, and the x of its end is its full width on one line.
      const float width = font->GetTextEndInRect(Vyr::TextRect{0, 0, 100000, 100000}, caption.c_str(), 1.2f, 0,
                                                 nullptr).x;
      const Vyr::Point2D<float> size = widget->GetSize();
      // A button keeps 20 units free on both sides, while a check box gives up 38 units on the
      // left, before its caption. At a width of 200 that leaves 160 for a button's caption and 162
      // for a check box's.
      const float room = button ? size.x - 2 * 20 : size.x - 38;
      EXPECT_LE(width, room) << "the caption runs out of its control";
      // The width alone is not enough: a line taller than the control would run over its upper or
      // lower edge.
      EXPECT_LE(static_cast<float>(font->GetFontHeight()), size.y);
      // Bright caption pixels inside the control's rectangle on screen.
      const float left = button ? at.x : at.x + 38;
      // Converts design units to pixels and drops the fraction. At 1280 x 720 the scale is two
      // thirds, so a left edge at 120 becomes pixel column 80.
      const int x0 = static_cast<int>(left * Scale()), x1 = static_cast<int>((at.x + size.x) * Scale());
      const int y0 = static_cast<int>(at.y * Scale()), y1 = static_cast<int>((at.y + size.y) * Scale());
      int bright = 0;
      // The bounds are cut to the picture, so a control partly off the screen reads no pixel
      // outside it. The explicit `int` is needed because H is unsigned and y1 is not, and std::min
      // cannot deduce one type from both.
      for (int y = std::max(0, y0); y < std::min<int>(H, y1); ++y)
        for (int x = std::max(0, x0); x < std::min<int>(W, x1); ++x)
          if (Luminance(image.Pixel(x, y)) > 0.75f) ++bright;
      // Measuring the width says nothing about drawing, so this asks for at least nine pixels
      // brighter than 0.75. A caption that is hidden, covered or drawn too dark fails here even
      // when it would fit.
      EXPECT_GT(bright, 8) << "no caption shows inside the control";
      ++checked;
    };
    // The walk starts with a zero offset at the window itself, whose own position is added by the
    // first visit.
    visit(window, {});
    EXPECT_GT(checked, 0);
  }
  // Every text the window looks up in the string table is there.
  void ExpectNoMissingStrings(Vyr::GUIWidget* widget) {
    // Walks the whole tree, so labels and list texts kept as widgets are covered too, not just the
    // buttons and check boxes that ExpectCaptionsInside looks at.
    for (Vyr::GUIWidget* child : widget->Widgets().Members()) ExpectNoMissingStrings(child);
    // Widgets with an empty label, or with text that is shown as written, have no id to look up
    // and are passed over.
    if (widget->GetUseTable() && !widget->GetLabel().empty()) {
      EXPECT_TRUE(this->root->GetStringTable().HasString(widget->GetLabel()))
          << widget->GetName() << " shows the missing id " << widget->GetLabel();
    }
  }
  // A service window on screen: captions inside their controls, no missing id, inside the screen.
  void ExpectServiceWindow(Vyr::GUIFrame* window, const std::string& name) {
    SCOPED_TRACE(name);
    // The window is drawn once, and the same picture serves the caption check, which counts its
    // pixels.
    const Vyr::RgbaImage image = Shoot(window, name);
    ExpectCaptionsInside(window, image);
    ExpectNoMissingStrings(window);
    const Vyr::Point3D<float> at = window->GetPosition();
    // The limits are those of the design screen, so they are the same for both fixtures: a window
    // that ends at x = 1900 passes at 1280 x 720 as well.
    EXPECT_GE(at.x, 0);
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.x + window->GetSize().x, 1920) << "the window fits the screen";
    EXPECT_LE(at.y + window->GetSize().y, 1080) << "the window fits the screen";
  }
};

// The options test opens its window once with an empty peripheral.txt and once without the file.
// The missing frame test collects the error box through showAboveAll, which must be set before the
// load fails, and holds it in a strong reference while it is examined. The language test takes the
// brightest pixel around the caption's centre as text and the median as background, since glyphs
// cover less than half of that area. With text at 1.0, a background of 0.18 gives 1.05 / 0.23,
// about 4.57, and passes; 0.20 gives 4.2 and fails.
#define LAUNCHER_WINDOW_SHOTS(Fixture)                                                                          \
  TEST_F(Fixture, TheOptionsWindowShowsItsControlsWithTheirCaptions) {                                          \
    for (bool extras : {true, false}) {                                                                         \
      SCOPED_TRACE(extras ? "with extras" : "without extras");                                                  \
      OrvWindowOptions::ForgetPeripheralFile();                                                                 \
      if (extras)                                                                                               \
        std::ofstream(dir_ / "peripheral.txt") << "";                                                           \
      else                                                                                                      \
        fs::remove(dir_ / "peripheral.txt");                                                                    \
      StrongRef<OrvWindowOptions> window(OrvWindowOptions::Open());                                             \
      EXPECT_EQ(window->GetLabel(), "Duskvane settings");                                                      \
      const Vyr::RgbaImage image = Shoot(window.Get(), extras ? "options_extras" : "options");                  \
      ExpectCaptionsInside(window.Get(), image);                                                                \
      EXPECT_LE(window->GetPosition().y + window->GetSize().y, 1080) << "the window fits the screen";          \
    }                                                                                                           \
  }                                                                                                             \
  TEST_F(Fixture, TheSubWindowsShowTheirControlsWithTheirCaptions) {                                            \
    {                                                                                                           \
      StrongRef<OrvWindowResolution> window(new OrvWindowResolution("Game Resolution"));                        \
      window->Init();                                                                                           \
      ASSERT_NE(window->GetList(), nullptr);                                                                    \
      EXPECT_GE(window->GetList()->Rows().size(), 4u);                                                          \
      ExpectCaptionsInside(window.Get(), Shoot(window.Get(), "resolution"));                                    \
    }                                                                                                           \
    {                                                                                                           \
      StrongRef<OrvWindowResolutionMode> window(new OrvWindowResolutionMode("Window Mode"));                    \
      ExpectCaptionsInside(window.Get(), Shoot(window.Get(), "display_mode"));                                  \
    }                                                                                                           \
    {                                                                                                           \
      StrongRef<OrvWindowResolutionConfirm> window(OrvWindowResolutionConfirm::Open());                         \
      ASSERT_NE(window->GetRevertingLabel(), nullptr);                                                          \
      ExpectCaptionsInside(window.Get(), Shoot(window.Get(), "confirm_resolution"));                            \
    }                                                                                                           \
    {                                                                                                           \
      StrongRef<OrvWindowExtras> window(new OrvWindowExtras("Languages"));                                      \
      ASSERT_NE(window->GetBox(OrvWindowExtras::RAZER), nullptr);                                               \
      ExpectCaptionsInside(window.Get(), Shoot(window.Get(), "extras"));                                        \
    }                                                                                                           \
    {                                                                                                           \
      StrongRef<OrvWindowLanguages> window(new OrvWindowLanguages("Languages"));                                \
      ASSERT_NE(window->GetOkButton(), nullptr);                                                                \
      ExpectCaptionsInside(window.Get(), Shoot(window.Get(), "languages"));                                     \
    }                                                                                                           \
  }                                                                                                             \
  TEST_F(Fixture, TheProfileWindowsShowTheirControlsWithTheirCaptions) {                                        \
    StrongRef<OrvWindowManageProfiles> manage(OrvWindowManageProfiles::Open());                                 \
    ASSERT_NE(manage->GetList(), nullptr);                                                                      \
    EXPECT_FALSE(manage->IsAbandoned());                                                                        \
    this->ExpectServiceWindow(manage.Get(), "manage_profiles");                                                 \
    StrongRef<OrvWindowProfile> name(new OrvWindowProfile("Profile"));                                          \
    name->Setup(0, nullptr, nullptr);                                                                           \
    this->ExpectServiceWindow(name.Get(), "profile_name");                                                      \
  }                                                                                                             \
  TEST_F(Fixture, AWindowWithoutItsFrameFileGivesWayToAnErrorBoxThatNamesTheFile) {                            \
    std::vector<StrongRef<Vyr::GUIFrame>> boxes;                                                                \
    GetOrvGuiHooks().showAboveAll = [&](Vyr::GUIFrame* box) { boxes.emplace_back(box); };                       \
    StrongRef<Vyr::GUIFrame> window(new Vyr::GUIFrame("Lost window"));                                          \
    EXPECT_FALSE(OrvLoadFrameFile(*window, "frames\\lost_window.proto_frm", true));                             \
    EXPECT_TRUE(window->IsAbandoned());                                                                         \
    ASSERT_EQ(boxes.size(), 1u);                                                                                \
    auto* box = Vyr::Cast<OrvMessageBox2>(boxes[0].Get());                                                      \
    ASSERT_NE(box, nullptr);                                                                                    \
    const std::string message = box->GetMessage();                                                              \
    /* The path as written: its backslash starts no text escape. */                                             \
    EXPECT_NE(message.find(Vyr::TextMarkup::Escape("frames\\lost_window.proto_frm")), std::string::npos) << message;\
    EXPECT_EQ(message.find("String not found"), std::string::npos) << message;                                  \
    EXPECT_EQ(box->GetDisplayLabel(), "Window not available");                                                  \
    ASSERT_NE(box->GetOkButton(), nullptr);                                                                     \
    this->ExpectServiceWindow(box, "window_missing");                                                           \
  }                                                                                                             \
  TEST_F(Fixture, TheFirstStartLanguageWindowKeepsTheChosenEntryReadable) {                                     \
    StrongRef<OrvWindowLanguageSelect> window(new OrvWindowLanguageSelect(""));                                 \
    ASSERT_EQ(window->GetEntries().size(), 1u);                                                                 \
    auto* english = static_cast<Vyr::GUIButton*>(window->GetEntries()[0].button.Get());                         \
    ASSERT_NE(english, nullptr);                                                                                \
    ASSERT_TRUE(english->down) << "English is the chosen entry";                                                \
    const Vyr::RgbaImage image = Shoot(window.Get(), "select_language");                                        \
    ExpectCaptionsInside(window.Get(), image);                                                                  \
    /* The band of the caption: its text pixels against what lies under them. */                             \
    const Vyr::Point3D<float> at = window->GetPosition() + english->GetPosition();                              \
    const Vyr::Point2D<float> size = english->GetSize();                                                        \
    const float cx = at.x + size.x / 2, cy = at.y + size.y / 2;                                                 \
    std::vector<float> under;                                                                                   \
    float text = 0;                                                                                             \
    for (int y = static_cast<int>((cy - 10) * Scale()); y < static_cast<int>((cy + 10) * Scale()); ++y)          \
      for (int x = static_cast<int>((cx - 50) * Scale()); x < static_cast<int>((cx + 50) * Scale()); ++x) {      \
        const float l = Luminance(image.Pixel(x, y));                                                           \
        text = std::max(text, l);                                                                               \
        under.push_back(l);                                                                                     \
      }                                                                                                         \
    std::sort(under.begin(), under.end());                                                                      \
    const float background = under[under.size() / 2];                                                           \
    EXPECT_GT(text, 0.8f) << "the caption is white";                                                           \
    EXPECT_GE((text + 0.05f) / (background + 0.05f), 4.5f) << "caption against its glow, background " << background; \
  }

// Each window lives in a block of its own, so its reference is dropped before the next one is
// opened. The news record is given both a picture and a web option, because the test requires the
// window to have an image and an action button. The changelog is read from the content sources on
// disk and not from the package, and must give more than six rows, so shortening that file can
// fail this test.
#define LAUNCHER_SERVICE_WINDOW_SHOTS(Fixture)                                                                  \
  TEST_F(Fixture, TheServiceWindowsShowTheirTextsAndControls) {                                                 \
    {                                                                                                           \
      OrvLauncherNewsInfo news;                                                                                 \
      news.gameId = 2;                                                                                          \
      news.image = 1;                                                                                           \
      news.title = "The winter update is out";                                                                  \
      news.text = "New cards, a new hero and a calmer town square. Read what changed in the full notes.";       \
      OrvLauncherGameOption option;                                                                             \
      option.name = "Read the notes";                                                                           \
      option.type = OrvGameOptionWeb;                                                                           \
      option.url = "https://example.invalid/notes";                                                             \
      news.option = option;                                                                                     \
      StrongRef<OrvWindowNews> window(OrvWindowNews::Create(news));                                             \
      ASSERT_NE(window->GetImage(), nullptr);                                                                   \
      ASSERT_NE(window->GetActionButton(), nullptr);                                                            \
      ExpectServiceWindow(window.Get(), "news");                                                                \
    }                                                                                                           \
    {                                                                                                           \
      StrongRef<OrvWindowChangelog> window(new OrvWindowChangelog("Changelog"));                                \
      window->LoadChangelog(std::string(CONTENT_SOURCES) + "/" + Vyr::Content::kChangelogFile);                 \
      ASSERT_GT(window->GetList()->GetRowCount(), 6u);                                                          \
      ExpectServiceWindow(window.Get(), "changelog");                                                           \
    }                                                                                                           \
    {                                                                                                           \
      StrongRef<OrvFeedbackWindow> window(new OrvFeedbackWindow("feedback"));                                   \
      ExpectServiceWindow(window.Get(), "feedback");                                                            \
    }                                                                                                           \
    {                                                                                                           \
      StrongRef<OrvWindowNewsletter> window(new OrvWindowNewsletter("newsletter"));                             \
      ExpectServiceWindow(window.Get(), "newsletter");                                                          \
    }                                                                                                           \
  }

// The fixtures are plain classes because TEST_F builds its class names from the fixture's name.
// This is also why the macros can call inherited helpers such as Shoot without `this->`, which the
// template itself needs for members of its dependent base.
class LauncherWindows720 : public LauncherWindowsGl<1280, 720> {};
class LauncherWindows1080 : public LauncherWindowsGl<1920, 1080> {};
// Both macros are expanded for both sizes: five window tests and one service test each, twelve in
// all. A test added to either macro therefore runs at both sizes, and its name must differ from
// those in the other macro.
LAUNCHER_WINDOW_SHOTS(LauncherWindows720)
LAUNCHER_WINDOW_SHOTS(LauncherWindows1080)
LAUNCHER_SERVICE_WINDOW_SHOTS(LauncherWindows720)
LAUNCHER_SERVICE_WINDOW_SHOTS(LauncherWindows1080)

}  // namespace
