// The game intro player: the movie chosen by the display height and its fallback, the subtitles'
// place, skipping by holding, the start delay, and the launch that records the product and starts
// the game with the movie's picture.
#include "launcher/menu/game_intro_player.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/render/video_player2.h"
#include "engine/render/video_subtitles.h"
#include "engine/storage/package.h"
#include "launcher/core/profile.h"
#include "tests/launcher/menu/menu_fixture.h"

namespace {

// Upper limit for waiting on a decoded frame.
constexpr int kWaitMs = 20000;

// Runs an intro player inside the fixture's application, with two movies and two sets of subtitles
// to choose from. Most tests pick a screen size, call Make and then either drive whole frames with
// Frame or call Update alone when no picture is needed.
class GameIntroPlayerTest : public MenuTest::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The widths differ, 32 against 64, so the frame width tells which movie a player has opened.
    AddClip("orv_dsk.ogv", 32, 4);
    AddClip("orv_dsk_hd.ogv", 64, 4);
    // The "broken" subtitle has a text but no in and out times, which makes loading it fail.
    AddStrings("dsk_intro_0 = \"Long ago\"\ndsk_intro_0_in = \"0.1\"\ndsk_intro_0_out = \"0.9\"\n"
               "broken_0 = \"No times\"\n");
  }
  // The application holds the player too, so it is detached before the reference is dropped. A
  // test that never called Make leaves nothing to detach.
  void TearDown() override {
    if (intro) intro->DetachFromParents();
    intro = nullptr;
    MenuFixture::TearDown();
  }
  // An intro player in the application, as the menu hands it over.
  void Make(bool withMovie, const std::string& subtitles = "dsk_intro") {
    intro = new OrvGameIntroPlayer("intro");
    app->InsertObject(intro.Get());
    if (withMovie)
      intro->Setup("dsk", "orv_dsk_hd.ogv", "orv_dsk.ogv", "", "orv_dsk.ogg", subtitles);
    else
      intro->SetProductOnly("dsk");
  }
  // One frame as the application runs it: the video kit, the update, the drawing.
  void Frame(float dt) {
    // The order matters: the clip advances first, then the frame waits until a picture is ready,
    // so the result does not depend on how fast the machine decodes. At the end of the file no
    // picture would come, so the wait is left out.
    AdvanceVideo(dt);
    if (Vyr::VyrVideoPlayer2* player = intro->GetPlayer())
      if (player->GetClip() && !player->GetClip()->IsEndOfFile()) player->GetClip()->WaitForReadyFrames(1, kWaitMs);
    intro->Update(dt);
    intro->Render(dt);
    EndFrame(dt);
  }
  bool Mounted(const char* name) {
    return root->FindObject(name, Vyr::Package::StaticClass(), Vyr::Root::PACKAGES) != nullptr;
  }

  Vyr::StrongRef<OrvGameIntroPlayer> intro;
};

TEST_F(GameIntroPlayerTest, TallerThan768PlaysTheHighDefinitionMovieOverTheStandardOne) {
  // The limit itself, 768, still gets the standard movie, and one line more switches to the larger
  // one.
  for (int height : {768, 769}) {
    SCOPED_TRACE(height);
    Screen(1366, height);
    Make(true);
    EXPECT_EQ(intro->IsHighResolution(), height == 769);
    EXPECT_EQ(intro->GetPlayer()->GetFrameWidth(), height == 769 ? 64 : 32);
    if (height == 769) {
      ASSERT_NE(intro->GetFallbackPlayer(), nullptr);
      EXPECT_EQ(intro->GetFallbackPlayer()->GetFrameWidth(), 32);
      // While it stands by, the standard movie skips its uploads and runs at priority 0.7. Both
      // are changed back when it takes over, as the next test checks.
      EXPECT_TRUE(intro->GetFallbackPlayer()->SkipFrameUpload);
      EXPECT_FLOAT_EQ(intro->GetFallbackPlayer()->GetClip()->GetPriority(), 0.7f);
    } else {
      EXPECT_EQ(intro->GetFallbackPlayer(), nullptr);
    }
    EXPECT_TRUE(cursorHidden);
    // The next pass makes a new player, so this one has to leave the application first.
    intro->DetachFromParents();
  }
}

TEST_F(GameIntroPlayerTest, AStarvedHighDefinitionMovieIsReplacedOnceByTheStandardOne) {
  Screen(1920, 1080);
  package->files.erase("orv_dsk_hd.ogv");
  // The larger movie's file is gone, but the player still starts out in high resolution with the
  // standard movie as its fallback.
  Make(true);
  Vyr::VyrVideoPlayer2* standard = intro->GetFallbackPlayer();
  ASSERT_NE(standard, nullptr);
  intro->Update(0.01f);  // the start delay of 0 runs out
  EXPECT_TRUE(intro->IsHighResolution());
  // The swap comes with the second update, because the first one only spends the start delay.
  intro->Update(0.01f);
  EXPECT_FALSE(intro->IsHighResolution());
  // The fallback player itself moves up instead of a new one being opened. Its old place is then
  // empty, so no second swap can follow.
  EXPECT_EQ(intro->GetPlayer(), standard);
  EXPECT_EQ(intro->GetFallbackPlayer(), nullptr);
  EXPECT_FALSE(standard->SkipFrameUpload);
  EXPECT_FLOAT_EQ(standard->GetClip()->GetPriority(), 1.0f);
  EXPECT_EQ(game.starts, 0) << "the standard movie plays on";
}

