// The menu background: the videos chosen by the display height, the intro's hand-over to the loop,
// the high-definition fallback, the skip, the subtitles' place and the warning when there is no sound.
#include "launcher/menu/menu_background.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/render/video_player2.h"
#include "engine/render/video_subtitles.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/message_box2.h"
#include "tests/launcher/menu/menu_fixture.h"

namespace {

constexpr int kWaitMs = 20000;

class MenuBackgroundTest : public MenuTest::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // Each video its own width, to tell which one a player opened.
    AddClip(OrvMenuBackground::kIntro, 32, 4);
    AddClip(OrvMenuBackground::kIntroHD, 64, 4);
    AddClip(OrvMenuBackground::kLoop, 48, 4);
    AddClip(OrvMenuBackground::kLoopHD, 96, 4);
    AddStrings("intro_0 = \"Dusk\"\nintro_0_in = \"0.1\"\nintro_0_out = \"0.9\"\n"
               "no_audio_wrn_emw = \"No sound\"\nno_audio_wrn_tit = \"Sound\"\n");
  }
  void TearDown() override {
    background = nullptr;
    MenuFixture::TearDown();
  }
  void Make(bool skipIntro, bool noVideo = false) {
    background = new OrvMenuBackground("main");
    background->Setup(skipIntro, noVideo);
  }
  static int Width(Vyr::VyrVideoPlayer2* player) { return player ? player->GetFrameWidth() : -1; }
  int MessageBoxes() {
    int count = 0;
    for (Vyr::AppObject* object : app->ActiveLayers().Members())
      if (Vyr::Cast<OrvMessageBox2>(object)) ++count;
    return count;
  }

  Vyr::StrongRef<OrvMenuBackground> background;
};

