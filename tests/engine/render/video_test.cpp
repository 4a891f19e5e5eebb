// Video playback into a texture, fitted drawing, and timed subtitles.
#include "engine/app/app_hooks.h"
#include "engine/render/device_texture.h"
#include "engine/render/texture.h"
#include "engine/render/video_manager.h"
#include "engine/render/video_player2.h"
#include "engine/render/video_subtitles.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/platform/theoraplayer/test_clip.h"

namespace {

using TextureTest::Bytes;
using Vyr::StrongRef;
using Vyr::VyrVideoPlayer2;
using VyrTest::ClipShape;
using VyrTest::EncodeClip;
using VyrTest::FrameColour;

// An upper limit for waiting on the decoder, in milliseconds. The wait returns as soon as the
// frames are there, so a large value costs time only when something fails.
constexpr int kWaitMs = 20000;

// Encodes small clips into the in-memory package, plays them through the real decoder and reads
// the texture back to see which frame is showing.
class VideoTest : public TextureTest::RenderFixture {
 protected:
  void TearDown() override {
    // The video manager has to go before the base tears down the root and the device that playback
    // was using.
    Vyr::Singleton<Vyr::VideoManager>::DestroyCurrent();
    RenderFixture::TearDown();
  }
  // Every clip is stored under the same name, so a later call replaces the earlier one. The opened
  // file is meant to be passed straight to the player's Open.
  Vyr::File* ClipFile(const ClipShape& shape) {
    package->files["movies\\clip.ogv"] = EncodeClip(shape);
    return root->OpenFile("movies\\clip.ogv");
  }
  static uint32_t TexturePixel(VyrVideoPlayer2& player, int x, int y) {
    Vyr::RgbaImage image(1, 1);
    DX8::CopyImageFromTexture(image, player.GetTexture()->GetDeviceTexture(), x, y, 1, 1);
    return image.Pixel(0, 0);
  }
  // Compares red, green and blue and leaves the alpha out. Theora compression loses detail, so
  // each channel may be off by 12: a wanted 0x80 accepts 0x74 to 0x8C.
  static void ExpectNear(uint32_t want, uint32_t got) {
    for (int shift = 0; shift < 24; shift += 8)
      EXPECT_NEAR(static_cast<int>((want >> shift) & 0xFF), static_cast<int>((got >> shift) & 0xFF), 12)
          << std::hex << want << " " << got;
  }
  // Advances the clip timers and the player by one step, with the decoder caught up first.
  static void Step(VyrVideoPlayer2& player, float seconds) {
    Vyr::VideoManager::Instance()->Update(seconds);
    // Without this wait the frame shown would depend on how fast the decoder happens to run.
    player.GetClip()->WaitForReadyFrames(1, kWaitMs);
    player.Update(seconds);
  }
};

TEST_F(VideoTest, AnEncodedClipPlaysFrameByFrameIntoTheTexture) {
  ClipShape shape;
  shape.width = 48;
  shape.height = 32;
  shape.frames = 4;
  StrongRef<VyrVideoPlayer2> player(new VyrVideoPlayer2("intro"));
  ASSERT_TRUE(player->Open(ClipFile(shape), false, 4, true));
  EXPECT_TRUE(player->Opened);
  ASSERT_NE(player->GetTexture(), nullptr);
  EXPECT_EQ(player->GetTexture()->GetName(), VyrVideoPlayer2::kTextureName);
  // Each side is the next power of two above the picture, and never equal to it: 48 gives 64, and
  // 32 gives 64 as well.
  EXPECT_EQ(player->GetTexture()->GetWidth(), 64u);
  EXPECT_EQ(player->GetTexture()->GetHeight(), 64u);
  ASSERT_EQ(player->GetTexture()->GetSpriteCount(), 2u);
  // Sprite 1 covers just the picture inside the larger texture, with the hot spot at its centre,
  // 32 / 2 = 16.
  EXPECT_EQ(player->GetTexture()->GetSprite(1).width, 48);
  EXPECT_EQ(player->GetTexture()->GetSprite(1).hotY, 16);
  EXPECT_EQ(TexturePixel(*player, 0, 0), 0u);  // cleared to transparent black
  ASSERT_TRUE(player->GetClip()->WaitForReadyFrames(4, kWaitMs));
  EXPECT_EQ(player->GetReadyFrameCount(), 4);

  // Not playing yet: nothing is taken.
  player->Update(0);
  EXPECT_EQ(player->GetReadyFrameCount(), 4);

  d3d9::IDirect3DSurface9* level = player->GetTexture()->GetDeviceTexture()->Level(0);
  // Throws away the rectangles left from clearing the texture, so the next call reports only what
  // the first frame changed.
  level->TakeDirtyRects();
  player->Playing = true;
  // A step of no time at all is enough to show the first frame.
  Step(*player, 0);
  // A frame changes the frame's rectangle of the texture, not the whole texture.
  EXPECT_EQ(level->TakeDirtyRects(), (std::vector<d3d9::RECT>{{0, 0, 48, 32}}));
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    ExpectNear(FrameColour(f), TexturePixel(*player, 10, 10));
    // Playing ends with the update that takes the last frame once the decoder has seen the end.
    if (f < 3) { EXPECT_TRUE(player->Playing); }
    // Each quarter of a second moves the clip on by one frame, so frame f shows after f steps.
    // There is no step after the last one, because it might already end playback before the frame
    // is checked.
    if (f < 3) Step(*player, 0.25f);
  }
  // The clip ended: without holding the last frame playing stops.
  for (int i = 0; i < 10 && !player->GetClip()->IsEndOfFile(); ++i) player->GetClip()->WaitForReadyFrames(1, kWaitMs);
  // No time has to pass: the update finds no frame left and the decoder at its end, and stops.
  player->Update(0);
  EXPECT_FALSE(player->Playing);
  EXPECT_FALSE(player->Paused);
  EXPECT_EQ(player->GetReadyFrameCount(), 0);
}

