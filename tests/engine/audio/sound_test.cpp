/*
 * Tests how sounds are loaded, played, limited, paused and freed through the sound manager, using
 * short tones placed in an in-memory package. Play returns a slot index, or -1 when refused, and
 * later calls use that index to reach the instance. Cooldowns and delays move on by the seconds
 * given to the manager's Update, so tests step time by hand. Sounds fetched for use are released
 * at the end, and several tests count references or resources to check ownership. The decoder's
 * seeking and channel order are tested directly, and the silent fixture covers running with audio
 * shut down.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/audio/ogg_decoder.h"
#include "engine/storage/memory_file.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

using Vyr::Sound;
using Vyr::SoundManager;
using VyrTest::AudioTest;

// Asks OpenAL for the source's real state instead of trusting the sound's own record. The slot
// must be in use, because GetChannel returns null for an empty one.
int State(Sound* sound, int index) { return OALUtils::GetSourceState(sound->GetChannel(index)->source); }

TEST_F(AudioTest, NullDeviceOpensAfterTheNamedDeviceFallsBack) {
  ASSERT_TRUE(ready);
  EXPECT_TRUE(Vyr::Audio::IsReady());
  EXPECT_TRUE(log->Contains("Failed to open OpenAL Audio device with Generic Software..."));
  EXPECT_TRUE(log->Contains("Default audio device: "));
}

TEST_F(AudioTest, ManagerStartsWithItsDefaults) {
  EXPECT_EQ(manager->GetName(), "SoundManager");
  // Later tests build on these defaults: a repeat within 0.1 s is refused, and so is a fourth
  // instance, unless the play is forced or the sound has its own limits.
  EXPECT_FLOAT_EQ(manager->GetDefaultMinInterval(), 0.1f);
  EXPECT_EQ(manager->GetDefaultMaxInstances(), 3);
  EXPECT_EQ(manager->GetChannelLimit(), 512);
  EXPECT_EQ(manager->GetPriorityLimit(Vyr::SP_HIGH), 0);
  EXPECT_EQ(SoundManager::Instance(), manager);
  for (uint32_t group = 0; group < Vyr::VYR_SOUND_VOLUME_GROUPS; ++group) EXPECT_FLOAT_EQ(manager->GetGroupVolume(group), 1.0f);
}

TEST_F(AudioTest, LoadsATonePlaysItAndReusesTheLoadedSound) {
  AddTone("sound\\beep.ogg", 1, 0.5f);
  Sound* sound = manager->GetSound("sound\\beep.ogg", true);
  ASSERT_NE(sound, nullptr);
  EXPECT_NEAR(sound->GetLength(), 0.5, 0.01);
  EXPECT_NE(sound->GetBuffer(), 0u);
  // The second lookup must return the same object, not a second decoded copy.
  EXPECT_EQ(manager->GetSound("sound\\beep.ogg", false), sound);
  int index = sound->Play(1.0f, 0.0f, true);
  ASSERT_EQ(index, 0);
  EXPECT_EQ(State(sound, index), AL_PLAYING);
  EXPECT_EQ(sound->GetInstanceCount(), 1);
  // Stop gives back both the sound's slot and the manager's channel at once, with no Update in
  // between.
  sound->Stop(index);
  EXPECT_EQ(sound->GetInstanceCount(), 0);
  EXPECT_EQ(manager->GetUsedChannelCount(), 0u);
  sound->Release();
}

TEST_F(AudioTest, AKeptSoundOutlivesItsUsersAndIsNotDecodedAgain) {
  AddTone("sound\\kept.ogg");
  AddTone("sound\\plain_use.ogg");
  Sound* kept = manager->GetKeptSound("sound\\kept.ogg");
  ASSERT_NE(kept, nullptr);
  kept->Release();  // the battle that loaded it ends
  Sound* again = manager->GetKeptSound("sound\\kept.ogg");
  EXPECT_EQ(again, kept);  // the same decoded sound
  // One reference keeps the sound loaded and one belongs to this caller. A second GetKeptSound
  // must not add another keeping reference, or the count would be 3.
  EXPECT_EQ(again->GetRefCount(), 2);
  again->Release();

  // Counted beforehand because the kept sound is still loaded. The plain sound must raise the
  // count by one and lower it again on its last Release.
  const size_t loaded = manager->GetResourceCount();
  Sound* plain = manager->GetSound("sound\\plain_use.ogg", true);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(manager->GetResourceCount(), loaded + 1);
  plain->Release();
  EXPECT_EQ(manager->GetResourceCount(), loaded);  // not kept: gone with its user
  EXPECT_EQ(manager->GetKeptSound("sound\\missing.ogg"), nullptr);
}

TEST_F(AudioTest, MissingAndBrokenFilesGiveNull) {
  EXPECT_EQ(manager->GetSound("sound\\none.ogg", true), nullptr);
  EXPECT_TRUE(log->Contains("Resource <sound\\none.ogg> not found..."));
  package->Put("sound\\bad.ogg", "not an ogg file at all");
  EXPECT_EQ(manager->GetSound("sound\\bad.ogg", true), nullptr);
  EXPECT_TRUE(log->Contains("Failed to open ogg file..."));
  EXPECT_TRUE(log->Contains("Could not load resource <sound\\bad.ogg>..."));
  // A failed load must leave no half-made resource behind under its name.
  EXPECT_EQ(manager->GetResourceCount(), 0u);
}

TEST_F(AudioTest, ThreeChannelFilesAreRefused) {
  AddTone("sound\\three.ogg", 3, 0.2f);
  EXPECT_EQ(manager->GetSound("sound\\three.ogg", true), nullptr);
  EXPECT_TRUE(log->Contains("Ogg file -> unrecognized format..."));
}

// Covers the first rate past the bound, a large one and the largest that 32 bits hold. Six
// channels of 16-bit samples at 3000000000 Hz need 36000000000 bytes a second, far beyond a 32-bit
// size. Sounds and streams have separate checks with separate messages, so both are tried.
TEST_F(AudioTest, SampleRatesOutsideTheBoundAreRefusedBySoundsAndStreams) {
  // A six-channel stream at a rate near 2^32 wrapped its buffer size in 32 bits.
  const uint32_t rates[] = {Vyr::OggDecoder::kMaxRate + 1, 3000000000u, 0xFFFFFFFFu};
  for (uint32_t rate : rates) {
    SCOPED_TRACE(rate);
    // Cleared each round so that the messages found below belong to the current rate.
    log->Clear();
    package->Put("sound\\fast.ogg", VyrTest::WithSampleRate(VyrTest::MakeOggTone(6, 22050, 0.2f), rate));
    EXPECT_EQ(manager->GetSound("sound\\fast.ogg", true), nullptr);
    EXPECT_TRUE(log->Contains("Ogg file -> unrecognized format..."));
    EXPECT_EQ(manager->GetStream("sound\\fast.ogg", nullptr, true, true), nullptr);
    EXPECT_TRUE(log->Contains("SoundStream::Unsupported ogg file format..."));
  }
  // The patch itself keeps a file playable: the same tone at a plain rate loads.
  package->Put("sound\\plain.ogg", VyrTest::WithSampleRate(VyrTest::MakeOggTone(6, 22050, 0.2f), 44100));
  Sound* sound = manager->GetSound("sound\\plain.ogg", true);
  ASSERT_NE(sound, nullptr);
  sound->Release();
}

// The cases run in order on one file, so each position builds on the one before: 10, then 10 + 5 =
// 15, then four bytes before the end. The four failing seeks after that must return -1 and leave
// the position alone. An offset of 2^32 + 3 cut to 32 bits would be 3 and wrongly succeed.
TEST_F(AudioTest, TheDecoderSeekReportsFailureAndKeepsWideOffsets) {
  std::string tone = VyrTest::MakeOggTone(1, 22050, 0.2f);
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(tone.data(), static_cast<int>(tone.size()), nullptr));
  const int64_t size = static_cast<int64_t>(tone.size());
  struct Case {
    int64_t offset;
    int whence;
    int result;
    int64_t position;  // where the file is afterwards
  } cases[] = {
      {10, SEEK_SET, 0, 10},
      {5, SEEK_CUR, 0, 15},
      {-4, SEEK_END, 0, size - 4},
      {(int64_t{1} << 32) + 3, SEEK_SET, -1, size - 4},  // not the same as 3
      {1, SEEK_END, -1, size - 4},
      {-(size + 1), SEEK_END, -1, size - 4},
      {0, 7, -1, size - 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(Vyr::OggDecoder::SeekFile(file.Get(), c.offset, c.whence), c.result);
    // Seeking by 0 from the current place returns the position without changing it.
    EXPECT_EQ(file->Seek(0, Vyr::File::SEEK_FROM_CURRENT), c.position);
  }
}

TEST_F(AudioTest, SixChannelFramesAreReorderedForTheBuffer) {
  // Decoder order FL, C, FR, RL, RR, LFE -> buffer order FL, FR, C, LFE, RL, RR.
  std::vector<int16_t> frames = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16};
  // The second argument counts frames, not samples: 12 values of six channels are 2 frames. The
  // second frame shows that the reordering starts afresh at every sixth value.
  Vyr::OggDecoder::ReorderSurround(frames.data(), 2);
  EXPECT_EQ(frames, (std::vector<int16_t>{1, 3, 2, 6, 4, 5, 11, 13, 12, 16, 14, 15}));
  AddTone("sound\\surround.ogg", 6, 0.2f);
  Sound* sound = manager->GetSound("sound\\surround.ogg", true);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->GetBufferChannels(), 6);
  sound->Release();
}

// Separates the two reasons for a refusal. The second play fails on the cooldown alone, as just
// one of 16 instances exists; the one after the loop fails on the instance limit alone, as Update
// has let the cooldown pass.
TEST_F(AudioTest, InstanceLimitAndCooldownRefuseUnlessForced) {
  manager->SetDefaultMaxInstances(16);
  AddTone("sound\\loop.ogg");
  Sound* sound = manager->GetSound("sound\\loop.ogg", true);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->GetMaxInstances(), 16);
  EXPECT_GE(sound->Play(1, 0, true), 0);
  // Within the repeat interval.
  EXPECT_EQ(sound->Play(1, 0, true), -1);
  // Each step of 0.1 s equals the default interval, just enough for the next unforced play. Slots
  // are handed out in order, so the returned index equals i.
  for (int i = 1; i < 16; ++i) {
    manager->Update(0.1f);
    ASSERT_EQ(sound->Play(1, 0, true), i);
  }
  manager->Update(0.1f);
  EXPECT_EQ(sound->Play(1, 0, true), -1);
  // The eighth argument forces the play past both limits, giving slot 16 and a seventeenth
  // instance.
  EXPECT_EQ(sound->Play(1, 0, true, 1, 0, 0, false, true), 16);
  EXPECT_EQ(sound->GetInstanceCount(), 17);
  sound->Release();
}

// The side file has the sound's name plus "_ex". Here g sets the gain, n the instance limit and L
// the repeat interval. An unknown letter, a letter with no value and a commented line change
// nothing, and lines may end in either style.
TEST_F(AudioTest, SideFileSetsParameters) {
  AddTone("sound\\ex.ogg");
  package->Put("sound\\ex.ogg_ex",
      "g:0.5 # half as loud\n"
      "n:2\r\n"
      "L:0\n"
      "x:7\n"
      "d\n"
      "# d:3\n");
  Sound* sound = manager->GetSound("sound\\ex.ogg", true);
  ASSERT_NE(sound, nullptr);
  EXPECT_FLOAT_EQ(sound->GetGain(), 0.5f);
  EXPECT_EQ(sound->GetMaxInstances(), 2);
  EXPECT_FLOAT_EQ(sound->GetMinInterval(), 0.0f);
  EXPECT_FLOAT_EQ(sound->GetDelayOffset(), 0.0f);
  int first = sound->Play(0.8f, 0, true);
  ASSERT_GE(first, 0);
  // The requested volume is multiplied by the sound's gain: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(Gain(sound->GetChannel(first)->source), 0.4f, 1e-5);
  // L:0 allows an immediate second play, n:2 refuses a third.
  EXPECT_GE(sound->Play(1, 0, true), 0);
  EXPECT_EQ(sound->Play(1, 0, true), -1);
  // Raw plays skip the gain.
  int raw = sound->Play(0.8f, 0, true, 1, 0, 0, true, true);
  EXPECT_NEAR(Gain(sound->GetChannel(raw)->source), 0.8f, 1e-5);
  sound->Release();
}

// The n:0 sits at the end of a line that starts with 126 filler characters. If the reader cut the
// line there and took the rest as a new one, the instance limit would become 0 instead of staying
// at the default 3.
TEST_F(AudioTest, OverlongSideLinesDoNotLeakIntoParameters) {
  AddTone("sound\\long.ogg");
  package->Put("sound\\long.ogg_ex", std::string(126, 'z') + "n:0\n");
  Sound* sound = manager->GetSound("sound\\long.ogg", true);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->GetMaxInstances(), 3);
  sound->Release();
}

// Source gain is play volume times group volume times a factor for the channel count, 1 for mono
// and 0.75 for stereo. At group volume 0.5 that makes 0.5 and 0.375. Changing the group volume
// must reach sources that are already playing.
TEST_F(AudioTest, GainFollowsGroupVolumeAndChannelFactor) {
  AddTone("sound\\mono.ogg", 1);
  AddTone("sound\\stereo.ogg", 2);
  manager->SetGroupVolume(0, 0.5f);
  Sound* mono = manager->GetSound("sound\\mono.ogg", true);
  Sound* stereo = manager->GetSound("sound\\stereo.ogg", true);
  int m = mono->Play(1, 0, true);
  int s = stereo->Play(1, 0, true);
  EXPECT_NEAR(Gain(mono->GetChannel(m)->source), 0.5f, 1e-5);
  EXPECT_NEAR(Gain(stereo->GetChannel(s)->source), 0.375f, 1e-5);
  manager->SetGroupVolume(0, 1.0f);
  EXPECT_NEAR(Gain(mono->GetChannel(m)->source), 1.0f, 1e-5);
  EXPECT_NEAR(Gain(stereo->GetChannel(s)->source), 0.75f, 1e-5);
  // Group 10 does not exist.
  mono->UpdateGroupVolume(10);
  // An index past the last group is logged rather than used to look up a volume.
  EXPECT_TRUE(log->Contains("Sound::UpdateGroupVolume(10) -> group >= VYR_SOUND_VOLUME_GROUPS, use -1 to update all groups"));
  mono->Release();
  stereo->Release();
}

// Forcing a play skips the cooldown and instance limit but not the channel budget, so low and
// medium plays are refused once 3 channels are used. A high one frees a channel instead. Priority
// is compared before volume: the medium sound at 0.1 is the quietest, yet the low one at 0.2 has
// to go.
TEST_F(AudioTest, FullBudgetReleasesTheLowestQuietestChannelForHighPriority) {
  manager->SetChannelLimit(3);
  AddTone("sound\\a.ogg");
  Sound* sound = manager->GetSound("sound\\a.ogg", true);
  int loud = sound->Play(0.9f, 0, true, 1, 0, 0, false, true, Vyr::SP_LOW);
  int quiet = sound->Play(0.2f, 0, true, 1, 0, 0, false, true, Vyr::SP_LOW);
  int medium = sound->Play(0.1f, 0, true, 1, 0, 0, false, true, Vyr::SP_MEDIUM);
  ASSERT_GE(medium, 0);
  EXPECT_EQ(sound->Play(1, 0, true, 1, 0, 0, false, true, Vyr::SP_LOW), -1);
  EXPECT_EQ(sound->Play(1, 0, true, 1, 0, 0, false, true, Vyr::SP_MEDIUM), -1);
  int high = sound->Play(1, 0, true, 1, 0, 0, false, true, Vyr::SP_HIGH);
  ASSERT_EQ(high, quiet);  // the freed slot is reused
  EXPECT_TRUE(log->Contains("SoundManager::GetFreeChannel()->Releasing lowest priority channel"));
  EXPECT_EQ(sound->GetChannel(high)->priority, Vyr::SP_HIGH);
  EXPECT_NE(sound->GetChannel(loud), nullptr);
  EXPECT_EQ(manager->GetUsedChannelCount(), 3u);
  sound->Release();
}

// With 4 channels and one reserved each for high and medium, low plays may take 4 - 2 = 2, medium
// plays may go up to 3 in use, and a high play can take the last.
TEST_F(AudioTest, ReservationsHoldSourcesBackForHigherPriorities) {
  manager->SetChannelLimit(4);
  manager->SetPriorityLimit(Vyr::SP_HIGH, 1);
  manager->SetPriorityLimit(Vyr::SP_MEDIUM, 1);
  AddTone("sound\\r.ogg");
  Sound* sound = manager->GetSound("sound\\r.ogg", true);
  // Forced because the plays follow each other with no Update between them, and the four accepted
  // ones exceed the default limit of 3 instances.
  auto play = [&](Vyr::SoundPriority p) { return sound->Play(1, 0, true, 1, 0, 0, false, true, p); };
  EXPECT_GE(play(Vyr::SP_LOW), 0);
  EXPECT_GE(play(Vyr::SP_LOW), 0);
  // Two left, two reserved.
  EXPECT_EQ(play(Vyr::SP_LOW), -1);
  EXPECT_GE(play(Vyr::SP_MEDIUM), 0);
  // One left, reserved for SP_HIGH.
  EXPECT_EQ(play(Vyr::SP_MEDIUM), -1);
  EXPECT_GE(play(Vyr::SP_HIGH), 0);
  sound->Release();
}

TEST_F(AudioTest, DelayedPlayStartsPausedAndResumesAfterTheDelay) {
  AddTone("sound\\d.ogg");
  Sound* sound = manager->GetSound("sound\\d.ogg", true);
  int index = sound->Play(1, 0, true, 1, 0, 0.5f);
  ASSERT_GE(index, 0);
  EXPECT_EQ(State(sound, index), AL_PAUSED);
  manager->Update(0.25f);
  EXPECT_EQ(State(sound, index), AL_PAUSED);
  // Focus lost during the delay: silent until both have ended.
  manager->SetActive(false);
  // This completes the 0.5 s delay while focus is away. The delay and the focus loss hold the
  // source separately, so it starts only when SetActive(true) lifts the second hold.
  manager->Update(0.25f);
  EXPECT_EQ(State(sound, index), AL_PAUSED);
  manager->SetActive(true);
  EXPECT_EQ(State(sound, index), AL_PLAYING);
  sound->Release();
}

// The delayed start is still pending in the manager when the sound goes away. Update(1.0f) runs
// past the delay and must not touch the destroyed sound or leave a channel in use.
TEST_F(AudioTest, DelayedPlayOfADestroyedSoundDoesNothing) {
  AddTone("sound\\gone.ogg");
  Sound* sound = manager->GetSound("sound\\gone.ogg", true);
  ASSERT_GE(sound->Play(1, 0, true, 1, 0, 0.5f), 0);
  manager->RemoveObject(sound);
  sound->Release();
  EXPECT_EQ(manager->GetResourceCount(), 0u);
  EXPECT_EQ(manager->Update(1.0f), 1);
  EXPECT_EQ(manager->GetUsedChannelCount(), 0u);
}

TEST_F(AudioTest, FocusLossPausesAndReturnResumesEveryInstance) {
  AddTone("sound\\f.ogg");
  Sound* sound = manager->GetSound("sound\\f.ogg", true);
  int a = sound->Play(1, 0, true);
  int b = sound->Play(1, 0, true, 1, 0, 0, false, true);
  manager->SetActive(false);
  EXPECT_EQ(State(sound, a), AL_PAUSED);
  EXPECT_EQ(State(sound, b), AL_PAUSED);
  // A caller's own pause must be matched too.
  sound->Pause(b);
  manager->SetActive(true);
  EXPECT_EQ(State(sound, a), AL_PLAYING);
  EXPECT_EQ(State(sound, b), AL_PAUSED);
  sound->Resume(b);
  EXPECT_EQ(State(sound, b), AL_PLAYING);
  sound->Release();
}

TEST_F(AudioTest, StoppedSourcesAreCollectedAndTheirSlotsReused) {
  AddTone("sound\\c.ogg");
  Sound* sound = manager->GetSound("sound\\c.ogg", true);
  int index = sound->Play(1, 0, true);
  // Stops the source behind the sound's back, as when playback reaches its end. The sound still
  // holds the slot until Update notices.
  alSourceStop(sound->GetChannel(index)->source);
  // 0.2 s also exceeds the default repeat interval, which lets the unforced play below succeed.
  manager->Update(0.2f);
  EXPECT_EQ(sound->GetInstanceCount(), 0);
  EXPECT_EQ(sound->GetChannel(index), nullptr);
  EXPECT_EQ(manager->GetUsedChannelCount(), 0u);
  EXPECT_EQ(sound->Play(1, 0, true), index);
  // Out-of-range and empty slots are ignored.
  sound->Stop(7);
  sound->Pause(-1);
  sound->SetInstanceVolume(99, 1);
  sound->Release();
}

TEST_F(AudioTest, PlaySoundKeepsAFirstLoadedSoundLoaded) {
  AddTone("sound\\once.ogg");
  manager->PlaySound("sound\\once.ogg");
  Sound* sound = manager->GetSound("sound\\once.ogg", false);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->GetRefCount(), 1);
  EXPECT_EQ(sound->GetInstanceCount(), 1);
  // Forced, since no time has passed since the first play. It adds an instance but no reference,
  // so repeated calls do not pile up references that nobody would release.
  manager->PlaySound("sound\\once.ogg", 1, 0, 1, 0, 0, true);
  EXPECT_EQ(sound->GetRefCount(), 1);
  EXPECT_EQ(sound->GetInstanceCount(), 2);
}

// The group comes from the object's class, not from the caller's wish: the plain object is refused
// even though the streams group is asked for. The test holds a reference to it, as a refused
// object gains no other owner.
TEST_F(AudioTest, InsertObjectSortsByClassAndRefusesOthers) {
  auto* sound = new Sound("made.ogg");
  EXPECT_EQ(manager->InsertObject(sound), SoundManager::SOUNDS);
  EXPECT_EQ(manager->FindObject("made.ogg"), sound);
  auto* other = new Vyr::Object("plain");
  other->AddRef();
  EXPECT_EQ(manager->InsertObject(other, SoundManager::STREAMS), Vyr::VYR_GROUP_NONE);
  EXPECT_TRUE(log->Contains("SoundManager::InsertObject"));
  other->Release();
  // Nothing else refers to the sound, so removal destroys it and the pointer must not be used
  // afterwards.
  EXPECT_EQ(manager->RemoveObject(sound), 1);  // nobody held it: gone
  EXPECT_EQ(manager->GetResourceCount(), 0u);
}

// Built on the plain root fixture because its test needs audio shut down, not a running device.
class SilentAudioTest : public VyrTest::FreshRootTest {};

TEST_F(SilentAudioTest, EverythingIsANoOpWithoutAudio) {
  Vyr::Audio::Shutdown();
  ASSERT_FALSE(Vyr::Audio::IsReady());
  auto* package = new VyrTest::MemoryPackage("tones");
  package->Put("s.ogg", VyrTest::MakeOggTone(1, 22050, 0.2f));
  root->InsertObject(package);
  SoundManager* manager = SoundManager::Instance();
  // Loading still gives a valid object, so callers need no special case. It merely has no buffer,
  // and Play refuses with -1, whereas a stream or a free channel comes back as null.
  Sound* sound = manager->GetSound("s.ogg", true);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->GetBuffer(), 0u);
  EXPECT_EQ(sound->Play(), -1);
  EXPECT_EQ(manager->GetStream("s.ogg", nullptr, false, true), nullptr);
  EXPECT_EQ(manager->GetFreeChannel(nullptr, Vyr::SP_HIGH), nullptr);
  manager->SetActive(false);
  EXPECT_EQ(manager->Update(0.1f), 1);
  sound->Release();
}

// The five OpenAL error codes have their own texts. The code just past them and 0, which OpenAL
// uses for no error, both fall back to the unknown text.
TEST(OalUtilsTest, ErrorStrings) {
  const std::pair<int, const char*> cases[] = {{0xA001, "Invalid name"},      {0xA002, "Invalid enum"},
                                               {0xA003, "Invalid value"},     {0xA004, "Invalid operation"},
                                               {0xA005, "Out of memory"},     {0xA006, "Unknown error"},
                                               {0, "Unknown error"}};
  for (const auto& [code, text] : cases) EXPECT_STREQ(OALUtils::ErrorString(code), text) << code;
}

}  // namespace