TEST_F(MenuBackgroundTest, TheDisplayHeightChoosesTheVideos) {
  struct Case {
    int w, h;
    bool hd;
    int intro, backup, loop;
  };
  for (const Case& c : {Case{1366, 768, false, 32, -1, 48}, Case{1920, 1080, true, 64, 32, 96},
                        Case{1366, 769, true, 64, 32, 96}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen(c.w, c.h);
    Make(false);
    EXPECT_EQ(background->IsHighDefinition(), c.hd);
    EXPECT_EQ(Width(background->GetIntroPlayer()), c.intro);
    EXPECT_EQ(Width(background->GetBackupPlayer()), c.backup);
    EXPECT_EQ(Width(background->GetLoopPlayer()), c.loop);
    // The intro and its backup play; the backup stays off the texture; the loop waits.
    EXPECT_TRUE(background->GetIntroPlayer()->Playing);
    if (c.hd) {
      EXPECT_TRUE(background->GetBackupPlayer()->Playing);
      EXPECT_TRUE(background->GetBackupPlayer()->SkipFrameUpload);
      EXPECT_FLOAT_EQ(background->GetBackupPlayer()->GetClip()->GetPriority(), 0.7f) << "a smaller share";
    }
    EXPECT_FALSE(background->GetLoopPlayer()->Playing);
    EXPECT_FALSE(background->IsLoopPhase());
    ASSERT_NE(background->GetSubtitles(), nullptr);
    EXPECT_TRUE(background->GetSubtitles()->Playing);

    // Skipping at once starts the loop in the same resolution.
    Make(true);
    EXPECT_EQ(background->GetIntroPlayer(), nullptr);
    EXPECT_EQ(Width(background->GetLoopPlayer()), c.loop);
    EXPECT_TRUE(background->GetLoopPlayer()->Playing);
    EXPECT_TRUE(background->IsLoopPhase());
  }
  // Without video nothing is made at all.
  Make(true, true);
  EXPECT_EQ(background->GetLoopPlayer(), nullptr);
  EXPECT_FALSE(background->IsLoopPhase());
}

TEST_F(MenuBackgroundTest, AStarvedHighDefinitionIntroFallsBackOnceToTheOrdinaryVideos) {
  Screen(1920, 1080);
  // The high-definition intro is there but has no decoded frame to show: its decoder never got going.
  package->files.erase(OrvMenuBackground::kIntroHD);
  Make(false);
  ASSERT_TRUE(background->IsHighDefinition());
  Vyr::VyrVideoPlayer2* backup = background->GetBackupPlayer();
  ASSERT_EQ(background->GetIntroPlayer()->GetReadyFrameCount(), 0);
  background->Update(0.1f);
  EXPECT_EQ(log->Count("OrvMenuBackground::Update()->Entering fallback"), 1u);
  EXPECT_FALSE(background->IsHighDefinition());
  // The ordinary intro that played along takes over, on the texture again, and the ordinary loop
  // replaces the high-definition one.
  EXPECT_EQ(background->GetIntroPlayer(), backup);
  EXPECT_FALSE(backup->SkipFrameUpload);
  EXPECT_FLOAT_EQ(backup->GetClip()->GetPriority(), 1.0f);
  EXPECT_EQ(background->GetBackupPlayer(), nullptr);
  ASSERT_NE(background->GetLoopPlayer(), nullptr);
  backup->GetClip()->WaitForReadyFrames(1, kWaitMs);
  background->GetLoopPlayer()->GetClip()->WaitForReadyFrames(1, kWaitMs);
  EXPECT_EQ(Width(background->GetLoopPlayer()), 48);

  // Once: even a starving ordinary intro is not switched again.
  background->GetIntroPlayer()->GetClip()->SeekToFrame(1);
  background->Update(0.1f);
  EXPECT_EQ(log->Count("Entering fallback"), 1u);
  EXPECT_EQ(background->GetIntroPlayer(), backup);
}

TEST_F(MenuBackgroundTest, TheIntroHoldsItsLastFrameAndHandsOverToTheLoop) {
  Screen(1366, 768);
  Make(false);
  Vyr::VyrVideoPlayer2* intro = background->GetIntroPlayer();
  for (int frame = 0; frame < 40 && !background->IsLoopPhase(); ++frame) {
    AdvanceVideo(0.25f);
    if (!intro->GetClip()->IsEndOfFile()) intro->GetClip()->WaitForReadyFrames(1, kWaitMs);
    background->Update(0.25f);
  }
  ASSERT_TRUE(background->IsLoopPhase());
  EXPECT_TRUE(intro->Paused) << "held on its last frame";
  EXPECT_TRUE(background->GetLoopPlayer()->Playing);
  EXPECT_FALSE(cursorHidden);
  // The intro goes one second after the loop's first drawn frame.
  background->Render(0);
  EXPECT_TRUE(background->IsLoopShown());
  background->Update(0.6f);
  EXPECT_NE(background->GetIntroPlayer(), nullptr);
  background->Update(0.6f);
  EXPECT_EQ(background->GetIntroPlayer(), nullptr);
}

// The loop is short; it comes round again from its first frame instead of stopping, and is drawn
// all along, also while it seeks back to its start.
TEST_F(MenuBackgroundTest, TheLoopComesRoundAgainAndIsDrawnAllAlong) {
  for (bool skipped : {true, false}) {
    SCOPED_TRACE(skipped ? "started by the skip" : "after the intro");
    Screen(1366, 768);
    Make(skipped);
    if (!skipped) {
      background->SkipIntro();
      background->StartLoop();
    }
    Vyr::VyrVideoPlayer2* loop = background->GetLoopPlayer();
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(loop->GetClip(), nullptr);
    int rounds = 0;
    for (int frame = 0; frame < 80 && rounds < 2; ++frame) {
      AdvanceVideo(0.25f);
      if (!loop->GetClip()->IsEndOfFile()) loop->GetClip()->WaitForReadyFrames(1, kWaitMs);
      const float before = loop->GetClip()->GetTimer()->GetTime();
      background->Update(0.25f);
      ASSERT_TRUE(loop->Playing) << "frame " << frame;
      if (loop->GetClip()->GetTimer()->GetTime() < before) ++rounds;
      DrawnQuads();
      background->Render(0);
      EXPECT_FALSE(DrawnQuads().empty()) << "frame " << frame;
    }
    EXPECT_EQ(rounds, 2) << "the loop started over twice";
  }
}

TEST_F(MenuBackgroundTest, SkippingTheIntroDropsItsPlayersAndSubtitles) {
  Screen(1920, 1080);
  Make(false);
  Input().padMode = 1;
  Input().cursorUsers = 1;
  background->SkipIntro();
  EXPECT_EQ(background->GetIntroPlayer(), nullptr);
  EXPECT_EQ(background->GetBackupPlayer(), nullptr);
  EXPECT_EQ(background->GetSubtitles(), nullptr);
  EXPECT_TRUE(background->IsLoopPhase());
  EXPECT_TRUE(cursorHidden) << "the pad drives the pointer";
  background->StartLoop();
  EXPECT_TRUE(background->GetLoopPlayer()->Playing);
  Input().padMode = 0;
  Input().cursorUsers = 0;
}

TEST_F(MenuBackgroundTest, WithoutSoundTheLoopWarnsOnceAlsoAfterSkips) {
  Screen(1366, 768);
  Vyr::Audio::Shutdown();
  Make(false);
  background->Update(0.1f);
  EXPECT_EQ(MessageBoxes(), 0) << "not during the intro";
  background->SkipIntro();
  for (int i = 0; i < 3; ++i) {
    background->Update(0.1f);
    background->SkipIntro();
  }
  EXPECT_EQ(MessageBoxes(), 1);
  EXPECT_TRUE(background->WasAudioWarningShown());
  EXPECT_EQ(background->GetIntroMusic(), nullptr);
  EXPECT_EQ(background->GetLoopMusic(), nullptr);
}

TEST_F(MenuBackgroundTest, TheSubtitlesGoUnderThePictureOrIntoItsLowestHundredUnits) {
  struct Case {
    int w, h;
    int bandHeight, bandTop;
    float top, bottom;
  };
  for (const Case& c : {Case{1920, 1080, 1080, 0, 980, 1080}, Case{1280, 1024, 720, 152, 872, 1024}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen(c.w, c.h);
    Make(false);
    EXPECT_EQ(background->GetBandHeight(), c.bandHeight);
    EXPECT_EQ(background->GetBandTop(), c.bandTop);
    const float* box = background->GetSubtitles()->GetBox();
    EXPECT_FLOAT_EQ(box[1], c.top);
    EXPECT_FLOAT_EQ(box[3], c.bottom);
    EXPECT_FLOAT_EQ(box[2], static_cast<float>(c.w));
  }
}

TEST_F(MenuBackgroundTest, AMissingVideoDrawsNothingAndTheIntroWaitsForTheSkip) {
  package->files.clear();
  Screen(1366, 768);
  Make(false);
  DrawnQuads();
  for (int i = 0; i < 5; ++i) background->Update(1.0f);
  background->Render(0);
  EXPECT_TRUE(DrawnQuads().empty());
  EXPECT_FALSE(background->IsLoopPhase());
  background->SkipIntro();
  EXPECT_TRUE(background->IsLoopPhase());
}

}  // namespace
