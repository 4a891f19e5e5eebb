// The launcher's options window: its controls found and filled from the settings, the layout
// without the extras entry, its pending check boxes and OK, closing, and its gamepad targets.
#include <functional>
#include <fstream>

#include "engine/app/pad_emulator.h"
#include "engine/audio/sound_manager.h"
#include "engine/storage/disk_utils.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/message_box2.h"
#include "launcher/gui/window_language_select.h"
#include "launcher/gui/window_resolution_confirm.h"
#include "tests/launcher/gui/settings_windows_fixture.h"

namespace SettingsWindowsTest {
namespace {

// Opens the options window on a prepared layout and compares its controls, gamepad targets and
// state with the settings, the registry and the files it writes. The first test is a table of
// cases run by one loop, which renews the layer, the settings and the display before each case, so
// no case depends on the one before it. Input goes either straight to the window as an activation
// or through the layer as keys and clicks, and the latter needs a window opened with OpenOptions.
// The remaining tests keep their own reference to a window that is not in the layer while its
// captions or controls are checked.
class OptionsWindowTest : public SettingsWindowsFixture {
 protected:
  void SetUp() override {
    SettingsWindowsFixture::SetUp();
    AddOptionsFrame();
    AddDisplayFrames();
  }
  // Opens the options window into the windows layer, as the menu does, and lets it appear.
  OrvWindowOptions* OpenOptions() {
    // This reference ends with the function, so the raw pointer returned is good only while the
    // layer or another holder keeps the window.
    Vyr::StrongRef<OrvWindowOptions> window(OrvWindowOptions::Open());
    layer->InsertObject(window.Get());
    Settle();
    return window.Get();
  }
  template <class T>
  T* ControlOf(OrvWindowOptions* window, OrvWindowOptions::Control control) {
    // The cast gives null when the control is of another type, so a wrong widget in the layout
    // shows up as a null pointer.
    return Vyr::Cast<T>(window->GetControl(control));
  }
  // The widget names of the window's gamepad targets, in order.
  static std::vector<std::string> Targets(Vyr::GUIFrame* window) {
    std::vector<std::string> names;
    // A target without a frame still adds an empty name, so the list keeps the length and order of
    // the targets and can be compared as a whole.
    for (const Vyr::PadNavigationTarget& target : window->GetNavigation()->targets)
      names.push_back(target.frame ? target.frame->GetName() : "");
    return names;
  }
  // The pointer leads into the window's own target list, so it should be used at once and not kept
  // while the targets are rebuilt.
  static const Vyr::PadNavigationTarget* Target(Vyr::GUIFrame* window, const std::string& name) {
    for (const Vyr::PadNavigationTarget& target : window->GetNavigation()->targets)
      if (target.frame && target.frame->GetName() == name) return &target;
    return nullptr;
  }
  bool InLayer(Vyr::Object* window) {
    // Only addresses are compared, so the window passed in is never dereferenced.
    for (Vyr::AppObject* member : layer->Windows().Members())
      if (member == window) return true;
    return false;
  }
};

TEST_F(OptionsWindowTest, TheExtrasRowOkEscapeEnterOutsideClicksAndVolumeSteps) {
  struct Case {
    const char* what;
    // Each case is a function returning void because a failing ASSERT returns from the function it
    // stands in. It ends that case alone, and the loop goes on with the next one.
    std::function<void()> run;
  };
  const Case cases[] = {
      {"without peripheral.txt the extras entry is gone and the rows below it move up",
       [&] {
         OrvWindowOptions* window = OpenOptions();
         EXPECT_EQ(window->FindObject("Extras", nullptr, Vyr::VYR_GROUP_MULTIPLE), nullptr);
         // The extras row takes 70 units. Rows below it rise by that much, here from 310 to 240,
         // and the window shrinks from 680 to 610, while the language row at 170 stays where it
         // is.
         EXPECT_EQ(window->GetControl(OrvWindowOptions::RESOLUTION)->GetPosition().y, 310 - 70);
         EXPECT_EQ(window->GetControl(OrvWindowOptions::SKIP_LAUNCHER)->GetPosition().y, 470 - 70);
         EXPECT_EQ(window->GetControl(OrvWindowOptions::VERSION)->GetPosition().y, 590 - 70);
         EXPECT_EQ(window->GetControl(OrvWindowOptions::LANGUAGE)->GetPosition().y, 170) << "above the extras row";
         EXPECT_EQ(window->GetSize().y, 680 - 70);
         EXPECT_EQ(window->GetSize().x, 700);
         // The targets are read after a step has run in the layer; a window outside the layer
         // needs RebuildPadTargets instead.
         Step();
         const std::vector<std::string> targets = Targets(window);
         EXPECT_EQ(std::count(targets.begin(), targets.end(), "Extras"), 0);
       }},
      {"with peripheral.txt the extras entry stays and is a gamepad target",
       [&] {
         // An empty file is enough, since its presence is what counts. It has to be there before
         // the window is opened, because the layout is settled by then.
         std::ofstream(dir / "peripheral.txt") << "";
         OrvWindowOptions* window = OpenOptions();
         ASSERT_NE(window->GetControl(OrvWindowOptions::EXTRAS), nullptr);
         EXPECT_EQ(window->GetControl(OrvWindowOptions::EXTRAS)->GetEventId(), OrvWindowOptions::ID_EXTRAS);
         EXPECT_EQ(window->GetControl(OrvWindowOptions::RESOLUTION)->GetPosition().y, 310);
         EXPECT_EQ(window->GetSize().y, 680);
         Step();
         // The whole order is compared, so moving a row or a check box in the layout changes this
         // list too.
         EXPECT_EQ(Targets(window), (std::vector<std::string>{"Language", "Display", "OK", "Resolution", "Extras",
                                                              "Fix screen", "UI Scheme", "Skip launcher", "VO",
                                                              "Music", "SFX"}))
             << "borderless: vertical sync is disabled and skipped";
       }},
      {"check boxes follow the window mode",
       [&] {
         struct Mode {
           uint8_t mode;
           bool scalingEnabled, vsyncEnabled;
         };
         // Mode 0 is a window, where neither box can be used; 1 is full screen, where both can; 2
         // is borderless, where scaling can be used but vertical sync cannot.
         for (Mode m : {Mode{0, false, false}, Mode{1, true, true}, Mode{2, true, false}}) {
           Display(1920, 1080, m.mode);
           Vyr::StrongRef<OrvWindowOptions> window(OrvWindowOptions::Open());
           auto* scaling = ControlOf<Vyr::GUICheckbox>(window.Get(), OrvWindowOptions::FIX_SCREEN);
           auto* vsync = ControlOf<Vyr::GUICheckbox>(window.Get(), OrvWindowOptions::VSYNC);
           EXPECT_EQ(scaling->IsEnabled(), m.scalingEnabled) << int(m.mode);
           EXPECT_EQ(vsync->IsEnabled(), m.vsyncEnabled) << int(m.mode);
           EXPECT_EQ(scaling->GetTooltipText(), "wnd_opt_tip_proportional_scalling");
           EXPECT_EQ(vsync->GetTooltipText(), "wnd_opt_tip_vsync");
           // This window never enters the layer, so no step reaches it and the targets are built
           // by hand.
           window->RebuildPadTargets();
           const std::vector<std::string> targets = Targets(window.Get());
           EXPECT_EQ(std::count(targets.begin(), targets.end(), "Fix screen"), m.scalingEnabled ? 1 : 0);
           EXPECT_EQ(std::count(targets.begin(), targets.end(), "VSync"), m.vsyncEnabled ? 1 : 0);
         }
       }},
      {"OK with scaling and vertical sync unchanged closes at once, even in full screen",
       [&] {
         Display(1920, 1080, 1);
         // The counter is cleared after Display, so that what it holds later comes from the window
         // alone.
         displayApplied = 0;
         OrvWindowOptions* window = OpenOptions();
         Activate(window, OrvWindowOptions::ID_OK, window);
         EXPECT_EQ(displayApplied, 0);
         EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
         EXPECT_EQ(window->GetSwapTarget(), nullptr) << "no confirmation";
         EXPECT_EQ(RegistryValue("Fullscreen"), "1") << "saved";
       }},
      {"OK with a change in full screen applies it and asks to keep it",
       [&] {
         Display(1920, 1080, 1);
         displayApplied = 0;
         OrvWindowOptions* window = OpenOptions();
         auto* vsync = ControlOf<Vyr::GUICheckbox>(window, OrvWindowOptions::VSYNC);
         // A click is played in two parts: the box changes its mark, then the activation tells the
         // window about it. Without the second part the window's pending value would not follow.
         vsync->SetChecked(false);
         Activate(window, OrvWindowOptions::ID_VSYNC, vsync);
         EXPECT_TRUE(log->Contains("ChangeVSync: off"));
         Activate(window, OrvWindowOptions::ID_OK, window);
         EXPECT_EQ(displayApplied, 1);
         // The change is in force in the running display while the registry still lacks it, so a
         // setting the screen cannot show is not kept without an answer.
         EXPECT_FALSE(root->GetSettings().vsync);
         ASSERT_NE(Vyr::Cast<OrvWindowResolutionConfirm>(window->GetSwapTarget()), nullptr);
         EXPECT_NE(RegistryValue("VSync"), "0") << "kept in memory until confirmed";
       }},
      {"OK with a change in window mode applies and saves it without asking; scaling stays off",
       [&] {
         Display(1920, 1080, 0, false);
         OrvSettings::Instance()->SetScreenPropScaling(true, false);  // a scaling flag left from full screen
         displayApplied = 0;
         OrvWindowOptions* window = OpenOptions();
         // The pending value starts from the stored flag although a window cannot be scaled. OK
         // turns it from true to false, and that difference is what gets applied and saved here,
         // without either box being touched.
         EXPECT_TRUE(window->GetPendingScaling());
         Activate(window, OrvWindowOptions::ID_OK, window);
         EXPECT_EQ(displayApplied, 1);
         EXPECT_FALSE(OrvSettings::Instance()->GetScreenPropScaling()) << "a window is never scaled";
         EXPECT_EQ(window->GetSwapTarget(), nullptr);
         EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
         EXPECT_EQ(RegistryValue("ScreenPropScalling"), "0");
       }},
      {"Escape closes without the pending check boxes but keeps the volumes",
       [&] {
         Display(1920, 1080, 1);
         displayApplied = 0;
         OrvWindowOptions* window = OpenOptions();
         auto* vsync = ControlOf<Vyr::GUICheckbox>(window, OrvWindowOptions::VSYNC);
         vsync->SetChecked(false);
         Activate(window, OrvWindowOptions::ID_VSYNC, vsync);
         auto* music = ControlOf<Vyr::GUISlider>(window, OrvWindowOptions::MUSIC);
         music->SetScrollPos(35);
         // The activation makes the volume take effect without waiting for OK, so 35 reaches the
         // registry even though Escape drops the vertical sync change made just before.
         Activate(window, OrvWindowOptions::ID_MUSIC, music);
         Key(27);
         EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
         EXPECT_EQ(displayApplied, 0);
         EXPECT_TRUE(OrvSettings::Instance()->GetVSync());
         EXPECT_EQ(RegistryValue("MusicVolume"), "35");
       }},
      {"Enter presses OK, Alt and Enter do not",
       [&] {
         OrvWindowOptions* window = OpenOptions();
         // 18 is Alt and 13 is Enter. The step lets the window see Alt held down before Enter
         // arrives, and the one after the release lets it see Alt gone before Enter is tried
         // alone.
         Press(18);
         Step();
         Key(13);
         Release(18);
         Step();
         EXPECT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);
         Key(13);
         EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
       }},
      {"a click outside closes only while no game runs",
       [&] {
         OrvWindowOptions* window = OpenOptions();
         {
           // The game runs until the end of this block, so the same click closes the window once
           // the block is left.
           RunningGame game;
           ClickAt(5, 5);
           EXPECT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);
         }
         ClickAt(5, 5);
         EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
       }},
      {"a stored volume of 0.996 shows as 100 of 101 steps and as 99 of 100",
       [&] {
         OrvSettings::Instance()->SetMusicVolume(100);
         // The settings say 100 while the sound group holds 0.996, so the slider has to cope with
         // a value just below full.
         Vyr::SoundManager::Instance()->SetGroupVolume(1, 0.996f);
         for (uint32_t steps : {101u, 100u}) {
           // The window is built directly rather than through Open, so the slider can be given its
           // number of steps before Init places it. Init has not run yet, so the slider is looked
           // up by name.
           Vyr::StrongRef<OrvWindowOptions> window(new OrvWindowOptions("Options"));
           auto* music = Vyr::Cast<Vyr::GUISlider>(window->FindObject("Music", nullptr, Vyr::VYR_GROUP_MULTIPLE));
           music->SetResolution(steps);
           window->Init();
           // Both results are the last position: 101 steps run from 0 to 100 and 100 steps from 0
           // to 99. With 101 steps, 0.996 * 100 = 99.6 must therefore not be cut down to 99.
           EXPECT_EQ(music->GetScrollPos(), steps == 101 ? 100u : 99u) << steps;
           EXPECT_EQ(music->GetEventId(), OrvWindowOptions::ID_MUSIC);
         }
       }},
      {"while the language selection is open, closing requests are ignored",
       [&] {
         OrvWindowOptions* window = OpenOptions();
         Activate(window, OrvWindowOptions::ID_LANGUAGE, window->GetControl(OrvWindowOptions::LANGUAGE));
         // The reference keeps the selection alive through its own closing, so the test decides
         // when it goes.
         Vyr::StrongRef<Vyr::GUIFrame> language(window->GetLanguageWindow());
         ASSERT_TRUE(language);
         EXPECT_NE(Vyr::Cast<OrvWindowLanguageSelect>(language.Get()), nullptr);
         window->SwapBack(false);
         EXPECT_EQ(window->GetState(), Vyr::GUIFrame::SWAPPING_OUT) << "still handing over to the selection";
         Settle();
         ASSERT_TRUE(InLayer(language.Get()));
         // The state is remembered rather than named, since what matters is that the second
         // request leaves it unchanged.
         const int32_t behind = window->GetState();
         window->SwapBack(false);
         EXPECT_EQ(window->GetState(), behind) << "behind the selection, not closing";
         // The selection closes and goes; then the options window closes again.
         language->SwapBack(false);
         Settle();
         ASSERT_TRUE(InLayer(window));
         // As long as this reference is held the selection still exists. Letting go of it makes
         // GetLanguageWindow return null, and the request to close that follows is then obeyed.
         language.Reset();
         EXPECT_EQ(window->GetLanguageWindow(), nullptr);
         window->SwapBack(false);
         EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
       }},
      {"slider targets keep left and right; SFX is left downwards only",
       [&] {
         OrvWindowOptions* window = OpenOptions();
         Step();
         using Direction = Vyr::PadNavigationTarget::Direction;
         // Collects the directions in which a target may be left; an empty list means that none
         // are listed for it.
         auto exits = [&](const char* name) {
           std::vector<std::pair<float, float>> out;
           if (const Vyr::PadNavigationTarget* target = Target(window, name))
             for (const Direction& d : target->allowedDirections) {
               // Every listed direction shares the same threshold, so it is checked here and left
               // out of the pairs compared below.
               EXPECT_FLOAT_EQ(d.minimum, 0.5f);
               out.push_back({d.dx, d.dy});
             }
           return out;
         };
         using Exits = std::vector<std::pair<float, float>>;
         // Positive y points down. Left and right are missing from the slider targets because the
         // sliders need them to change their values.
         EXPECT_EQ(exits("SFX"), (Exits{{0.0f, 1.0f}}));
         EXPECT_EQ(exits("Music"), (Exits{{0.0f, 1.0f}, {0.0f, -1.0f}}));
         EXPECT_EQ(exits("VO"), (Exits{{0.0f, 1.0f}, {0.0f, -1.0f}}));
         EXPECT_TRUE(exits("Language").empty());
         // The check boxes' focus points lie 110 units left of their middles.
         const Vyr::PadNavigationTarget* vsync = Target(window, "Fix screen");
         // The case runs in borderless mode, where the vertical sync box is not a target, so the
         // scaling box is the one measured. Its middle lies 50 + 150 = 200 units from the window's
         // left edge, which puts the focus point at 90.
         ASSERT_NE(vsync, nullptr);
         EXPECT_FLOAT_EQ(vsync->centreX, window->GetPosition().x + 50 + 150 - 110);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layer->Release();
    layer = new OrvGUILayer();
    layer->AddRef();
    fs::remove(dir / "peripheral.txt");
    // What is remembered about peripheral.txt is dropped along with the file, so a case that
    // creates it again is not answered from the case before.
    OrvWindowOptions::ForgetPeripheralFile();
    OrvSettings::DestroyCurrent();
    // Display comes after the old settings are destroyed, because the mode it sets would otherwise
    // go with them. Cases that choose no mode of their own run borderless.
    Display(1920, 1080, 2);
    c.run();
  }
}

TEST_F(OptionsWindowTest, CaptionsTitleAndVersionComeFromTheStringsAndTheSettings) {
  // The table is emptied so that every caption checked below can only come from the strings given
  // here.
  root->GetStringTable().Clear();
  Vyr::StrongRef<Vyr::VectorFile> strings(new Vyr::VectorFile());
  const std::string text =
      "wnd_opt_title = \"\\1 settings\"\nproduct_dsk = \"Duskvane\"\nwnd_opt_btn_caption_lang = \"Language: \"\n"
      "lang_en = \"English\"\nwnd_opt_btn_caption_resolution = \"Resolution: \"\n"
      "wnd_opt_btn_caption_window_mode = \"Display: \"\nwnd_opt_mode_fullscreen = \"full screen\"\n"
      "wnd_opt_mode_borderless = \"borderless\"\nwnd_opt_mode_window = \"window\"\n";
  strings->Bytes().assign(text.begin(), text.end());
  root->GetStringTable().Load(strings.Get());
  Display(1600, 900, 0);
  Vyr::StrongRef<OrvWindowOptions> window(OrvWindowOptions::Open());
  // The \1 in the title is filled with the product's name, giving "Duskvane settings". The label
  // is then finished text and no longer a key, so the table must not be asked again.
  EXPECT_EQ(window->GetLabel(), "Duskvane settings");
  EXPECT_FALSE(window->GetUseTable());
  EXPECT_EQ(window->GetControl(OrvWindowOptions::LANGUAGE)->GetLabel(), "Language: English");
  EXPECT_EQ(window->GetControl(OrvWindowOptions::RESOLUTION)->GetLabel(), "Resolution: 1600x900");
  EXPECT_EQ(window->GetControl(OrvWindowOptions::DISPLAY)->GetLabel(), "Display: window");
  const std::string version = window->GetControl(OrvWindowOptions::VERSION)->GetLabel();
  // Finding the text at position 0 makes this a test of how the label begins.
  EXPECT_EQ(version.rfind("ver.\n", 0), 0u);
  EXPECT_NE(version.find("\n\\^cccccc"), std::string::npos);
  EXPECT_NE(version.find(" / "), std::string::npos);
  EXPECT_EQ(version.substr(version.size() - 3), "\\^^");
  // A mode change reaching the window refreshes its captions.
  Display(1280, 720, 1);
  // The window is not in the layer, so the event is handed to it directly; its captions are read
  // again when it arrives.
  Vyr::Event changed(&OrvResolutionChangedEvent, 1, nullptr);
  EXPECT_EQ(window->ProcessEvent(&changed), 0);
  EXPECT_EQ(window->GetControl(OrvWindowOptions::DISPLAY)->GetLabel(), "Display: full screen");
  EXPECT_EQ(window->GetControl(OrvWindowOptions::RESOLUTION)->GetLabel(), "Resolution: 1280x720");
}

TEST_F(OptionsWindowTest, SkipLauncherIsWrittenAtOnce) {
  Vyr::StrongRef<OrvWindowOptions> window(OrvWindowOptions::Open());
  auto* skip = Vyr::Cast<Vyr::GUICheckbox>(window->GetControl(OrvWindowOptions::SKIP_LAUNCHER));
  ASSERT_NE(skip, nullptr);
  EXPECT_FALSE(skip->IsChecked());
  skip->SetChecked(true);
  Activate(window.Get(), OrvWindowOptions::ID_SKIP_LAUNCHER, skip);
  // The file is read straight after the activation, with no OK in between, so it shows that this
  // box does not wait like the display ones.
  std::ifstream in(dir / OrvModConfig::kFileName);
  // The extra brackets around the first iterator keep the line from being read as a function
  // declaration.
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(file.find("skip_to_game = \"1\""), std::string::npos) << file;
}

// Without its frame file the window would be empty with no way out but Escape: it is given up
// before it is drawn, and an error box naming the file is shown instead.
TEST_F(OptionsWindowTest, AMissingFrameFileGivesTheWindowUpForAnErrorBox) {
  package->files.clear();
  std::vector<Vyr::StrongRef<Vyr::GUIFrame>> boxes;
  // The hook receives a bare pointer, so the box is held in the vector. The lambda refers to that
  // local vector, which is why the hook is cleared before the test ends.
  GetOrvGuiHooks().showAboveAll = [&](Vyr::GUIFrame* box) { boxes.emplace_back(box); };
  Vyr::StrongRef<OrvWindowOptions> window(OrvWindowOptions::Open());
  EXPECT_EQ(window->GetControl(OrvWindowOptions::SFX), nullptr);
  EXPECT_TRUE(window->IsAbandoned());
  // This has to stop the test on failure, since the next line reads the first element.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(Vyr::Cast<OrvMessageBox2>(boxes[0].Get()), nullptr);
  // The window is put into the layer although it was given up, to show that one step is enough for
  // it to leave again.
  layer->InsertObject(window.Get());
  Step();
  EXPECT_EQ(window->FirstParentLink(), nullptr) << "never shown";
  GetOrvGuiHooks().showAboveAll = nullptr;
}

}  // namespace
}  // namespace SettingsWindowsTest
