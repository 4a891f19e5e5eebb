#pragma once
// The main menu's windows and videos over the achievement windows' fixture: a chosen screen size,
// small clips encoded into the package, the menu hooks pointed at the fixture's application, and a
// game layer that counts its starts.
#include <string>

#include "engine/app/app.h"
#include "launcher/core/game_layer.h"
#include "launcher/menu/menu_hooks.h"
#include "tests/launcher/achievements/windows_fixture.h"
#include "tests/platform/theoraplayer/test_clip.h"

namespace MenuTest {

class CountingGame : public OrvGameLayer {
 public:
  void StartGame(Vyr::Object* picture) override {
    ++starts;
    lastPicture = picture;
  }
  int starts = 0;
  Vyr::Object* lastPicture = nullptr;
};

class MenuFixture : public AchievWindowsTest::WindowsFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Re-initialises the root at that display size.
  void Screen(int width, int height);
  // A clip of `frames` frames at 4 a second, `width` x 16, under the name.
  void AddClip(const std::string& name, int width, int frames);
  // The video kit advances and the decoder catches up with every open clip.
  void AdvanceVideo(float seconds);

  CountingGame game;
  bool cursorHidden = false;
};

}  // namespace MenuTest