TEST_F(VideoTest, HoldingTheLastFramePausesOnIt) {
  ClipShape shape;
  shape.frames = 2;
  StrongRef<VyrVideoPlayer2> player(new VyrVideoPlayer2("logo"));
  ASSERT_TRUE(player->Open(ClipFile(shape), false, 2, true));
  player->HoldLastFrame = true;
  player->Playing = true;
  Step(*player, 0);
  Step(*player, 0.25f);
  // The decoder may notice the end of the clip only after the last frame was taken, so a few more
  // steps are allowed before the pause is expected.
  for (int i = 0; i < 3 && !player->Paused; ++i) Step(*player, 0.25f);
  // Holding differs from ending: the player still counts as playing, but it and the clip's timer
  // are paused.
  EXPECT_TRUE(player->Playing);
  EXPECT_TRUE(player->Paused);
  EXPECT_TRUE(player->GetClip()->GetTimer()->IsPaused());
  // Frames count from 0, so in a clip of two the last is frame 1.
  ExpectNear(FrameColour(1), TexturePixel(*player, 4, 4));
}

TEST_F(VideoTest, SkippingUploadsOnlyConsumesFrames) {
  ClipShape shape;
  shape.frames = 2;
  StrongRef<VyrVideoPlayer2> player(new VyrVideoPlayer2("second"));
  ASSERT_TRUE(player->Open(ClipFile(shape), false, 2, true));
  player->SkipFrameUpload = true;
  player->Playing = true;
  Step(*player, 0);
  // The texture still has the transparent black it was cleared to.
  EXPECT_EQ(TexturePixel(*player, 4, 4), 0u);
  // At most one of the two frames is left, so one was taken although nothing was uploaded.
  EXPECT_LE(player->GetReadyFrameCount(), 1);
}

TEST_F(VideoTest, TextureSizesAndAlphaClips) {
  struct Case {
    int width, height;
    bool alpha;
    uint32_t textureWidth, textureHeight;
    int shownWidth;
  };
  // The second case shows that an exact power of two goes up to the next one: 512 x 256 needs 1024
  // x 512. A clip with alpha shows only half its coded width, so 1280 becomes 640 and the texture
  // is 1024 wide instead of 2048.
  const Case cases[] = {{640, 360, false, 1024, 512, 640}, {512, 256, false, 1024, 512, 512},
                        {1280, 16, true, 1024, 32, 640}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    ClipShape shape;
    shape.width = c.width;
    shape.height = c.height;
    shape.frames = 1;
    StrongRef<VyrVideoPlayer2> player(new VyrVideoPlayer2("sized"));
    ASSERT_TRUE(player->Open(ClipFile(shape), c.alpha, 1, false));
    EXPECT_EQ(player->GetTexture()->GetWidth(), c.textureWidth);
    EXPECT_EQ(player->GetTexture()->GetHeight(), c.textureHeight);
    const Vyr::SpriteRecord& s = player->GetTexture()->GetSprite(1);
    EXPECT_EQ(s.width, c.shownWidth);
    EXPECT_EQ(s.hotX, c.shownWidth / 2);
    EXPECT_EQ(s.hotY, c.height / 2);
  }
}

