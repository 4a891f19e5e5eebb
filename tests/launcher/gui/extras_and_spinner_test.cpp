// The loading spinner's fades and turn, and the extras window's lighting flags.
#include "engine/audio/peripheral_fx.h"
#include "launcher/gui/loading_progress.h"
#include "launcher/gui/window_extras.h"
#include "platform/lighting/logitech_led.h"
#include "tests/launcher/gui/settings_windows_fixture.h"

namespace SettingsWindowsTest {
namespace {

// One spinner goes through its whole life here, then a second takes a single oversized step. The
// expected values imply these rates: fade-in rises by 6 per second, the angle by 6.1 per second,
// and after Finish() the fade-out falls from 1 by 4 per second.
TEST_F(SettingsWindowsFixture, SpinnerFadesInTurnsAndFadesOutFromWhereItWas) {
  Vyr::StrongRef<OrvLoadingProgress> spinner(new OrvLoadingProgress("Loading"));
  layer->InsertObject(spinner.Get());
  spinner->Update(0.1f);
  EXPECT_FLOAT_EQ(spinner->GetFadeIn(), 0.6f);
  EXPECT_FLOAT_EQ(spinner->GetAngle(), 0.61f);
  // Alpha sits in the top byte and is truncated to an integer: 0.6 * 255 gives 153, or 0x99, so
  // the colour is 0x99FFFFFF. The lower three bytes stay white throughout the fades.
  EXPECT_EQ(spinner->GetColour(), (static_cast<uint32_t>(static_cast<int>(0.6f * 255.0f)) << 24) | 0xFFFFFFu);
  // Told to finish before it has fully faded in: it fades from its present alpha, in a quarter second.
  spinner->Finish();
  // Both fades move in this one step: the fade-in would reach 1.2 and is clamped to 1, while the
  // fade-out drops to 1 - 0.1 * 4 = 0.6.
  spinner->Update(0.1f);
  EXPECT_FLOAT_EQ(spinner->GetFadeIn(), 1.0f);
  EXPECT_FLOAT_EQ(spinner->GetFadeOut(), 0.6f);
  spinner->Update(0.125f);
  EXPECT_NEAR(spinner->GetFadeOut(), 0.1f, 1e-5);
  EXPECT_EQ(layer->Windows().Size(), 1u) << "still shown";
  // Only 0.1 of the fade-out is left and this step takes 0.2, so the value must clamp at zero.
  // Reaching zero is also what makes the spinner leave the layer. The StrongRef keeps the object
  // alive, so its getters can still be read after that.
  spinner->Update(0.05f);
  EXPECT_FLOAT_EQ(spinner->GetFadeOut(), 0.0f);
  EXPECT_EQ(spinner->GetColour(), 0x00FFFFFFu);
  EXPECT_EQ(layer->Windows().Size(), 0u) << "it let go of itself";

  // A frame-time hitch clamps the fade-in; the turn just advances.
  Vyr::StrongRef<OrvLoadingProgress> late(new OrvLoadingProgress("Loading"));
  // At 6 per second this step would give 18, so the fade-in is clamped. The angle becomes 3 * 6.1
  // = 18.3 and is not wrapped to one turn. The fade-out stays at 1 because Finish() was not
  // called.
  late->Update(3.0f);
  EXPECT_FLOAT_EQ(late->GetFadeIn(), 1.0f);
  EXPECT_FLOAT_EQ(late->GetAngle(), 18.3f);
  EXPECT_FLOAT_EQ(late->GetFadeOut(), 1.0f);
}

// A Logitech device that is always there.
class PresentLogitech : public LogiLed::Device {
 public:
  bool Init() override { return true; }
  bool SetTargetDevice(int) override { return true; }
  bool SetLighting(int, int, int) override { return true; }
  bool SetLightingForKeyWithScanCode(int, int, int, int) override { return true; }
  bool ExcludeKeysFromBitmap(const int32_t*, int) override { return true; }
  bool SetLightingFromBitmap(const uint8_t*) override { return true; }
  void Shutdown() override {}
};

// The peripheral hub and the Logitech device pointer outlive a single test, so both are reset
// around each one. Otherwise an implementation started by one test would change what the next one
// finds running.
class ExtrasWindowTest : public SettingsWindowsFixture {
 protected:
  void SetUp() override {
    SettingsWindowsFixture::SetUp();
    Vyr::VyrPeripheralFx::Instance()->RemoveAll();
    LogiLed::SetDevice(&logitech);
  }
  void TearDown() override {
    Vyr::VyrPeripheralFx::Instance()->RemoveAll();
    // The device is a member of this fixture, so the global pointer has to be cleared before the
    // fixture is destroyed. The hub is emptied first, while the device is still set.
    LogiLed::SetDevice(nullptr);
    SettingsWindowsFixture::TearDown();
  }
  // Call this before constructing the window, whose boxes are looked up from this frame. Passing
  // false leaves out only the Razer box.
  void AddExtrasFrame(bool withRazer = true) {
    using C = Control;
    std::vector<Control> controls = {{C::CHECK, "chk_logitech", 20, 60, 300, 30},
                                     {C::CHECK, "chk_steelseries", 20, 100, 300, 30},
                                     {C::BUTTON, "btn_ok", 100, 150, 200, 40}};
    if (withRazer) controls.push_back({C::CHECK, "chk_razer", 20, 20, 300, 30});
    AddFrame(OrvWindowExtras::kFrameFile, controls, 400, 220);
  }
  PresentLogitech logitech;
};

TEST_F(ExtrasWindowTest, BoxesShowTheStoredFlagsWhichChangeOnlyOnOk) {
  AddExtrasFrame();
  OrvSettings* settings = OrvSettings::Instance();
  settings->SetRazerSupport(true);
  settings->SetLogitechSupport(false);
  settings->SetSteelseriesSupport(true);
  Vyr::StrongRef<OrvWindowExtras> window(new OrvWindowExtras("Languages"));
  EXPECT_TRUE(window->GetBox(OrvWindowExtras::RAZER)->IsChecked());
  EXPECT_FALSE(window->GetBox(OrvWindowExtras::LOGITECH)->IsChecked());
  EXPECT_TRUE(window->GetBox(OrvWindowExtras::STEELSERIES)->IsChecked());

  // Every box is flipped against its stored flag, so a flag written too early or not at all shows
  // up.
  window->GetBox(OrvWindowExtras::RAZER)->SetChecked(false);
  window->GetBox(OrvWindowExtras::LOGITECH)->SetChecked(true);
  window->GetBox(OrvWindowExtras::STEELSERIES)->SetChecked(false);
  Activate(window.Get(), 5, window.Get());  // not OK
  EXPECT_TRUE(settings->GetRazerSupport());
  EXPECT_FALSE(settings->GetLogitechSupport());

  // The state is set to OPEN by hand, as no updates run here to bring the window there. Code 1 is
  // then taken as OK.
  window->SetState(Vyr::GUIFrame::OPEN);
  Activate(window.Get(), 1, window.Get());
  EXPECT_FALSE(settings->GetRazerSupport());
  EXPECT_TRUE(settings->GetLogitechSupport());
  EXPECT_FALSE(settings->GetSteelseriesSupport());
  const std::string registry = Registry();
  EXPECT_EQ(RegistryValue("RazerSupport"), "0") << registry;
  EXPECT_EQ(RegistryValue("LogitechSupport"), "1");
  EXPECT_EQ(RegistryValue("SteelseriesSupport"), "0");
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // Logitech was switched on and ran nowhere: it runs now. SteelSeries is never started here.
  EXPECT_NE(Vyr::VyrPeripheralFx::Instance()->FindImpl(Vyr::PeripheralImplInterface::KIND_LOGITECH), nullptr);
  EXPECT_EQ(Vyr::VyrPeripheralFx::Instance()->FindImpl(Vyr::PeripheralImplInterface::KIND_STEELSERIES), nullptr);
}

TEST_F(ExtrasWindowTest, AMakeIsStartedOnlyWhenNoneOfItRuns) {
  AddExtrasFrame();
  Vyr::VyrPeripheralFx* hub = Vyr::VyrPeripheralFx::Instance();
  // Razer: none runs, so OK tries to start one (no vendor software here, so none comes up).
  {
    Vyr::StrongRef<OrvWindowExtras> window(new OrvWindowExtras("Languages"));
    window->GetBox(OrvWindowExtras::RAZER)->SetChecked(true);
    window->GetBox(OrvWindowExtras::LOGITECH)->SetChecked(true);
    // Clearing the log first ties the message checked below to this Apply() call.
    log->Clear();
    window->Apply();
    EXPECT_TRUE(log->Contains("Attempting razer init"));
    EXPECT_EQ(hub->GetImpls().size(), 1u);
  }
  // Logitech runs already: ticking it again only stores the flag.
  {
    Vyr::StrongRef<OrvWindowExtras> window(new OrvWindowExtras("Languages"));
    window->GetBox(OrvWindowExtras::RAZER)->SetChecked(false);
    window->GetBox(OrvWindowExtras::LOGITECH)->SetChecked(true);
    log->Clear();
    window->Apply();
    EXPECT_FALSE(log->Contains("Attempting razer init")) << "switched off: nothing started";
    // The hub still holds the implementation started by the first window, so the count stays at
    // one across both windows.
    EXPECT_EQ(hub->GetImpls().size(), 1u) << "no second Logitech implementation";
  }
}

TEST_F(ExtrasWindowTest, AMissingCheckBoxLeavesItsMakeAlone) {
  AddExtrasFrame(false);
  OrvSettings* settings = OrvSettings::Instance();
  settings->SetRazerSupport(true);
  Vyr::StrongRef<OrvWindowExtras> window(new OrvWindowExtras("Languages"));
  EXPECT_EQ(window->GetBox(OrvWindowExtras::RAZER), nullptr);
  log->Clear();
  window->SetState(Vyr::GUIFrame::OPEN);
  Activate(window.Get(), 1, window.Get());
  EXPECT_TRUE(settings->GetRazerSupport());
  // The setter above changed the flag in memory only. Since Apply skips a make without a box, the
  // name must not appear in the registry at all.
  EXPECT_EQ(Registry().find("RazerSupport"), std::string::npos) << "its flag is not written";
  EXPECT_FALSE(log->Contains("Attempting razer init"));
}

}  // namespace
}  // namespace SettingsWindowsTest
