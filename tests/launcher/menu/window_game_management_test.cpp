/*
 * Builds the game management window against settings kept in the test's own folder and checks the
 * state its constructor leaves, along with its registration by class name.
 */
#include "launcher/menu/window_game_management.h"

#include <gtest/gtest.h>

#include "launcher/gui/settings.h"
#include "tests/launcher/core/launcher_fixture.h"

namespace {

class WindowGameManagementTest : public LauncherTest::LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    OrvSettings::SetFolder(dir.string());
  }
  void TearDown() override {
    // The settings object is a singleton, so it is destroyed here; otherwise the next test would
    // start with this one's values and folder.
    Vyr::Singleton<OrvSettings>::DestroyCurrent();
    OrvSettings::SetFolder("");
    LauncherTest::TearDown();
  }
};

TEST_F(WindowGameManagementTest, StartsWithItsFixedValuesAndATableLabel) {
  Vyr::StrongRef<OrvWindowGameManagement> window(new OrvWindowGameManagement("game management"));
  EXPECT_EQ(window->mode, 2);
  EXPECT_EQ(window->launcherGameId, 0);
  EXPECT_EQ(window->GetListener(), nullptr);
  EXPECT_TRUE(window->GetUseTable());
  EXPECT_TRUE(window->GetCloseOnEscape());
  EXPECT_TRUE(window->GetFadeBackground());
  EXPECT_FALSE(window->GetAppearNoticeSent());
  // The position is fixed too, with no layout or frame run beforehand.
  EXPECT_EQ(window->GetPosition().x, 300.0f);
  EXPECT_EQ(window->GetPosition().y, 200.0f);
  EXPECT_EQ(Vyr::Class::FindClass("OrvWindowGameManagement"), OrvWindowGameManagement::StaticClass());
}

}  // namespace