TEST_F(VideoTest, DrawingFitsTheScreen) {
  ClipShape shape;
  shape.width = 64;
  shape.height = 36;
  shape.frames = 1;
  StrongRef<VyrVideoPlayer2> player(new VyrVideoPlayer2("fit"));
  ASSERT_TRUE(player->Open(ClipFile(shape), false, 1, false));
  // Filled as left, top, right, bottom in screen pixels.
  float r[4];
  player->GetFitRect(0, r);  // a 16:9 clip on a 16:9 screen: bars of height 0
  EXPECT_NEAR(r[1], 0, 1e-3);
  EXPECT_NEAR(r[3], 720, 1e-3);
  player->GetFitRect(1, r);
  EXPECT_NEAR(r[0], 0, 1e-3);
  EXPECT_NEAR(r[2], 1280, 1e-3);
  player->GetFitRect(2, r);
  EXPECT_FLOAT_EQ(r[3], 800);
  // Empties the batch and the log, so the counts below cover only what the player draws.
  Drawn();
  player->Draw(0, 1.0f);
  std::vector<d3d9::RecordedVertex> v = Drawn();
  // Three quads of four corners. The bars come first and are drawn even at height 0, so the
  // picture starts at vertex 8.
  ASSERT_EQ(v.size(), 12u);  // two bars and the picture
  EXPECT_EQ(v[0].color, 0xFF000000u);
  EXPECT_EQ(v[8].color, 0xFFFFFFFFu);
  // The 64-pixel picture sits in a texture 128 wide, so its right edge is at 0.5.
  EXPECT_FLOAT_EQ(v[10].u, 64.f / 128);
  player->Draw(1, 0.5f);
  v = Drawn();
  // In this mode the picture is drawn alone, without bars.
  ASSERT_EQ(v.size(), 4u);
  // An opacity of 0.5 is 127.5 of 255, cut down to 127.
  EXPECT_EQ(v[0].color >> 24, 127u);
}

TEST_F(VideoTest, APictureTooLargeForATextureIsRefusedAndReopeningReleasesTheClip) {
  StrongRef<VyrVideoPlayer2> player(new VyrVideoPlayer2("sizes"));
  ClipShape small;
  small.frames = 1;
  ASSERT_TRUE(player->Open(ClipFile(small), false, 2, false));
  // Opening a player that is already open has to let go of its first clip; the clip count below
  // shows it.
  ASSERT_TRUE(player->Open(ClipFile(small), false, 2, false));
  EXPECT_NE(player->GetClip(), nullptr);
  EXPECT_EQ(theoraplayer::GetManager()->GetClipCount(), 1u) << "the first clip was released";

  // The recording device takes textures of up to 8192 a side; the texture is the power of two above
  // the picture, so 8192 itself would not fit.
  ClipShape wide;
  wide.width = 8192;
  wide.height = 16;
  wide.frames = 1;
  EXPECT_FALSE(player->Open(ClipFile(wide), false, 2, false));
  EXPECT_FALSE(player->Opened);
  // A refused Open does not fall back to the earlier clip: that one is released too, and the
  // decoder is left with none.
  EXPECT_EQ(player->GetClip(), nullptr);
  EXPECT_EQ(theoraplayer::GetManager()->GetClipCount(), 0u);
  EXPECT_TRUE(log->Contains("refused: picture 8192x16 (coded 8192x16) is larger than 8191 pixels a side"));
}

TEST_F(VideoTest, AMissingOrBrokenClipIsTolerated) {
  StrongRef<VyrVideoPlayer2> player(new VyrVideoPlayer2("missing"));
  EXPECT_FALSE(player->Open(nullptr, false, 4, true));
  package->files["movies\\junk.ogv"] = Bytes("not a movie");
  EXPECT_FALSE(player->Open(root->OpenFile("movies\\junk.ogv"), false, 4, true));
  EXPECT_FALSE(player->Opened);
  EXPECT_EQ(player->GetReadyFrameCount(), 0);
  // Even when a caller sets Playing without a clip, Update and Draw return 1 and nothing reaches
  // the screen.
  player->Playing = true;
  EXPECT_EQ(player->Update(0.1f), 1);
  EXPECT_EQ(player->Draw(1, 1.0f), 1);
  EXPECT_TRUE(Drawn().empty());
}

// Hands out one font object and keeps the texts drawn with it.
class RecordingTextRenderer : public Vyr::AppRenderer {
 public:
  // Each load hands out a counted reference to the same member object, as a real font load would,
  // and the caller gives it back.
  Vyr::Object* LoadFont(const std::string& name) override {
    if (!fontAvailable) return nullptr;
    loadedName = name;
    font.AddRef();
    return &font;
  }
  // Every text is kept, but flags, box and spacing are those of the latest call only.
  void DrawTextInRect(Vyr::Object*, float left, float top, float right, float bottom, float, uint32_t flags,
                      const std::string& text, uint32_t, float lineSpacing) override {
    drawn.push_back(text);
    lastFlags = flags;
    lastBox[0] = left;
    lastBox[1] = top;
    lastBox[2] = right;
    lastBox[3] = bottom;
    lastSpacing = lineSpacing;
  }
  // Set to false to act as a renderer that cannot find the font.
  bool fontAvailable = true;
  Vyr::Object font{"subtitle font"};
  std::string loadedName;
  std::vector<std::string> drawn;
  uint32_t lastFlags = 0;
  float lastBox[4] = {};
  float lastSpacing = 0;
};

