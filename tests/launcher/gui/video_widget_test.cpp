// The video widget on a clip the test encodes, with a generated tone as its sound: starting,
// resuming, a new video path, silence without a sound, drawing, and its saved record.
#include <cstring>

#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "engine/render/video_manager.h"
#include "engine/render/video_player2.h"
#include "engine/storage/basic_serializator.h"
#include "launcher/gui/video_widget.h"
#include "tests/engine/audio/ogg_tone.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/platform/theoraplayer/test_clip.h"

namespace {

class VideoWidgetTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    package = new VyrTest::MemoryPackage("movies");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    VyrTest::ClipShape shape;
    shape.frames = 8;
    shape.fpsNumerator = 4;
    package->Put("movies\\a.ogv", VyrTest::EncodeClip(shape));
    package->Put("movies\\b.ogv", VyrTest::EncodeClip(shape));
    package->Put("music\\a.ogg", VyrTest::MakeOggTone(1, 22050, 2.0f));
    // Kept rather than asserted, because a machine may have no sound device. Tests that need sound
    // assert it themselves, and the others run without it.
    audio = Vyr::Audio::Init();
    widget = new OrvVideoWidget("video");
    widget->SetPosition({40, 30, 0});
    widget->SetSize({320, 160});
  }
  void TearDown() override {
    // The widget holds the player and the stream, so it is released before the video manager and
    // the audio system that serve them.
    widget.Reset();
    Vyr::Singleton<Vyr::VideoManager>::DestroyCurrent();
    GuiFixture::TearDown();
    Vyr::Audio::Shutdown();
  }
  // The video manager moves the clip's clock, the decoder catches up, then the widget updates.
  void Step(float seconds) {
    // The clock has to move first: it decides which frame is due, and the widget then updates
    // against a frame that is ready.
    Vyr::VideoManager::Instance()->Update(seconds);
    // There is no player before Play or after a new video path. A clip at its end is not waited
    // for, since it has no further frames to deliver.
    if (Vyr::VyrVideoPlayer2* player = widget->GetPlayer())
      if (player->GetClip() && !player->GetClip()->IsEndOfFile()) player->GetClip()->WaitForReadyFrames(1, 20000);
    widget->UpdateWidget(seconds, {});
  }

  VyrTest::MemoryPackage* package = nullptr;
  Vyr::StrongRef<OrvVideoWidget> widget;
  bool audio = false;
};

TEST_F(VideoWidgetTest, ASecondPlayRestartsNothingAndAPausedVideoGoesOnFromItsTime) {
  ASSERT_TRUE(audio);
  widget->SetVideoPath("movies\\a.ogv");
  widget->SetAudioPath("music\\a.ogg");
  widget->Play();
  Vyr::VyrVideoPlayer2* player = widget->GetPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->Playing);
  Vyr::SoundStream* stream = widget->GetStream();
  ASSERT_NE(stream, nullptr);
  Step(0.5f);
  const float time = widget->GetVideoTime();
  EXPECT_NEAR(time, 0.5f, 1e-4);
  // The same player and stream pointers and an unchanged time show that Play on a running video
  // creates nothing and does not rewind.
  widget->Play();
  EXPECT_EQ(widget->GetPlayer(), player);
  EXPECT_EQ(widget->GetStream(), stream);
  EXPECT_FLOAT_EQ(widget->GetVideoTime(), time);

  // The pause is made by hand in two places, the player's flag and the clip's timer. Play has to
  // undo both: the flag is checked directly, the timer by the time moving again.
  player->Paused = true;
  player->GetClip()->GetTimer()->Pause();
  Step(0.5f);
  EXPECT_FLOAT_EQ(widget->GetVideoTime(), time) << "a paused clock stands";
  widget->Play();
  EXPECT_FALSE(player->Paused);
  Step(0.25f);
  // The paused half second does not count: 0.5 + 0.25 gives 0.75.
  EXPECT_NEAR(widget->GetVideoTime(), time + 0.25f, 1e-4);
}

