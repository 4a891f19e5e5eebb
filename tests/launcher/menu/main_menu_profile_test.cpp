/*
 * Runs the main menu with a real profile and shows that its reveal opens the newsletter window
 * until the profile's newsletter flag is cleared. The fixture supplies the side button and the
 * application, which the menu reaches through hooks. What the menu opened is then counted by
 * walking the application's objects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "launcher/core/launcher_hooks.h"

#include "launcher/core/profile.h"
#include "launcher/gui/settings.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/services/services_hooks.h"
#include "launcher/services/side_button.h"
#include "launcher/services/window_newsletter.h"
#include "tests/launcher/core/save_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

class MainMenuProfileTest : public LauncherTest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    GetOrvMenuHooks() = OrvMenuHooks{};
    GetOrvMenuHooks().setCursorHidden = [](bool) {};
    ASSERT_TRUE(Vyr::Audio::Init());  // the null device: no warning of a missing one
    GetOrvServicesHooks() = OrvServicesHooks{};
    // Side buttons read the large-interface flag: off in fresh settings.
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder(VyrTest::MakeScratchFolder("main_menu_settings").string());
    newsletter = new OrvSideButton("newsletter_button", 2);
    GetOrvMenuHooks().getNewsletterButton = [this] { return newsletter.Get(); };
    app = new Vyr::App("app");
    GetOrvLauncherHooks().application = [this] { return app.Get(); };
  }
  void TearDown() override {
    // Once emptied, this reference makes the newsletter hook return null. The application hook is
    // cleared before the application itself is released, so nothing can fetch it through the hook
    // while it goes.
    newsletter.Reset();
    GetOrvLauncherHooks().application = nullptr;
    app.Reset();
    GetOrvMenuHooks() = OrvMenuHooks{};
    GetOrvServicesHooks() = OrvServicesHooks{};
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder("");
    SaveFixture::TearDown();
    Vyr::Audio::Shutdown();
  }
  // The newsletter windows the menu opened in the application.
  size_t Opened() {
    std::vector<Vyr::Object*> windows;
    app->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, windows);
    return std::count_if(windows.begin(), windows.end(),
                         [](Vyr::Object* o) { return Vyr::Cast<OrvWindowNewsletter>(o) && o->GetName() == "newsletter"; });
  }
  Vyr::StrongRef<OrvSideButton> newsletter;
  Vyr::StrongRef<Vyr::App> app;
};

TEST_F(MainMenuProfileTest, RevealOffersTheNewsletterUntilItWasAnswered) {
  OrvProfile* profile = OrvProfile::CreateProfile("Alice");
  ASSERT_NE(profile, nullptr);
  {
    // The first flag skips the opening, so the cover starts full: one update ends the cover's
    // request and the next one reveals the menu. The block releases this menu before the second is
    // made.
    Vyr::StrongRef<OrvMainMenu> menu(new OrvMainMenu("Menu", true, false, false));
    EXPECT_EQ(newsletter->hideCount, 1);
    menu->Update(0.1f);
    menu->Update(0.1f);
    EXPECT_TRUE(menu->IsMenuShown());
    EXPECT_EQ(newsletter->hideCount, 0);
  }
  EXPECT_EQ(Opened(), 1u);
  profile->SetShowNewsletter(false);
  Vyr::StrongRef<OrvMainMenu> again(new OrvMainMenu("Menu", true, false, false));
  again->Update(0.1f);
  again->Update(0.1f);
  // The first menu's window is still in the application, so 1 means that the second menu added
  // none; another one would make it 2.
  EXPECT_EQ(Opened(), 1u);
}

}  // namespace
