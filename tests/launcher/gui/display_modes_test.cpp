/*
 * Checks which resolutions the settings offer and which one they suggest, against a made-up
 * adapter, screen and work area. The offered list joins the adapter's modes with design sizes and
 * sizes derived from modes of unusual shape; the log names the reason for an entry, which is how
 * the tests tell them apart. The suggestion is then taken from that list and depends on the screen
 * mode: 0 is a window, 1 full screen and 2 borderless. A test installs its screen before it uses
 * the settings.
 */
#include <algorithm>

#include "launcher/gui/settings.h"
#include "tests/launcher/gui/gui_fixture.h"

namespace LauncherGuiTest {
namespace {

class DisplayModesTest : public GuiTest {
 protected:
  // The lambdas hold copies, since they are called after this function has returned. Without a
  // work area the callback returns no value.
  void SetScreen(std::vector<OrvDisplayMode> adapter, int32_t screenW, int32_t screenH,
                 std::optional<std::pair<int32_t, int32_t>> work = std::nullopt) {
    OrvDisplayEnvironment environment;
    environment.adapterModes = [adapter] { return adapter; };
    environment.screenSize = [=] { return std::make_pair(screenW, screenH); };
    environment.workArea = [work] { return work; };
    environment.dialogFrameWidth = 3;
    environment.captionHeight = 23;
    OrvSettings::SetDisplayEnvironment(environment);
  }
  // Compares width and height and ignores the refresh rate.
  static bool Has(const std::vector<OrvDisplayMode>& list, int32_t w, int32_t h) {
    return std::any_of(list.begin(), list.end(), [&](const OrvDisplayMode& m) { return m.width == w && m.height == h; });
  }
};

TEST_F(DisplayModesTest, WideScreenSuggestsTheCappedDesignSizeInBorderlessMode) {
  SetScreen({{1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 144}, {2560, 1440, 60}}, 2560, 1440);
  OrvSettings* settings = OrvSettings::Instance();
  settings->LoadSupportedDisplayModes();
  const auto& modes = settings->GetSupportedModes();
  EXPECT_TRUE(log->Contains("2560 x 1440 (disp_native_physical)"));
  // The open bracket limits the count to list entries, which carry a reason, and leaves out the
  // "Suggested:" line.
  EXPECT_EQ(log->Count("1920 x 1080 ("), 1u);  // one entry whatever the refresh rates
  EXPECT_TRUE(Has(modes, 1920, 1200));          // game_native
  EXPECT_TRUE(std::is_sorted(modes.begin(), modes.end(), [](const OrvDisplayMode& a, const OrvDisplayMode& b) {
    return a.width < b.width || (a.width == b.width && a.height < b.height);
  }));
  EXPECT_EQ(settings->GetSuggestedWidth(), 1920);
  EXPECT_EQ(settings->GetSuggestedHeight(), 1080);
  EXPECT_TRUE(log->Contains("Suggested: 1920 x 1080"));
}

// The 4:3 mode is widened at its own height, 1200 x 16 / 10 = 1920. The ultrawide one is made
// taller at its own width, 2560 x 9 / 16 = 1440.
TEST_F(DisplayModesTest, OddAspectModesGiveDerivedSizes) {
  SetScreen({{1600, 1200, 60}, {2560, 1080, 60}}, 2560, 1440);
  std::vector<OrvDisplayMode> modes;
  OrvSettings::Instance()->EnumerateDisplayModes(modes, 2);
  EXPECT_TRUE(log->Contains("1600 x 1200 (disp_physical)"));
  EXPECT_TRUE(log->Contains("1920 x 1200 (clamped_x)"));
  EXPECT_TRUE(log->Contains("2560 x 1440 (clamped_y)"));  // the screen allows 1440
  // A derived size one pixel off a listed size counts as present.
  EXPECT_FALSE(Has(modes, 1921, 1080));
}

// The same 2560 x 1080 mode, but 1440 rows no longer fit a screen of 1080, so the taller size is
// not derived. The design sizes are listed even though the adapter reports neither.
TEST_F(DisplayModesTest, ClampedYNeedsRoomBelowTheBound) {
  SetScreen({{2560, 1080, 60}}, 2560, 1080);
  std::vector<OrvDisplayMode> modes;
  OrvSettings::Instance()->EnumerateDisplayModes(modes, 0);
  EXPECT_FALSE(Has(modes, 2560, 1440));
  EXPECT_TRUE(Has(modes, 1920, 1080));
  EXPECT_TRUE(Has(modes, 1920, 1200));
}

TEST_F(DisplayModesTest, LaptopScreenStillListsDesignSizes) {
  SetScreen({{1024, 768, 60}, {1280, 720, 60}, {1366, 768, 60}}, 1366, 768, std::make_pair(1366, 760));
  OrvSettings* settings = OrvSettings::Instance();
  // Set before loading, because the suggestion is worked out for the current screen mode.
  settings->SetFullscreen(0, false);
  settings->LoadSupportedDisplayModes();
  EXPECT_TRUE(log->Contains("1920 x 1080 (game_native)"));
  EXPECT_TRUE(log->Contains("1920 x 1200 (game_native)"));
  // Window mode: the largest 16:9 or 16:10 entry that fits the work area less the window frame.
  EXPECT_EQ(settings->GetSuggestedWidth(), 1280);
  EXPECT_EQ(settings->GetSuggestedHeight(), 720);
  EXPECT_TRUE(settings->IsResolutionUnadvised(1366, 768, 0));  // taller than the work area allows
  EXPECT_TRUE(settings->IsResolutionUnadvised(1024, 768, 1));  // 4:3
  EXPECT_FALSE(settings->IsResolutionUnadvised(1280, 720, 0));
}

// In a window of this screen no wide entry fits, so the first of the list is taken. Full screen
// goes by the adapter's modes and not by the 800 x 600 desktop.
TEST_F(DisplayModesTest, TinyScreenSuggestsTheFirstEntryInAWindowAndTheLargestDesignSizeInFullScreen) {
  SetScreen({{800, 600, 60}, {1920, 1200, 60}}, 800, 600);
  OrvSettings* settings = OrvSettings::Instance();
  std::vector<OrvDisplayMode> modes;
  settings->EnumerateDisplayModes(modes, 0);
  ASSERT_FALSE(modes.empty());
  auto window = settings->SuggestResolution(modes, 0);
  EXPECT_EQ(window, std::make_pair(modes.front().width, modes.front().height));
  // Emptied so that the entries of window mode cannot carry over into the second list.
  modes.clear();
  settings->EnumerateDisplayModes(modes, 1);
  EXPECT_EQ(settings->SuggestResolution(modes, 1), std::make_pair(1920, 1200));
}

// With no adapter modes, even the screen's own size counts as unsupported and the suggestion falls
// back to 1024 x 768.
TEST_F(DisplayModesTest, NoAdapterModes) {
  SetScreen({}, 1920, 1080);
  OrvSettings* settings = OrvSettings::Instance();
  EXPECT_FALSE(settings->IsResolutionSupported(1920, 1080));
  EXPECT_TRUE(log->Contains("No display modes available in the system"));
  EXPECT_TRUE(log->Contains("Checking if supported 1920 x 1080"));
  EXPECT_EQ(settings->GetSuggestedWidth(), 1024);
  EXPECT_EQ(settings->GetSuggestedHeight(), 768);
}

TEST_F(DisplayModesTest, SupportedCheckAndDefaultResolution) {
  SetScreen({{1920, 1080, 60}}, 1920, 1080);
  OrvSettings* settings = OrvSettings::Instance();
  // The first question loads the list by itself; no explicit load comes before it.
  EXPECT_TRUE(settings->IsResolutionSupported(1920, 1080));
  EXPECT_TRUE(log->Contains("Found supported: 1920 x 1080"));
  EXPECT_TRUE(log->Contains("Loading supported display modes"));
  // The match is exact; one pixel less is not supported.
  EXPECT_FALSE(settings->IsResolutionSupported(1919, 1080));

  settings->SetDefaultResolution();
  EXPECT_TRUE(log->Contains("Set default resolution: 1920 x 1080"));
  EXPECT_EQ(settings->GetResolutionWidth(), 1920);
  EXPECT_EQ(settings->GetFullscreen(), 2);
  EXPECT_EQ(settings->GetNearestGameSize(), std::make_pair(1920, 1080));
  settings->SetResolution(1440, 900, false);
  // The shape decides, not the distance: 1440 / 900 = 1.6 = 1920 / 1200, although 1080 is nearer
  // to 900.
  EXPECT_EQ(settings->GetNearestGameSize(), std::make_pair(1920, 1200));
}

}  // namespace
}  // namespace LauncherGuiTest
