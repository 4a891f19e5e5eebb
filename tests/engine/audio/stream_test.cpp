/*
 * Exercises music streams against a null audio device: creation by name, reference counts, fades,
 * pausing, seeking, looping and opening on a background thread. Tests get streams from the
 * fixture's manager, which keeps them in a list without owning a reference. Time reaches the
 * manager only as the argument of an update call, so volumes and positions can be compared with
 * exact numbers. Work done by the streams' own threads or the device is polled for instead. Reads
 * of a gated file block until a test fulfils a promise, which freezes a background opening at a
 * known point.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "tests/engine/audio/audio_fixture.h"

namespace {

using Vyr::SoundManager;
using Vyr::SoundStream;
using VyrTest::AudioTest;

// Waits for the audio thread of the null device; a condition, never a duration, is asserted.
bool WaitFor(const std::function<bool()>& condition) {
  // A thousand sleeps of 10 ms give a condition at least ten seconds. The check after the loop
  // catches one that came true during the last sleep.
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// OpenAL's queued count includes buffers already played but not yet unqueued, so comparisons are
// exact only while the source isn't running. The stream must still have its channel.
ALint Queued(const SoundStream* stream) {
  ALint queued = 0;
  alGetSourcei(stream->GetChannel()->source, AL_BUFFERS_QUEUED, &queued);
  return queued;
}

// A file whose reads wait until the test opens its gate: whatever reads it on the test's thread
// would hang the test.
class GatedFile : public Vyr::VectorFile {
 public:
  explicit GatedFile(std::shared_future<void> gate) : gate_(std::move(gate)) {}
  int Read(void* buffer, int count) override {
    // Once the promise is fulfilled the future stays ready, so later reads pass straight through.
    gate_.wait();
    return VectorFile::Read(buffer, count);
  }

 private:
  // A shared future, because the package hands a copy of the same gate to each file it opens.
  std::shared_future<void> gate_;
};

class GatedPackage : public Vyr::Package {
 public:
  GatedPackage(std::string bytes, std::shared_future<void> gate)
      : Package("gated package"), bytes_(std::move(bytes)), gate_(std::move(gate)) {}
  // Each call makes a new file with its own copy of the bytes. Opening doesn't touch the gate, so
  // the name can be looked up on the caller's thread; only reads block.
  Vyr::File* OpenFile(const std::string& name) override {
    if (name != "music\\gated.ogg") return nullptr;
    auto* file = new GatedFile(gate_);
    file->Bytes().assign(bytes_.begin(), bytes_.end());
    file->SetName(name);
    return file;
  }
  void EnumFiles(std::vector<std::string>& names) override { names.push_back("music\\gated.ogg"); }

 private:
  std::string bytes_;
  std::shared_future<void> gate_;
};

// Adds two tones of one second each to the fixture's package: the stereo theme and a mono one,
// whose gain is computed differently.
class StreamTest : public AudioTest {
 protected:
  void SetUp() override {
    // The base goes first, as the tones are put into the package it provides.
    AudioTest::SetUp();
    AddTone("music\\theme.ogg", 2, 1.0f);
    AddTone("music\\mono.ogg", 1, 1.0f);
  }
  // A background stream of a second of mono tone whose file reads wait for the gate.
  SoundStream* GatedStream(std::promise<void>& gate) {
    const std::vector<uint8_t>& tone = package->files["music\\mono.ogg"];
    // A promise gives out its future only once, so each gate serves a single call of this helper.
    // The tone is copied, leaving the gated file independent of the fixture's package.
    root->InsertObject(new GatedPackage(std::string(tone.begin(), tone.end()), gate.get_future().share()));
    return manager->GetStreamInBackground("music\\gated.ogg", nullptr, true);
  }
};

TEST_F(StreamTest, GetStreamLoadsOnceAndReusesByName) {
  // The third argument asks for a new stream even if the name is already in use; the fourth adds a
  // reference for the caller.
  SoundStream* stream = manager->GetStream("music\\theme.ogg", nullptr, false, true);
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(stream->IsLoaded());
  EXPECT_EQ(stream->GetName(), "music\\theme.ogg");
  EXPECT_NEAR(stream->GetLength(), 1.0, 0.01);
  EXPECT_EQ(stream->GetChannel()->priority, Vyr::SP_HIGH);
  EXPECT_EQ(stream->GetChannel()->volumeGroup, 1u);
  // Without the fourth argument no reference is added, which is why one release of this stream at
  // the end is enough to empty the list.
  EXPECT_EQ(manager->GetStream("music\\theme.ogg", nullptr, false, false), stream);
  SoundStream* fresh = manager->GetStream("music\\theme.ogg", nullptr, true, true);
  EXPECT_NE(fresh, stream);
  EXPECT_EQ(manager->Streams().size(), 2u);
  // Two streams now share the name, and the lookup gives the one created first.
  EXPECT_EQ(manager->FindObject("music\\theme.ogg", SoundStream::StaticClass()), stream);
  fresh->Release();
  stream->Release();
  EXPECT_TRUE(manager->Streams().empty());
  EXPECT_EQ(manager->GetStream(nullptr, nullptr, false, true), nullptr);
}

// A missing file is reported by the manager and an undecodable one by the stream itself. Neither
// may leave an entry in the stream list.
TEST_F(StreamTest, MissingOrBrokenFilesAreLoggedAndGiveNull) {
  EXPECT_EQ(manager->GetStream("music\\none.ogg", nullptr, false, true), nullptr);
  EXPECT_TRUE(log->Contains("SoundManager::NewStream() -> Could not load music\\none.ogg"));
  package->Put("music\\bad.ogg", "garbage");
  EXPECT_EQ(manager->GetStream("music\\bad.ogg", nullptr, false, true), nullptr);
  EXPECT_TRUE(log->Contains("SoundStream::Failed to open ogg file..."));
  EXPECT_TRUE(manager->Streams().empty());
}

TEST_F(StreamTest, FindStreamClaimsAnOwnerlessStream) {
  // Owners are compared by address only, so two plain integers will do.
  int ownerA = 0, ownerB = 0;
  SoundStream* stream = manager->GetStream("music\\theme.ogg", nullptr, true, true);
  // The stream was made without an owner, so the first search that names one claims it. From then
  // on another owner finds nothing, while a search with a null owner still matches.
  EXPECT_EQ(manager->FindStream("music\\theme.ogg", &ownerA), stream);
  EXPECT_EQ(manager->FindStream("music\\theme.ogg", &ownerB), nullptr);
  EXPECT_EQ(manager->FindStream("music\\theme.ogg", nullptr), stream);
  EXPECT_EQ(manager->FindStream("music\\theme.ogg", &ownerA), stream);
  stream->Release();
}

TEST_F(StreamTest, FadeMovesTheVolumeLinearlyAndHoldsAReference) {
  SoundStream* stream = manager->GetStream("music\\theme.ogg", nullptr, true, true);
  stream->SetVolume(0.8f);
  // Arguments are the fade's seconds, its starting volume and its final volume; a negative start
  // means the present volume.
  ASSERT_TRUE(manager->StopStream(stream, 2.0f, -1.0f, 0.0f));
  // One reference is the test's, the other the fade's.
  EXPECT_EQ(stream->GetRefCount(), 2);
  manager->UpdateStreams(0.25f);
  manager->UpdateStreams(0.25f);
  // Half a second of a two-second fade from 0.8 to 0 takes off a quarter: 0.8 - 0.2 = 0.6.
  EXPECT_NEAR(stream->GetVolume(), 0.6f, 1e-5);
  // The caller lets go; the fade keeps the stream until it ends.
  stream->Release();
  ASSERT_EQ(manager->Streams().size(), 1u);
  // Seven updates now make 1.75 seconds, leaving an eighth of the way: 0.8 * 0.125 = 0.1. The
  // pointer is still valid only through the fade's reference.
  for (int i = 0; i < 5; ++i) manager->UpdateStreams(0.25f);
  ASSERT_EQ(manager->Streams().size(), 1u);
  EXPECT_NEAR(stream->GetVolume(), 0.1f, 1e-5);
  // The eighth update completes the two seconds and drops the last reference, so the stream must
  // not be touched after it.
  manager->UpdateStreams(0.25f);
  EXPECT_TRUE(manager->Streams().empty());
}

TEST_F(StreamTest, ImmediateStopEndsARunningFadeOnce) {
  SoundStream* stream = manager->GetStream("music\\theme.ogg", nullptr, true, true);
  // An explicit starting volume applies at once, before the first update.
  ASSERT_TRUE(manager->StopStream(stream, 1.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(stream->GetVolume(), 0.0f);
  // Zero seconds sets the final volume immediately and cancels the running fade, giving its
  // reference back.
  ASSERT_TRUE(manager->StopStream(stream, 0.0f, -1.0f, 0.3f));
  EXPECT_FLOAT_EQ(stream->GetVolume(), 0.3f);
  EXPECT_EQ(stream->GetRefCount(), 1);
  // Two seconds of updates outlast the cancelled one-second fade. Were it still alive, the volume
  // would move towards 1 and a second reference would be dropped.
  for (int i = 0; i < 8; ++i) manager->UpdateStreams(0.25f);
  EXPECT_EQ(stream->GetRefCount(), 1);
  EXPECT_FLOAT_EQ(stream->GetVolume(), 0.3f);
  // A stream nobody holds goes at an immediate stop.
  stream->Release();
  // Taken without a reference, so nothing but the list knows this stream.
  SoundStream* loose = manager->GetStream("music\\theme.ogg", nullptr, true, false);
  ASSERT_EQ(manager->Streams().size(), 1u);
  ASSERT_TRUE(manager->StopStream(loose, 0.0f, -1.0f, 0.0f));
  EXPECT_TRUE(manager->Streams().empty());
}

TEST_F(StreamTest, RemovingAFadingStreamGivesTheFadeReferenceBack) {
  SoundStream* stream = manager->GetStream("music\\theme.ogg", nullptr, true, true);
  ASSERT_TRUE(manager->StopStream(stream, 1.0f, -1.0f, 0.0f));
  ASSERT_EQ(stream->GetRefCount(), 2);
  // Removal returns 1 for a stream in the list and 0 for one no longer there. It also ends the
  // fade, so only the test's reference remains.
  EXPECT_EQ(manager->RemoveObject(stream), 1);
  EXPECT_EQ(stream->GetRefCount(), 1);
  EXPECT_TRUE(manager->Streams().empty());
  EXPECT_EQ(manager->RemoveObject(stream), 0);
  stream->Release();
}

TEST_F(StreamTest, StopStreamRefusesStreamsOutsideTheList) {
  // Built directly and never given to the manager. The added reference is the one that the release
  // at the end drops.
  auto* outside = new SoundStream("outside.ogg");
  outside->AddRef();
  EXPECT_FALSE(manager->StopStream(outside, 1.0f, -1.0f, 0.0f));
  EXPECT_FALSE(manager->StopStream(nullptr, 1.0f, -1.0f, 0.0f));
  outside->Release();
}

TEST_F(StreamTest, GainFollowsGroupVolumeAndChannelCount) {
  SoundStream* mono = manager->GetStream("music\\mono.ogg", nullptr, true, true);
  SoundStream* stereo = manager->GetStream("music\\theme.ogg", nullptr, true, true);
  mono->SetVolume(1.0f);
  stereo->SetVolume(1.0f);
  manager->SetGroupVolume(1, 0.5f);
  EXPECT_NEAR(Gain(mono->GetChannel()->source), 0.5f, 1e-5);
  // Stereo streams are scaled by a further 0.75: 1.0 * 0.5 * 0.75 = 0.375, against 0.5 for mono.
  EXPECT_NEAR(Gain(stereo->GetChannel()->source), 0.375f, 1e-5);
  mono->Release();
  stereo->Release();
}

TEST_F(StreamTest, PlayPauseAndResumeAreCounted) {
  SoundStream* stream = manager->GetStream("music\\theme.ogg", nullptr, true, true);
  ASSERT_TRUE(stream->Play(true));
  EXPECT_TRUE(stream->IsPlaying());
  stream->Pause();
  manager->SetActive(false);
  // Pauses add up: one from the stream's own call and one from deactivating the manager.
  // Reactivating takes back only the manager's, so the source stays paused until the stream is
  // resumed.
  EXPECT_TRUE(WaitFor([&] { return stream->IsPaused() == 2; }));
  manager->SetActive(true);
  EXPECT_EQ(stream->GetChannel()->pauseCount, 1);
  stream->Resume();
  EXPECT_TRUE(WaitFor([&] { return OALUtils::GetSourceState(stream->GetChannel()->source) == AL_PLAYING; }));
  stream->Stop();
  EXPECT_FALSE(stream->IsPlaying());
  stream->Release();
}

TEST_F(StreamTest, PositionAdvancesOnlyWhilePlaying) {
  SoundStream* stream = manager->GetStream("music\\theme.ogg", nullptr, true, true);
  // Updates add their time only to a stream that is playing, so neither this one nor the one after
  // the pause moves the position.
  manager->Update(0.5f);
  EXPECT_FLOAT_EQ(stream->GetPosition(), 0.0f);
  ASSERT_TRUE(stream->Play(true));
  manager->Update(0.25f);
  EXPECT_FLOAT_EQ(stream->GetPosition(), 0.25f);
  stream->Pause();
  manager->Update(0.25f);
  EXPECT_FLOAT_EQ(stream->GetPosition(), 0.25f);
  stream->Release();
}

TEST_F(StreamTest, SeekingWhilePausedKeepsThePauseAtTheNewPlace) {
  SoundStream* stream = manager->GetStream("music\\theme.ogg", nullptr, true, true);
  ASSERT_TRUE(stream->Play(true));
  stream->Pause();
  ASSERT_TRUE(WaitFor([&] { return OALUtils::GetSourceState(stream->GetChannel()->source) == AL_PAUSED; }));
  stream->SetPosition(0.5f);
  EXPECT_FLOAT_EQ(stream->GetPosition(), 0.5f);
  EXPECT_EQ(OALUtils::GetSourceState(stream->GetChannel()->source), AL_PAUSED);
  ALint queued = 0;
  alGetSourcei(stream->GetChannel()->source, AL_BUFFERS_QUEUED, &queued);
  EXPECT_EQ(queued, 3);  // half a second left: two whole chunks of 5512 frames and one frame
  stream->Resume();
  EXPECT_TRUE(WaitFor([&] { return OALUtils::GetSourceState(stream->GetChannel()->source) == AL_PLAYING; }));
  // A seek past the end fails and keeps the position.
  stream->Pause();
  stream->SetPosition(50.0f);
  EXPECT_TRUE(log->Contains("SoundStream: Seek failed with code"));
  // No update has run since the first seek, so the position is still exactly 0.5 although the
  // source played in between.
  EXPECT_FLOAT_EQ(stream->GetPosition(), 0.5f);
  stream->Release();
}

TEST_F(StreamTest, SeekingWhilePlayingContinuesFromTheNewTime) {
  SoundStream* stream = manager->GetStream("music\\theme.ogg", nullptr, true, true);
  ASSERT_TRUE(stream->Play(true));
  stream->SetPosition(0.75f);
  EXPECT_FLOAT_EQ(stream->GetPosition(), 0.75f);
  // A seek during playback must leave no pause behind, or the stream would stay silent until an
  // extra resume.
  EXPECT_EQ(stream->GetChannel()->pauseCount, 0);
  EXPECT_TRUE(stream->IsPlaying());
  stream->Release();
}

TEST_F(StreamTest, NonLoopingStreamEndsAndPlayOnceReleasesIt) {
  AddTone("music\\short.ogg", 1, 0.3f);
  manager->PlayStreamOnce("music\\short.ogg", 0.5f);
  ASSERT_EQ(manager->Streams().size(), 1u);
  SoundStream* stream = manager->Streams().front().stream;
  EXPECT_FLOAT_EQ(stream->GetVolume(), 0.5f);
  EXPECT_TRUE(manager->Streams().front().releaseAtEnd);
  // Each poll also runs an update, so the manager can act on the stream's end. The stream pointer
  // isn't used here, because the stream may already be gone.
  EXPECT_TRUE(WaitFor([&] {
    manager->Update(0.01f);
    return manager->Streams().empty();
  }));
}

TEST_F(StreamTest, AnEndedStreamPlaysAgain) {
  AddTone("music\\short.ogg", 1, 0.3f);
  SoundStream* stream = manager->GetStream("music\\short.ogg", nullptr, true, true);
  ASSERT_TRUE(stream->Play(false));
  // No update runs in this wait: the end of a stream that doesn't loop shows without the manager.
  ASSERT_TRUE(WaitFor([&] { return !stream->IsPlaying(); }));
  ASSERT_TRUE(stream->Play(false));
  EXPECT_TRUE(stream->IsPlaying());
  EXPECT_TRUE(WaitFor([&] { return !stream->IsPlaying(); }));
  stream->Release();
}

TEST_F(StreamTest, LoopingStreamRestartsFromTheBeginning) {
  AddTone("music\\loop.ogg", 1, 0.3f);
  SoundStream* stream = manager->GetStream("music\\loop.ogg", nullptr, true, true);
  ASSERT_TRUE(stream->Play(true));
  // Moves the position to 0.2 of the 0.3 seconds. The wait below runs no updates, so a smaller
  // value can only come from the wrap.
  manager->Update(0.2f);
  ASSERT_FLOAT_EQ(stream->GetPosition(), 0.2f);
  // Its refill thread resets the position when the file wraps around.
  EXPECT_TRUE(WaitFor([&] { return stream->GetPosition() < 0.2f; }));
  EXPECT_TRUE(stream->IsPlaying());
  EXPECT_EQ(OALUtils::GetSourceState(stream->GetChannel()->source), AL_PLAYING);
  stream->Release();
}

TEST_F(StreamTest, StreamsCountAsHighPriorityAndTakeTheQuietestSound) {
  // The two sounds use up the limit, so the stream has to take a channel from one of them: the one
  // at volume 0.1 loses it, the one at 1.0 keeps it.
  manager->SetChannelLimit(2);
  AddTone("sound\\s.ogg");
  Vyr::Sound* sound = manager->GetSound("sound\\s.ogg", true);
  int loud = sound->Play(1.0f, 0, true, 1, 0, 0, false, true, Vyr::SP_LOW);
  int quiet = sound->Play(0.1f, 0, true, 1, 0, 0, false, true, Vyr::SP_LOW);
  SoundStream* stream = manager->GetStream("music\\theme.ogg", nullptr, true, true);
  ASSERT_NE(stream, nullptr);
  EXPECT_NE(stream->GetChannel(), nullptr);
  EXPECT_EQ(sound->GetChannel(quiet), nullptr);
  EXPECT_NE(sound->GetChannel(loud), nullptr);
  // One used channel and one stream fill the budget.
  EXPECT_EQ(sound->Play(1, 0, true, 1, 0, 0, false, true, Vyr::SP_MEDIUM), -1);
  stream->Release();
  sound->Release();
}

TEST_F(StreamTest, ManagerTeardownLeavesHeldStreamsSafe) {
  SoundStream* stream = manager->GetStream("music\\theme.ogg", nullptr, true, true);
  ASSERT_TRUE(stream->Play(true));
  // A long fade is left running so that teardown has to give back its reference too, taking the
  // count from 2 to 1.
  ASSERT_TRUE(manager->StopStream(stream, 5.0f, -1.0f, 0.0f));
  Vyr::Singleton<Vyr::Root>::DestroyCurrent();  // releases the manager first
  EXPECT_EQ(stream->GetRefCount(), 1);
  EXPECT_EQ(stream->GetChannel(), nullptr);
  EXPECT_FALSE(stream->IsPlaying());
  stream->Release();
}

// A stream opened in the background queues what a loaded one queues at the same place: the place
// asked while it opened (a loop place is taken modulo the length), or the start after a failed seek.
TEST_F(StreamTest, ABackgroundStreamQueuesWhatALoadedOneQueuesAtThatPlace) {
  struct Case {
    double asked;
    bool loop;
    float place;  // where the loaded stream is set
    int queued;   // quarter-second chunks of the second of tone from there, at most ten
  };
  // A second is 22050 frames, four chunks of 5512 and two frames over, hence 5. A loop place of
  // 2.25 wraps to 0.25, and the 0.75 seconds left need three whole chunks and a short one, hence
  // 4. The place 50.0 is past the end, so that stream begins at 0.
  const Case cases[] = {
      {0.0, false, 0.0f, 5}, {0.5, false, 0.5f, 3}, {1.5, true, 0.5f, 3}, {2.25, true, 0.25f, 4}, {50.0, false, 0.0f, 5},
  };
  for (const Case& c : cases) {
    SoundStream* loaded = manager->GetStream("music\\theme.ogg", nullptr, true, true);
    // A freshly loaded stream has already queued its chunks from the start, so place 0 needs no
    // seek.
    if (c.place > 0) loaded->SetPosition(c.place);
    SoundStream* background = manager->GetStreamInBackground("music\\theme.ogg", nullptr, true);
    ASSERT_NE(background, nullptr);
    if (c.loop)
      background->SetLoopPosition(c.asked);
    else
      background->SetPosition(static_cast<float>(c.asked));
    ASSERT_TRUE(WaitFor([&] { return background->IsOpen(); })) << c.asked;
    EXPECT_FLOAT_EQ(background->GetPosition(), loaded->GetPosition()) << c.asked;
    EXPECT_FLOAT_EQ(background->GetPosition(), c.place) << c.asked;
    // Neither stream has been played, so nothing drains the queues and the counts can be compared
    // exactly.
    EXPECT_EQ(Queued(background), Queued(loaded)) << c.asked;
    EXPECT_EQ(Queued(background), c.queued) << c.asked;
    EXPECT_NEAR(background->GetLength(), 1.0, 0.01);
    loaded->Release();
    background->Release();
  }
  EXPECT_TRUE(log->Contains("SoundStream: Seek failed with code"));
  EXPECT_TRUE(manager->Streams().empty());
}

// Nothing of the opening happens on the caller's thread: the file's reads are held until every call
// a battle makes has returned, and the source starts only at the first update after the chunks.
// Nothing of the opening happens on the caller's thread: the file's reads are held until every call
// a battle makes has returned, and the source starts only at the first update after the chunks.
TEST_F(StreamTest, ABackgroundStreamOpensOffTheCallersThreadAndStartsOnceItsChunksAreIn) {
  ASSERT_TRUE(ready);
  std::promise<void> gate;
  SoundStream* stream = GatedStream(gate);
  ASSERT_NE(stream, nullptr);
  // The length is unknown until the file opens, so the wrap from 1.5 to 0.5 has to wait; until
  // then the position reads 0.
  stream->SetLoopPosition(1.5);
  // No assertion may leave before the gate opens: the stream's release waits for its thread.
  EXPECT_TRUE(stream->Play(true));
  stream->SetVolume(0.5f);
  manager->Update(0.1f);
  EXPECT_TRUE(stream->IsLoaded());
  EXPECT_FALSE(stream->IsOpen());
  EXPECT_TRUE(stream->IsPlaying());
  EXPECT_EQ(stream->GetLength(), 0.0);
  EXPECT_FLOAT_EQ(stream->GetPosition(), 0.0f);  // nothing plays yet
  EXPECT_EQ(OALUtils::GetSourceState(stream->GetChannel()->source), AL_INITIAL);
  gate.set_value();
  ASSERT_TRUE(WaitFor([&] { return stream->IsOpen(); }));
  EXPECT_FLOAT_EQ(stream->GetPosition(), 0.5f);
  EXPECT_EQ(OALUtils::GetSourceState(stream->GetChannel()->source), AL_INITIAL);
  // An update of zero seconds starts the source without moving the position, so the next one gives
  // exactly 0.5 + 0.25 = 0.75.
  manager->Update(0.0f);
  EXPECT_EQ(OALUtils::GetSourceState(stream->GetChannel()->source), AL_PLAYING);
  EXPECT_NEAR(Gain(stream->GetChannel()->source), 0.5f, 1e-5);  // a mono file's gain
  manager->Update(0.25f);
  EXPECT_FLOAT_EQ(stream->GetPosition(), 0.75f);
  stream->Release();
}

TEST_F(StreamTest, ABackgroundStreamPausedWhileOpeningStartsPaused) {
  ASSERT_TRUE(ready);
  std::promise<void> gate;
  SoundStream* stream = GatedStream(gate);
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(stream->Play(false));
  stream->Pause();
  gate.set_value();
  ASSERT_TRUE(WaitFor([&] { return stream->IsOpen(); }));
  // This update would start the source; the pause requested during opening must survive it.
  manager->Update(0.0f);
  EXPECT_EQ(OALUtils::GetSourceState(stream->GetChannel()->source), AL_PAUSED);
  stream->Resume();
  EXPECT_TRUE(WaitFor([&] { return OALUtils::GetSourceState(stream->GetChannel()->source) == AL_PLAYING; }));
  stream->Release();
}

// A file that proves unreadable on the stream's thread leaves a silent stream that a play-once
// still gives up; one let go while it opens goes at once.
TEST_F(StreamTest, ABackgroundStreamOfABrokenFileStaysSilentAndAnAbandonedOneGoes) {
  EXPECT_EQ(manager->GetStreamInBackground("music\\none.ogg", nullptr, true), nullptr);
  EXPECT_TRUE(log->Contains("SoundManager::NewStream() -> Could not load music\\none.ogg"));
  package->Put("music\\bad.ogg", "garbage");
  SoundStream* broken = manager->GetStreamInBackground("music\\bad.ogg", nullptr, true);
  ASSERT_NE(broken, nullptr);
  // The result isn't checked, since the stream's thread may or may not have found the file broken
  // by now. Once it has, a further call returns false.
  broken->Play(true);
  EXPECT_TRUE(WaitFor([&] { return !broken->IsLoaded() && !broken->IsPlaying(); }));
  EXPECT_TRUE(log->Contains("SoundStream::Failed to open ogg file..."));
  EXPECT_FALSE(broken->Play(true));
  manager->Update(0.1f);
  EXPECT_EQ(OALUtils::GetSourceState(broken->GetChannel()->source), AL_INITIAL);
  broken->Release();
  // Eight rounds cover the four quarter-second places twice, with every second stream also asked
  // to play. Nothing gates these reads, so a release may fall at any stage of the opening.
  for (int i = 0; i < 8; ++i) {
    SoundStream* abandoned = manager->GetStreamInBackground("music\\theme.ogg", nullptr, true);
    abandoned->SetPosition(0.25f * static_cast<float>(i % 4));
    if (i % 2) abandoned->Play(true);
    abandoned->Release();
  }
  EXPECT_TRUE(manager->Streams().empty());
}

}  // namespace