TEST_F(VideoWidgetTest, ANewPathDropsThePlayerWhileTheSoundIsOnlyResumed) {
  ASSERT_TRUE(audio);
  widget->SetVideoPath("movies\\a.ogv");
  widget->SetAudioPath("music\\a.ogg");
  widget->Play();
  Vyr::SoundStream* stream = widget->GetStream();
  ASSERT_NE(stream, nullptr);
  Step(0.5f);
  // Paused so that IsPaused() being 0 further down can only come from the second Play.
  stream->Pause();
  widget->SetVideoPath("movies\\b.ogv");
  // The player is gone as soon as the path changes, not at the next Play, and without a player the
  // time reads 0.
  EXPECT_EQ(widget->GetPlayer(), nullptr);
  EXPECT_FLOAT_EQ(widget->GetVideoTime(), 0.0f);
  widget->SetAudioPath("music\\other.ogg");  // stored only: the stream made before stays
  widget->Play();
  ASSERT_NE(widget->GetPlayer(), nullptr);
  EXPECT_TRUE(widget->GetPlayer()->Playing);
  EXPECT_EQ(widget->GetStream(), stream);
  EXPECT_EQ(stream->IsPaused(), 0) << "resumed";
  // The package has no such file, so an attempt to open it would have left a failure with its name
  // in the log.
  EXPECT_FALSE(log->Contains("music\\other.ogg"));
}

TEST_F(VideoWidgetTest, WithoutASoundPathTheVideoPlaysSilentlyAndQuietly) {
  widget->SetVideoPath("movies\\a.ogv");
  // Cleared so that the check below sees only what Play writes. An empty sound path is a normal
  // case and not a failure to report.
  log->Clear();
  widget->Play();
  EXPECT_NE(widget->GetPlayer(), nullptr);
  EXPECT_EQ(widget->GetStream(), nullptr);
  EXPECT_FALSE(log->Contains("PlayAudio"));
}

TEST_F(VideoWidgetTest, TheSoundStartsAtTheVideosTime) {
  ASSERT_TRUE(audio);
  widget->SetVideoPath("movies\\a.ogv");
  widget->Play();
  // The video runs half a second without sound. The second Play finds the player running and only
  // adds the stream, which has to start at 0.5 and not at 0 to match the picture.
  Step(0.5f);
  widget->SetAudioPath("music\\a.ogg");
  widget->SetVolumeChannel(3);
  widget->SetVolume(1.7f);
  EXPECT_FLOAT_EQ(widget->GetVolume(), 1.0f) << "clamped";
  widget->Play();
  ASSERT_NE(widget->GetStream(), nullptr);
  EXPECT_NEAR(widget->GetStream()->GetPosition(), 0.5f, 0.05f);
  // Clamped at the lower end to 0, and passed on to the stream that is already playing.
  widget->SetVolume(-2);
  EXPECT_FLOAT_EQ(widget->GetStream()->GetVolume(), 0.0f);
}

TEST_F(VideoWidgetTest, MissingFilesAreLoggedAndNothingIsDrawn) {
  widget->SetVideoPath("movies\\none.ogv");
  widget->SetAudioPath("music\\a.ogg");
  widget->Play();
  EXPECT_TRUE(log->Contains("OrvVideoWidget::Play('movies\\none.ogv') -> failed"));
  // The sound file exists, but a video that fails to open ends Play before the sound is tried.
  EXPECT_EQ(widget->GetStream(), nullptr);
  Drawn();
  widget->RenderWidget(0, {}, 0);
  EXPECT_TRUE(DrawnQuads().empty());

  // The second half needs sound. Without a device the test ends here with its first half checked.
  if (!audio) return;
  widget->SetVideoPath("movies\\a.ogv");
  widget->SetAudioPath("music\\none.ogg");
  widget->Play();
  EXPECT_TRUE(log->Contains("OrvVideoWidget::PlayAudio('music\\none.ogg') -> failed"));
  EXPECT_TRUE(widget->GetPlayer()->Playing) << "the video plays without sound";
}

TEST_F(VideoWidgetTest, ThePictureFillsTheWidgetInTheFilterColour) {
  widget->SetVideoPath("movies\\a.ogv");
  widget->SetFilterColor(Vyr::Color(0x80FF8040u));
  widget->Play();
  // Step waits for a decoded frame, so there is a picture to draw.
  Step(0.3f);
  Drawn();
  widget->RenderWidget(0, {5, 6, 0}, 0);
  const std::vector<GuiFixture::Quad> quads = DrawnQuads();
  ASSERT_EQ(quads.size(), 1u);
  // Position plus offset gives the corner, 40 + 5 = 45 and 30 + 6 = 36. The size of 320 by 160
  // gives the far corner, 365 and 196.
  EXPECT_EQ(quads[0], (GuiFixture::Quad{45, 36, 365, 196, 0x80FF8040u}));
}

