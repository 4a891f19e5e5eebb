// The movie layer: letterbox layout, the fade-in and fade-out around a clip the test encodes, the
// end of playback and pausing.
#include "launcher/app/movie_player.h"

#include <memory>

#include "engine/core/class_registry.h"
#include "engine/render/video_manager.h"
#include "engine/render/video_player2.h"
#include "engine/render/video_subtitles.h"
#include "launcher/app/device_edges.h"
#include "launcher/app/wiring.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/platform/theoraplayer/test_clip.h"

namespace {

constexpr int kWaitMs = 20000;

// Owns the clip and the movie for a test and keeps decoding in step with simulated time. A test
// picks a screen size first, then starts a clip if it needs one, then creates the player, so the
// layout is worked out for that size.
class MoviePlayerTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    package = new TextureTest::MemoryPackage();
    // The root holds the package from here on. The raw pointer is kept so that StartClip can add
    // files to it.
    root->InsertObject(package, Vyr::Root::PACKAGES);
    OrvWiring::Bind();
  }
  void TearDown() override {
    // A test may have bound a sound device that lived on its own stack and is gone by now, so the
    // wiring is bound again before the movie is released.
    OrvWiring::Bind();
    movie = nullptr;
    clip = nullptr;
    // The manager goes after the movie and the clip, so neither outlives it.
    Vyr::Singleton<Vyr::VideoManager>::DestroyCurrent();
    GuiFixture::TearDown();
  }
  void Screen(int width, int height) {
    Vyr::GraphicsSettings settings = root->GetSettings();
    settings.width = width;
    settings.height = height;
    ASSERT_TRUE(root->VyrInit(settings));
  }
  // A one-second clip of four frames, opened and playing.
  void StartClip() {
    VyrTest::ClipShape shape;
    shape.width = 32;
    shape.height = 16;
    shape.frames = 4;
    package->files["movies\\intro.ogv"] = VyrTest::EncodeClip(shape);
    clip = new Vyr::VyrVideoPlayer2("intro");
    ASSERT_TRUE(clip->Open(root->OpenFile("movies\\intro.ogv"), false, 4, true));
    clip->Playing = true;
  }
  // The video manager advances the clip's timer, the decoder catches up, then the movie updates.
  void Step(float seconds) {
    Vyr::VideoManager::Instance()->Update(seconds);
    // At the end of the file no further frame will come, so the wait is skipped instead of running
    // to its limit of 20 seconds.
    if (clip->GetClip() && !clip->GetClip()->IsEndOfFile()) clip->GetClip()->WaitForReadyFrames(1, kWaitMs);
    movie->Update(seconds);
  }
  // Truncates like an integer cast: 0.25 gives 63.75, so 63, and the result is 0x3F000000, black
  // at that alpha.
  static uint32_t Alpha(float opacity) { return static_cast<uint32_t>(static_cast<int>(opacity * 255.0f)) << 24; }

  TextureTest::MemoryPackage* package = nullptr;
  Vyr::StrongRef<Vyr::VyrVideoPlayer2> clip;
  Vyr::StrongRef<OrvMoviePlayer> movie;
};