TEST_F(GameIntroPlayerTest, AProductWithoutAnyOfItsMoviesStartsAtItsFirstUpdate) {
  // Covers both sides of the height limit, as the choice of movie differs but neither file exists.
  for (int height : {768, 1080}) {
    SCOPED_TRACE(height);
    Screen(1920, height);
    package->files.erase("orv_dsk_hd.ogv");
    package->files.erase("orv_dsk.ogv");
    // The fixture's count runs on through both passes, so the launch is measured against its value
    // before this one.
    const int starts = game.starts;
    Make(true);
    EXPECT_TRUE(intro->HasNoMovie());
    EXPECT_EQ(intro->GetPlayer(), nullptr);
    EXPECT_TRUE(log->Contains("OrvGameIntroPlayer::Setup -> no intro movie for dsk"));
    Frame(0.01f);
    EXPECT_EQ(game.starts, starts + 1) << "no launch waits for a movie that is not there";
    intro->DetachFromParents();
  }
}

TEST_F(GameIntroPlayerTest, ABandOf120PutsTheSubtitlesIntoTheBar) {
  struct Case {
    int w, h;
    float top, bottom;
  };
  // 1280 x 960: a 720 high picture between bands of 120.
  for (const Case& c : {Case{1280, 960, 840, 960}, Case{1280, 958, 839 - 66.666664f, 839}}) {
    SCOPED_TRACE(c.h);
    Screen(c.w, c.h);
    Make(true);
    ASSERT_NE(intro->GetSubtitles(), nullptr);
    const float* box = intro->GetSubtitles()->GetBox();
    EXPECT_FLOAT_EQ(box[1], c.top);
    EXPECT_FLOAT_EQ(box[3], c.bottom);
    intro->DetachFromParents();
  }
}

TEST_F(GameIntroPlayerTest, SubtitlesThatFailToLoadAreDroppedAndTheMoviePlays) {
  Screen(1366, 768);
  Make(true, "broken");
  EXPECT_TRUE(log->Contains("Subtitles init failed broken"));
  EXPECT_EQ(intro->GetSubtitles(), nullptr);
  // A failed subtitle load must not turn into a launch without the movie.
  EXPECT_TRUE(intro->IsPlayingMovie());
}

TEST_F(GameIntroPlayerTest, HoldingHalfASecondSkipsTheMovieAndStartsTheGameWithoutItsPicture) {
  Screen(1366, 768);
  Make(true);
  // The first update spends the start delay of 0; then five tenths of a second of holding.
  int frames = 0;
  for (; frames < 10 && !intro->IsLaunched(); ++frames) {
    // Checked before each frame, so a launch that comes too early fails here.
    EXPECT_EQ(game.starts, 0);
    // Set again for each frame, so the key counts as held whatever the end of the last frame did
    // to it.
    Input().keys[0x41] = Vyr::KEY_HELD;
    Frame(0.1f);
  }
  Input().keys[0x41] = 0;
  // One frame for the delay and five of 0.1 s for the hold.
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(game.starts, 1);
  // A skipped movie hands over no picture, unlike one that plays to its end.
  EXPECT_EQ(game.lastPicture, nullptr);
  EXPECT_TRUE(intro->IsLaunched());
  // The player left the application; a further update starts nothing.
  EXPECT_EQ(intro->FirstParentLink(), nullptr);
  intro->Update(0.1f);
  EXPECT_EQ(game.starts, 1);
}

TEST_F(GameIntroPlayerTest, WithoutAMovieTheGameStartsAtTheFirstUpdate) {
  Make(false);
  EXPECT_TRUE(intro->HasNoMovie());
  // Even a step of zero length is enough, since there is nothing to wait for.
  intro->Update(0.0f);
  EXPECT_EQ(game.starts, 1);
}

TEST_F(GameIntroPlayerTest, AStartDelayIsCountedDownByTheUpdateAndTheDrawing) {
  Screen(1366, 768);
  Make(true);
  intro->startDelay = 1.3f;
  int frames = 0;
  // Update and Render each take 0.05 off, so a frame costs 0.1. Thirteen frames bring 1.3 down to
  // about zero, and the fourteenth takes it below.
  while (intro->startDelay >= 0.0f && frames < 100) {
    intro->Update(0.05f);
    intro->Render(0.05f);
    ++frames;
  }
  EXPECT_EQ(frames, 14) << "about 0.65 s of frames";
  EXPECT_EQ(intro->GetPictureAlpha(), 0.0f);
}

TEST_F(GameIntroPlayerTest, TheMoviesEndLaunchesTheGameWithItsPictureAndRecordsTheProduct) {
  Screen(1366, 768);
  root->LoadPackage("launcher_memstr", true, false);
  Make(true);
  // Remembered before playing, so that it can be compared with the picture the game receives.
  Vyr::Texture* picture = intro->GetPlayer()->GetTexture();
  int frames = 0;
  // Forty frames of 0.25 s allow ten seconds for the movie to end.
  while (!intro->IsLaunched() && frames < 40) {
    Frame(0.25f);
    ++frames;
  }
  ASSERT_TRUE(intro->IsLaunched());
  EXPECT_TRUE(intro->IsEndFadeStarted()) << "the last second faded to black";
  EXPECT_EQ(game.starts, 1);
  EXPECT_EQ(game.lastPicture, picture);
  // The launch must leave the product's name and its played mark in the current profile.
  OrvProfile* current = OrvProfile::GetCurrent();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->GetLastPlayedGame(), "dsk");
  EXPECT_TRUE(current->GetGamePlayedEmw());
  EXPECT_FALSE(Mounted("dsk_movies"));
}

}  // namespace