class SubtitlesTest : public VideoTest {
 protected:
  void SetUp() override {
    VideoTest::SetUp();
    // A reference the fixture keeps for itself. The font is a member and not allocated on its own,
    // so the releases of its users must not bring the count to zero.
    text.font.AddRef();
    Vyr::SetAppRenderer(&text);
  }
  void TearDown() override {
    // The renderer is a member of this fixture, so the application must stop pointing at it before
    // it is destroyed.
    Vyr::SetAppRenderer(nullptr);
    VideoTest::TearDown();
  }
  void Strings(const std::string& file) {
    package->files["strings.utf8"] = Bytes(file);
    ASSERT_GT(root->LoadStrings("strings.utf8"), 0);
  }
  RecordingTextRenderer text;
};

TEST_F(SubtitlesTest, CuesShowBetweenTheirTimesThenTheTimelineRewinds) {
  // A cue is a numbered string with two companions, `_in` and `_out`, that give its start and end
  // in seconds.
  Strings(
      "intro_0 = \"First line\"\nintro_0_in = \"1.0\"\nintro_0_out = \"3.0\"\n"
      "intro_1 = \"Second line\"\nintro_1_in = \"4.0\"\nintro_1_out = \"6.0\"\n");
  Vyr::VyrSubtitles subtitles;
  // Constructing the object is enough to make it the current instance.
  EXPECT_EQ(Vyr::VyrSubtitles::Instance(), &subtitles);
  ASSERT_TRUE(subtitles.Load("intro"));
  EXPECT_EQ(text.loadedName, "fonts\\tiresias24pt.vyr_fnt");
  ASSERT_EQ(subtitles.GetCues().size(), 2u);
  subtitles.Paused = false;
  subtitles.Playing = true;
  std::vector<std::string> shown;
  for (int step = 1; step <= 14; ++step) {
    text.drawn.clear();
    subtitles.Update(0.5f);
    subtitles.Render();
    shown.push_back(text.drawn.empty() ? "" : text.drawn.front());
  }
  // Step n is at n * 0.5 seconds. At exactly 1.0 the first cue is still hidden; it shows from 1.5
  // up to and including 3.0 and is gone at 3.5. So the start time is left out and the end time
  // counts, and the second cue runs from 4.5 to 6.0 in the same way.
  const std::vector<std::string> expected = {"", "", "First line", "First line", "First line", "First line", "",
                                             "", "Second line", "Second line", "Second line", "Second line", "", ""};
  EXPECT_EQ(shown, expected);
  EXPECT_FALSE(subtitles.Playing);
  // After the last cue the timeline is back at the first one, ready to be started again without
  // another load.
  EXPECT_EQ(subtitles.GetCueIndex(), 0);
  EXPECT_EQ(text.lastFlags, 6u);
  EXPECT_FLOAT_EQ(text.lastSpacing, 1.2f);
  // The text box takes the lowest 100 pixels of the screen, over its full width.
  EXPECT_FLOAT_EQ(text.lastBox[1], 720 - 100);
  EXPECT_FLOAT_EQ(text.lastBox[2], 1280);

  // Started again it plays from the beginning.
  subtitles.Playing = true;
  text.drawn.clear();
  for (int step = 0; step < 3; ++step) {
    subtitles.Update(0.5f);
    subtitles.Render();
  }
  // Three steps reach 1.5 seconds, and only the last of them is past the cue's start, so the text
  // is drawn once.
  EXPECT_EQ(text.drawn, std::vector<std::string>{"First line"});
}

TEST_F(SubtitlesTest, ACueWithoutItsTimesFailsTheLoad) {
  Strings("movie_0 = \"a\"\nmovie_0_in = \"0.5\"\nmovie_0_out = \"1\"\nmovie_1 = \"b\"\nmovie_1_out = \"2\"\n");
  Vyr::VyrSubtitles subtitles;
  EXPECT_FALSE(subtitles.Load("movie"));
  EXPECT_FALSE(subtitles.Loaded);
  // The second cue has an end but no start. Loading stops there and reports failure, while the cue
  // read before it stays in the list.
  EXPECT_EQ(subtitles.GetCues().size(), 1u);
  // No cues at all is a success, and the timeline ends at once.
  Vyr::VyrSubtitles none;
  EXPECT_TRUE(none.Load("silent"));
  none.Playing = true;
  none.Update(0.1f);
  EXPECT_FALSE(none.Playing);
  // Without the subtitle font nothing loads.
  text.fontAvailable = false;
  Vyr::VyrSubtitles noFont;
  EXPECT_FALSE(noFont.Load("movie"));
}

}  // namespace
