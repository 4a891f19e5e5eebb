// The logo's fumes clips: opened with the logo, each holds no pictures until the logo starts it,
// then plays from its first frame.
#include <gtest/gtest.h>

#include "engine/render/video_player2.h"
#include "launcher/menu/launcher_logo.h"
#include "engine/render/video_player.h"
#include "launcher/menu/logo.h"
#include "tests/launcher/menu/menu_fixture.h"

namespace {

constexpr int kWaitMs = 20000;

class LauncherLogoClipsTest : public MenuTest::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    AddClip(OrvLogo::kFumesClip, 64, 4);
    AddClip(OrvLogo::kLoopClip, 48, 4);
  }
};

TEST_F(LauncherLogoClipsTest, TheClipsHoldNothingUntilStartedThenPlayFromTheirFirstFrame) {
  Vyr::StrongRef<OrvLogo> logo(new OrvLogo("OrvLogo"));
  Vyr::VyrVideoPlayer2* fumes = logo->GetFumesPlayer();
  Vyr::VyrVideoPlayer2* loop = logo->GetLoopPlayer();
  ASSERT_TRUE(fumes && fumes->GetClip() && loop && loop->GetClip());
  // Opened: the sizes are known for the layout, nothing is decoded.
  EXPECT_EQ(fumes->GetFrameWidth(), 32) << "colour and alpha side by side";
  EXPECT_EQ(logo->clipWidth, 32);
  for (Vyr::VyrVideoPlayer2* player : {fumes, loop}) {
    AdvanceVideo(0.25f);
    EXPECT_EQ(player->GetClip()->GetReadyFrameCount(), 0);
    EXPECT_EQ(player->GetClip()->GetFrameBytes(), 0u);
    EXPECT_NE(player->GetTexture(), nullptr) << "the texture the logo draws stands from the start";
  }

  logo->Start();
  EXPECT_TRUE(fumes->Playing);
  ASSERT_TRUE(fumes->GetClip()->WaitForReadyFrames(1, kWaitMs));
  EXPECT_EQ(fumes->GetClip()->GetFirstReadyFrame()->GetFrameNumber(), 0);
  EXPECT_EQ(loop->GetClip()->GetFrameBytes(), 0u) << "the loop waits for the fumes to end";

  // The fumes hold their last frame, then the loop takes over from its first frame.
  for (int step = 0; step < 200 && !logo->IsLoopStarted(); ++step) {
    AdvanceVideo(OrvLogo::kStep);
    // The fumes' player goes once the loop has taken over.
    if (Vyr::VyrVideoPlayer2* player = logo->GetFumesPlayer(); player && player->GetClip())
      player->GetClip()->WaitForReadyFrames(1, kWaitMs);
    logo->Update(OrvLogo::kStep * 1.001f);
  }
  ASSERT_TRUE(logo->IsLoopStarted());
  ASSERT_TRUE(loop->GetClip()->WaitForReadyFrames(1, kWaitMs));
  EXPECT_EQ(loop->GetClip()->GetFirstReadyFrame()->GetFrameNumber(), 0);
}

}  // namespace
