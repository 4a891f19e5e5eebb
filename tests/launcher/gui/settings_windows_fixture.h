/*
 * Gives tests of the launcher's windows a settings store, a display and a window layer, built anew
 * for each test and cleared after it. A test describes a window as Control values; Make turns them
 * into widgets and AddFrame exports the frame as bytes into the package. Input calls change the
 * scripted state, Step lets the layer react to it, and Settle runs frames until windows stand
 * still. Display changes come back through the applyDisplaySettings hook to ApplyDisplay, which
 * counts them. Process-wide hooks and sources point into the fixture between SetUp and TearDown,
 * so a derived fixture runs this SetUp first and this TearDown last.
 */
#pragma once
// The launcher's settings windows on the recording device: their frame files built in code into an
// in-memory package, fresh settings in a scratch folder that is also the working folder, the
// launcher's windows layer, the display re-initialised as the application does it, and input
// scripted as the window procedure delivers it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_slider.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "launcher/core/file_registry.h"
#include "launcher/core/game_base.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/window_options.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/launcher/gui/gui_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/scratch_folder.h"

namespace SettingsWindowsTest {

namespace fs = std::filesystem;

// A running game as the launcher sees one.
using RunningGame = LauncherGuiTest::TestGame;

// One control of a frame built in code.
struct Control {
  // Picks the widget class that Make creates. GROUP gives a plain GUIWidget, useful as a parent
  // for children.
  enum Kind { TEXT, BUTTON, CHECK, SLIDER, SEPARATOR, LIST, GROUP } kind;
  std::string name;
  float x, y, w, h;
  // Make inserts these into the widget it builds for this control, to any depth.
  std::vector<Control> children = {};
};

class SettingsWindowsFixture : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    dir = VyrTest::MakeScratchFolder("settings_windows");
    // Remembered before the switch, so that TearDown can go back to it.
    previousDir_ = fs::current_path();
    fs::current_path(dir);
    // Drops settings an earlier user of the process may have left, so that the next Instance()
    // call comes after the folder, locale and display sources below are in place.
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder(dir.string());
    OrvSettings::SetSystemLocaleSource([] { return std::string("en-us"); });
    // The mode list is read through this, so a test that edits adapterModes changes what later
    // queries see. The other two sources give fixed sizes.
    OrvSettings::SetDisplayEnvironment(OrvDisplayEnvironment{
        [this] { return adapterModes; }, [] { return std::pair<int32_t, int32_t>{1920, 1080}; },
        [] { return std::optional<std::pair<int32_t, int32_t>>(std::pair<int32_t, int32_t>{1920, 1040}); }});
    OrvModConfig::SetFolder(dir.string());
    OrvWindowOptions::ForgetPeripheralFile();
    GetOrvGuiHooks() = OrvGuiHooks{};
    GetOrvGuiHooks().applyDisplaySettings = [this] { ApplyDisplay(); };
    package = new VyrTest::MemoryPackage("frames");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    Display(1920, 1080, 2);
    // The Display call above already counted one application. Zeroing here leaves tests with only
    // their own.
    displayApplied = 0;
    layer = new OrvGUILayer();
    // Pairs with the Release in TearDown.
    layer->AddRef();
  }
  void TearDown() override {
    // The layer goes first, while the settings and hooks its windows may use are still there.
    layer->Release();
    layer = nullptr;
    // The hook holds a pointer to this fixture and must not outlive it. The same goes for the
    // display environment below.
    GetOrvGuiHooks() = OrvGuiHooks{};
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder("");
    OrvSettings::SetSystemLocaleSource(nullptr);
    OrvSettings::SetDisplayEnvironment(OrvDisplayEnvironment{});
    OrvModConfig::SetFolder("");
    OrvWindowOptions::ForgetPeripheralFile();
    // Windows does not remove a folder that is a process's working folder, so the old one is
    // restored before remove_all.
    fs::current_path(previousDir_);
    // With an error code remove_all does not throw, so a file still held open cannot end the
    // teardown early.
    std::error_code ec;
    fs::remove_all(dir, ec);
    GuiFixture::TearDown();
  }

  // What OrvApp::ReinitDisplay does with the settings, on the test's root.
  void ApplyDisplay() {
    ++displayApplied;
    OrvSettings* s = OrvSettings::Instance();
    // Starts from the root's present settings, so fields not assigned below keep their values.
    Vyr::GraphicsSettings copy = root->GetSettings();
    copy.width = s->GetResolutionWidth();
    copy.height = s->GetResolutionHeight();
    copy.windowMode = s->GetFullscreen();
    copy.vsync = s->GetVSync();
    copy.proportionalScaling = s->GetScreenPropScaling();
    // The design size stays 1920 by 1080 whatever the resolution is.
    copy.designWidth = 1920;
    copy.designHeight = 1080;
    root->VyrInit(copy);
  }
  // Settings and the applied display in one state.
  void Display(int32_t width, int32_t height, uint8_t mode, bool scaling = true, bool vsync = true) {
    // All four values are stored before the one ApplyDisplay call, so the display goes from the
    // old state to the new in one step and displayApplied grows by one.
    OrvSettings* s = OrvSettings::Instance();
    s->SetResolution(width, height, false);
    s->SetFullscreen(mode, false);
    s->SetScreenPropScaling(scaling, false);
    s->SetVSync(vsync, false);
    ApplyDisplay();
  }

  // Builds a control's widget and, by recursion, those of its children. The result is a raw
  // pointer that the callers here pass straight to InsertObject.
  static Vyr::GUIWidget* Make(const Control& c) {
    Vyr::GUIWidget* widget = nullptr;
    switch (c.kind) {
      case Control::TEXT:
        widget = new Vyr::GUITextWidget(c.name, "text", false, nullptr, {c.x, c.y, 0});
        break;
      case Control::BUTTON:
        widget = new Vyr::GUIButton(c.name, {c.x, c.y, 0});
        break;
      case Control::CHECK:
        widget = new Vyr::GUICheckbox(c.name, {c.x, c.y, 0});
        break;
      case Control::SLIDER: {
        auto* slider = new Vyr::GUISlider(c.name, {c.x, c.y, 0});
        // Horizontal, to suit the wide, low sliders of the options frame.
        slider->SetVertical(false);
        slider->SetResolution(101);
        widget = slider;
        break;
      }
      case Control::SEPARATOR:
        widget = new Vyr::GUISeparator(c.name, {c.x, c.y, 0});
        break;
      case Control::LIST:
        widget = new Vyr::GUIListbox(c.name, {c.x, c.y, 0});
        break;
      case Control::GROUP:
        widget = new Vyr::GUIWidget(c.name, {c.x, c.y, 0});
        break;
    }
    // The constructors above take only a position, so the size is set here for every kind.
    widget->SetSize({c.w, c.h});
    for (const Control& child : c.children) widget->InsertObject(Make(child), Vyr::GUIWidget::WIDGETS, 1, nullptr);
    return widget;
  }
  // Writes a frame file holding the controls into the package.
  void AddFrame(const std::string& file, const std::vector<Control>& controls, float width = 600,
                float height = 400) {
    // Only a means to get the bytes: the frame is released on return, and windows are later read
    // from the package.
    Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("authored", {300, 200, 0}));
    frame->SetSize({width, height});
    for (const Control& c : controls) frame->InsertObject(Make(c), Vyr::GUIWidget::WIDGETS, 1, nullptr);
    Vyr::StrongRef<Vyr::VectorFile> bytes(new Vyr::VectorFile());
    // A failed assertion leaves only this function. The test goes on, marked as failed, without
    // the file in the package.
    ASSERT_TRUE(frame->Export(0, bytes.Get()));
    package->files[file] = bytes->Bytes();
  }
  // The options window's controls, 40 units apart, the extras button at y 240.
  void AddOptionsFrame() {
    using C = Control;
    // The name comes from the window class, so the two cannot drift apart. The frame is 700 by 680
    // instead of the default 600 by 400.
    AddFrame(OrvWindowOptions::kFrameFile,
             {{C::SLIDER, "SFX", 300, 40, 400, 20},          {C::SLIDER, "Music", 300, 80, 400, 20},
              {C::SLIDER, "VO", 300, 120, 400, 20},          {C::BUTTON, "Language", 50, 170, 600, 40},
              {C::BUTTON, "Extras", 50, 240, 600, 40},       {C::BUTTON, "Resolution", 50, 310, 600, 40},
              {C::BUTTON, "Display", 50, 360, 600, 40},      {C::SEPARATOR, "separator", 50, 410, 600, 10},
              {C::CHECK, "Fix screen", 50, 430, 300, 30},    {C::CHECK, "VSync", 370, 430, 300, 30},
              {C::CHECK, "UI Scheme", 50, 470, 300, 30},     {C::CHECK, "Skip launcher", 370, 470, 300, 30},
              {C::BUTTON, "OK", 230, 520, 240, 40},          {C::SEPARATOR, "separator bottom", 50, 570, 600, 10},
              {C::TEXT, "Version", 50, 590, 600, 60}},
             700, 680);
  }
  void AddDisplayFrames() {
    using C = Control;
    AddFrame("frames\\resolution.proto_frm",
             {{C::TEXT, "lblAvailable", 20, 20, 400, 30},
              {C::LIST, "lstResolutions", 20, 60, 400, 240},
              {C::BUTTON, "btnCancel", 20, 320, 180, 40},
              {C::BUTTON, "btnApply", 240, 320, 180, 40}},
             480, 380);
    AddFrame("frames\\graphics_mode_dialog.proto_frm",
             {{C::BUTTON, "btn_window", 50, 40, 300, 40},
              {C::BUTTON, "btn_fullscreen", 50, 90, 300, 40},
              {C::BUTTON, "btn_borderless", 50, 140, 300, 40},
              {C::BUTTON, "btn_close", 125, 200, 150, 40}},
             400, 260);
    AddFrame("frames\\confirm_resolution.proto_frm",
             {{C::TEXT, "lblReverting", 20, 20, 460, 60},
              {C::BUTTON, "btnYes", 20, 100, 200, 40},
              {C::BUTTON, "btnNo", 260, 100, 200, 40}},
             500, 160);
  }

  // One frame of the program: the layer updates its windows, then the input's edges end.
  void Step(float dt = 0.1f) {
    // The layer must update before EndFrame, or a press scripted just before the step would lose
    // its edge unseen.
    layer->Update(dt);
    EndFrame(dt);
  }
  // Runs frames until no window of the layer is moving in or out.
  void Settle() {
    // At most 100 frames of 0.1, 10 seconds of window time, so a window that never opens fully
    // cannot hang the test. The check comes before the step: a layer already at rest, or empty,
    // runs no frame.
    for (int i = 0; i < 100; ++i) {
      bool moving = false;
      for (Vyr::AppObject* member : layer->Windows().Members())
        if (auto* frame = Vyr::Cast<Vyr::GUIFrame>(member); frame && frame->GetState() != Vyr::GUIFrame::OPEN)
          moving = true;
      if (!moving) return;
      Step(0.1f);
    }
  }
  // The layer's frontmost window of class T, or null.
  template <class T>
  T* Top() {
    auto& members = layer->Windows().Members();
    // Windows behind the frontmost one are not searched, so a different class in front gives null
    // too.
    return members.empty() ? nullptr : Vyr::Cast<T>(members.back());
  }
  size_t WindowCount() { return layer->Windows().Size(); }
  // No frame follows the release, so the layer sees it in the next Step.
  void Key(int key) {
    Press(key);
    Step();
    Release(key);
  }
  // A press of the left button at (x, y), released a frame later.
  void ClickAt(int x, int y) {
    // The cursor moves first, so that the press already happens at the target.
    MoveCursor(x, y);
    Press(1);
    Step();
    Release(1);
    Step();
  }
  // Hands the event to the window directly, without cursor, layout or a frame, as if sender had
  // been activated with this id.
  static void Activate(Vyr::Object* window, int32_t id, Vyr::Object* sender) {
    Vyr::Event event(&Vyr::GUIEventActivated, id, sender);
    window->ProcessEvent(&event);
  }
  // A value of the registry file as written, "" when it is not there.
  std::string RegistryValue(const std::string& key, const std::string& section = "global") const {
    // Opened anew on each call, so the answer comes from the file and not from settings held in
    // memory. A stored empty value looks the same as a missing one.
    FileRegistry registry(OrvSettings::FilePath());
    return registry.GetValue(key, section, "");
  }
  std::string Registry() const {
    // Binary keeps the line ends as written. A missing file gives an empty string.
    std::ifstream in(dir / OrvSettings::kFileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir;
  VyrTest::MemoryPackage* package = nullptr;
  OrvGUILayer* layer = nullptr;
  // Calls of ApplyDisplay since the end of SetUp.
  int displayApplied = 0;
  std::vector<OrvDisplayMode> adapterModes = {{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}};

 private:
  fs::path previousDir_;
};

}  // namespace SettingsWindowsTest