TEST_F(MoviePlayerTest, ThePictureIsLetterboxedToTheWidthAndSubtitlesAvoidThinBars) {
  struct Case {
    int w, h;
    int picture, bar;
    float subtitleTop, subtitleBottom;
  };
  // The picture is 9/16 of the width: 1440 gives 810, leaving bars of (1080 - 810) / 2 = 135. The
  // subtitles need width / 19.2, here 75, which fits the bar, so the box fills it from 945 to
  // 1080. At 1920x1200 the need is 100 but the bar is 60, so the box moves up into the picture and
  // ends at its lower edge, 1140. On 1000x500 the picture is taller than the screen, hence the
  // negative bar.
  for (const Case& c : {Case{1920, 1080, 1080, 0, 980, 1080}, Case{1920, 1200, 1080, 60, 1040, 1140},
                        Case{1440, 1080, 810, 135, 945, 1080}, Case{1280, 720, 720, 0, 653.333f, 720},
                        Case{1000, 500, 562, -31, 478.917f, 531}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen(c.w, c.h);
    movie = new OrvMoviePlayer("movie");
    // No clip is needed for the layout. The subtitles are handed over for good and read back
    // through the player.
    movie->Play(nullptr, nullptr, std::make_unique<Vyr::VyrSubtitles>());
    movie->Update(0);
    EXPECT_EQ(movie->GetPictureHeight(), c.picture);
    EXPECT_EQ(movie->GetBarHeight(), c.bar);
    const float* box = movie->GetSubtitles()->GetBox();
    EXPECT_FLOAT_EQ(box[0], 0);
    EXPECT_NEAR(box[1], c.subtitleTop, 0.01);
    EXPECT_FLOAT_EQ(box[2], static_cast<float>(c.w));
    EXPECT_FLOAT_EQ(box[3], c.subtitleBottom);
  }
}

TEST_F(MoviePlayerTest, AClipFadesInBetweenBarsThenFadesOutAndFadesItsSounds) {
  Screen(1440, 1080);
  StartClip();
  Vyr::StrongRef<Vyr::Object> music(new Vyr::Object("music")), voice(new Vyr::Object("voice"));
  // The sound device's streams as the movie fades them.
  struct FadingSound : OrvSoundDevice {
    std::shared_ptr<OrvMusicTrack> OpenMusic(const std::string&, Vyr::Object*) override { return nullptr; }
    void FadeOutStream(Vyr::RefObj* stream, float seconds) override { faded.push_back({stream, seconds}); }
    std::vector<std::pair<Vyr::RefObj*, float>> faded;
  } sound;
  GetOrvDeviceEdges().sound.Bind(&sound);
  std::vector<std::pair<Vyr::RefObj*, float>>& faded = sound.faded;
  movie = new OrvMoviePlayer("movie");
  EXPECT_EQ(OrvMoviePlayer::Instance(), movie.Get());
  // A player that was never given anything to play counts as finished.
  EXPECT_TRUE(movie->IsFinished());
  movie->Play(clip.Get(), nullptr, nullptr, music.Get(), voice.Get());
  EXPECT_FALSE(movie->IsFinished());

  Step(0.25f);
  EXPECT_FLOAT_EQ(movie->GetOpacity(), 0.25f);
  // The result is dropped on purpose: it clears earlier drawing, so the next call returns just
  // what Render adds.
  DrawnQuads();
  movie->Render(0.25f);
  using Quad = GuiFixture::Quad;
  std::vector<Quad> quads = DrawnQuads();
  ASSERT_EQ(quads.size(), 4u);
  // A black cover that lifts twice as fast as the picture appears, the bars, then the picture.
  EXPECT_EQ(quads[0], (Quad{0, 0, 1440, 1080, Alpha(0.5f)}));
  EXPECT_EQ(quads[1], (Quad{0, 0, 1440, 135, Alpha(0.25f)}));
  EXPECT_EQ(quads[2], (Quad{0, 945, 1440, 1080, Alpha(0.25f)}));
  // White below the alpha leaves the colours of the picture unchanged.
  EXPECT_EQ(quads[3], (Quad{0, 135, 1440, 945, Alpha(0.25f) | 0xFFFFFFu}));

  // Play until the clip has run out: the end countdown starts at one second.
  for (int i = 0; i < 20 && movie->GetEndCountdown() < 0; ++i) Step(0.25f);
  // The countdown is negative while the clip plays, which is what ends the loop above; its bound
  // of 20 steps keeps a clip that never ends from hanging the test.
  ASSERT_GE(movie->GetEndCountdown(), 0.0f);
  EXPECT_FALSE(clip->Playing);
  // The step that notices the end already counts down: 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(movie->GetEndCountdown(), 0.75f);
  // The fade-out is no straight line to zero: countdown 0.75 gives 0.875 here, and 0.25 gives
  // 0.125 further down.
  EXPECT_FLOAT_EQ(movie->GetOpacity(), 0.875f);
  DrawnQuads();
  movie->Render(0.25f);
  quads = DrawnQuads();
  ASSERT_EQ(quads.size(), 4u);
  // While fading out, the cover is fully opaque, so the picture sinks into black and not into
  // whatever lies behind the movie.
  EXPECT_EQ(quads[0], (Quad{0, 0, 1440, 1080, Alpha(1.0f)}));
  EXPECT_EQ(quads[3].colour, Alpha(0.875f) | 0xFFFFFFu);

  Step(0.5f);
  EXPECT_FLOAT_EQ(movie->GetOpacity(), 0.125f);
  EXPECT_FALSE(movie->IsFinished());
  // The sounds keep playing while the picture fades; they are faded in the step that finishes the
  // movie.
  EXPECT_TRUE(faded.empty());
  Step(0.25f);
  EXPECT_TRUE(movie->IsFinished());
  EXPECT_EQ(faded, (std::vector<std::pair<Vyr::RefObj*, float>>{{music.Get(), 0.5f}, {voice.Get(), 0.5f}}));
  DrawnQuads();
  movie->Render(0.1f);
  EXPECT_TRUE(DrawnQuads().empty());
  // Finished stays finished: the sounds are faded once.
  Step(0.25f);
  EXPECT_EQ(faded.size(), 2u);
}

TEST_F(MoviePlayerTest, PausingFreezesTheClipButNotTheFadeIn) {
  Screen(1920, 1080);
  StartClip();
  movie = new OrvMoviePlayer("movie");
  movie->Play(clip.Get());
  Step(0.1f);
  movie->SetPaused(true);
  // Read after pausing, so the four steps that follow must leave exactly this value.
  float clipTime = clip->GetClip()->GetTimer()->GetTime();
  for (int i = 0; i < 4; ++i) Step(0.1f);
  EXPECT_FLOAT_EQ(clip->GetClip()->GetTimer()->GetTime(), clipTime);
  // One step before the pause and four during it make 5 * 0.1 = 0.5, so the fade-in runs on its
  // own time and not on the clip's.
  EXPECT_NEAR(movie->GetOpacity(), 0.5f, 1e-5);
  // A paused clip must not be mistaken for one that has ended, which would start the fade-out.
  EXPECT_LT(movie->GetEndCountdown(), 0.0f);
  movie->SetPaused(false);
  Step(0.1f);
  EXPECT_GT(clip->GetClip()->GetTimer()->GetTime(), clipTime);
}

TEST_F(MoviePlayerTest, AnIdlePlayerMadeByClassNameDrawsNothing) {
  Vyr::Class* cls = Vyr::Class::FindClass("OrvMoviePlayer");
  ASSERT_NE(cls, nullptr);
  movie = Vyr::Cast<OrvMoviePlayer>(cls->CreateObjInstance("made"));
  ASSERT_NE(movie.Get(), nullptr);
  EXPECT_EQ(OrvMoviePlayer::Instance(), movie.Get());
  EXPECT_TRUE(movie->IsFinished());
  // Two seconds is longer than either fade, and the update has to cope without a clip.
  movie->Update(2.0f);
  DrawnQuads();
  movie->Render(0);
  // Without a clip only the subtitles would draw, and there are none.
  EXPECT_TRUE(DrawnQuads().empty());
  // This drops the last reference; the player must then withdraw itself as the instance, or
  // Instance would return a dangling pointer.
  movie = nullptr;
  EXPECT_EQ(OrvMoviePlayer::Instance(), nullptr);
}

}  // namespace