// The widget's record inside an object tree, written and read by the engine's serializer.
class VideoRecordTest : public GuiTest::GuiFixture {
 protected:
  std::vector<uint8_t> Save(OrvVideoWidget* widget) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    Vyr::BasicSerializator writer(file.Get());
    EXPECT_TRUE(writer.SaveHierarchy(widget));
    return file->Bytes();
  }
  Vyr::StrongRef<OrvVideoWidget> Load(const std::vector<uint8_t>& bytes) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Bytes() = bytes;
    Vyr::BasicSerializator reader(file.Get());
    Vyr::Object* loaded = reader.LoadHierarchy(nullptr, true, true);
    Vyr::StrongRef<OrvVideoWidget> out(Vyr::Cast<OrvVideoWidget>(loaded));
    // The StrongRef has taken its own reference, so the one from LoadHierarchy is given back. If
    // the object is of another class, out is null and this release frees it. A failed load gives
    // null as well.
    if (loaded) loaded->Release();
    return out;
  }
  // Where the string's length word starts.
  static size_t StringAt(const std::vector<uint8_t>& bytes, const std::string& text) {
    const std::string all(bytes.begin(), bytes.end());
    const size_t at = all.find(text);
    // The length is a 32-bit word just before the characters. The test for at < 4 keeps the
    // subtraction from wrapping below zero.
    return at == std::string::npos || at < 4 ? std::string::npos : at - 4;
  }
};

TEST_F(VideoRecordTest, VersionOneReadsBackAndOtherVersionsOrOverlongStringsAreRefused) {
  Vyr::StrongRef<OrvVideoWidget> widget(new OrvVideoWidget("video"));
  widget->SetVideoPath("movies\\intro_clip.ogv");
  widget->SetAudioPath("music\\intro_tune.ogg");
  widget->SetFilterColor(Vyr::Color(0xC0102030u));
  widget->SetVolumeChannel(2);
  widget->SetVolume(0.25f);
  widget->SetLoop(true);
  const std::vector<uint8_t> bytes = Save(widget.Get());

  Vyr::StrongRef<OrvVideoWidget> loaded = Load(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetVideoPath(), "movies\\intro_clip.ogv");
  EXPECT_EQ(loaded->GetAudioPath(), "music\\intro_tune.ogg");
  EXPECT_EQ(loaded->GetFilterColor().argb, 0xC0102030u);
  EXPECT_EQ(loaded->GetVolumeChannel(), 2);
  EXPECT_FLOAT_EQ(loaded->GetVolume(), 0.25f);
  EXPECT_TRUE(loaded->GetLoop());
  EXPECT_EQ(loaded->GetPlayer(), nullptr) << "reading opens nothing";

  const size_t video = StringAt(bytes, "movies\\intro_clip.ogv");
  ASSERT_NE(video, std::string::npos);
  // The version byte lies directly before the video path's length word. Checking its value first
  // makes sure that the loop below changes the version and not some other byte.
  ASSERT_EQ(bytes[video - 1], OrvVideoWidget::kRecordVersion);
  // The neighbours of version 1 on both sides.
  for (uint8_t version : {0, 2}) {
    std::vector<uint8_t> other = bytes;
    other[video - 1] = version;
    EXPECT_FALSE(Load(other)) << int(version);
  }
  // A string that claims more bytes than the record has left.
  std::vector<uint8_t> overlong = bytes;
  const size_t audio = StringAt(bytes, "music\\intro_tune.ogg");
  // Positive as a signed number too, so a check for negative lengths is not enough: the reader has
  // to compare it with the bytes that are left.
  const uint32_t huge = 0x7FFFFFF0u;
  // Copied bytewise, since the word may lie at any offset in the record.
  std::memcpy(&overlong[audio], &huge, 4);
  EXPECT_FALSE(Load(overlong));
}

}  // namespace
