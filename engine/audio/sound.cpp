/*
 * Decodes an Ogg Vorbis file into a single OpenAL buffer and plays it through numbered instances,
 * one source channel for each. Play takes a channel from the sound manager, puts it in a slot of
 * instances_ and returns the slot's index, which the per-instance calls then use. A slot empties
 * in two ways: Stop hands the channel back to the manager, while ForgetChannel only clears the
 * slot because the manager is disposing of the channel itself. Slots are set to null rather than
 * erased, so the indexes of other instances stay valid until StopAll clears the vector.
 */
#include "engine/audio/sound.h"

#include <AL/al.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

#include "engine/audio/audio.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_fail.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {
Object* SoundManagerAccessor() { return SoundManager::Instance(); }

// Side files are a few lines; anything longer is not one.
constexpr int kMaxSideFileBytes = 64 * 1024;
constexpr size_t kMaxSideLine = 128;
// Decoded sounds larger than this are refused rather than trusted from the file's header.
constexpr int64_t kMaxDecodedBytes = int64_t{1} << 30;
}  // namespace

VYR_IMPLEMENT_CLASS(Sound, "Sound", &NamedFactoryOf<Sound>, &DefaultFactoryOf<Sound>, &SoundManagerAccessor, nullptr,
                    VYR_BASE(Sound, Resource))

Sound::Sound(std::string name) : Resource(std::move(name)) {
  // Without ready audio, or when the buffer cannot be made, buffer_ stays 0. Load still decodes
  // and sets the length, but Play then returns -1.
  if (Audio::IsReady()) {
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) buffer_ = buffer;
  }
}

Sound::~Sound() {
  // Sources must let go first: OpenAL refuses to delete a buffer that is still attached to one.
  StopAll();
  if (buffer_ && Audio::IsReady()) {
    ALuint buffer = buffer_;
    alDeleteBuffers(1, &buffer);
  }
  buffer_ = 0;
}

bool Sound::Load(File* file) {
  // OpenAL also refuses new data for a buffer in use, so the instances end before the samples are
  // replaced.
  StopAll();
  SoundManager* manager = SoundManager::Instance();
  // The defaults go in before ReadSideFile runs, so "n" and "L" lines in the side file win over
  // them.
  maxInstances_ = manager->GetDefaultMaxInstances();
  minInterval_ = manager->GetDefaultMinInterval();

  OggDecoder decoder;
  if (!decoder.Open(file)) return Vyr::Fail("Failed to open ogg file...");
  length_ = decoder.TotalTime();
  int channels = decoder.Channels();
  uint32_t rate = decoder.Rate();
  int64_t frames = decoder.TotalFrames();
  int32_t format = OggDecoder::FormatFor(channels);
  // The frame count is the header's claim: it is capped before it is multiplied, so the product
  // stays exact up to the limit and merely above it beyond.
  int64_t size = format ? std::min(frames, kMaxDecodedBytes) * channels * 2 : 0;
  // Samples are 16-bit, 2 bytes per channel: 44100 stereo frames give 44100 * 2 * 2 = 176400
  // bytes. A format of 0 makes the size 0 as well.
  if (!format || size <= 0 || rate == 0) return Vyr::Fail("Ogg file -> unrecognized format...");
  std::vector<char> data;
  try {
    if (size > kMaxDecodedBytes) throw std::bad_alloc();
    data.assign(static_cast<size_t>(size), 0);
  } catch (const std::bad_alloc&) {
    return Vyr::Fail("Not enough memory to decode ogg data...");
  }
  // Read may return less than asked, so it is called until the buffer is full. If it ends early,
  // the rest keeps its zeros, which play as silence.
  int filled = 0;
  while (filled < static_cast<int>(size)) {
    int got = decoder.Read(data.data() + filled, static_cast<int>(size) - filled);
    if (got <= 0) break;
    filled += got;
  }
  decoder.Close();
  // A six-channel frame is 6 samples of 2 bytes, so dividing by 12 turns bytes into frames.
  if (channels == 6) OggDecoder::ReorderSurround(reinterpret_cast<int16_t*>(data.data()), data.size() / 12);
  bufferChannels_ = channels;
  if (buffer_) {
    alGetError();
    alBufferData(buffer_, format, data.data(), static_cast<ALsizei>(size), static_cast<ALsizei>(rate));
  }
  ReadSideFile();
  return true;
}

void Sound::ReadSideFile() {
  File* file = Root::Get()->OpenFile(GetName() + "_ex", false);
  if (!file) return;
  file->AddRef();
  std::string text;
  bool read = ReadWholeFile(file, text, kMaxSideFileBytes);
  file->Release();
  if (!read) return;

  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, std::min(end - start, kMaxSideLine));
    start = end + 1;
    // The comment is cut before the trailing blanks: "g:0.5 # soft" becomes "g:0.5 " and then
    // "g:0.5".
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    // A key letter, a colon and at least one more character are needed; "g:" alone is skipped.
    if (line.size() <= 2 || line[1] != ':') continue;
    const char* value = line.c_str() + 2;
    switch (line[0]) {
      case 'd': delayOffset_ = std::strtof(value, nullptr); break;
      case 'g': gain_ = std::strtof(value, nullptr); break;
      case 'n': {
        long count = std::strtol(value, nullptr, 10);
        // "n:-4" gives 0, which leaves the sound playable only with `force`.
        maxInstances_ = static_cast<int32_t>(std::clamp<long>(count, 0, std::numeric_limits<int32_t>::max()));
        break;
      }
      case 'L': minInterval_ = std::strtof(value, nullptr); break;
      default: break;
    }
  }
}

SoundChannel* Sound::GetChannel(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(instances_.size())) return nullptr;
  return instances_[index];
}

int32_t Sound::Play(float volume, float pan, bool loop, float pitch, uint32_t group, float delay, bool raw, bool force,
                    SoundPriority priority) {
  if (!Audio::IsReady() || !buffer_) return -1;
  if (!force && (instanceCount_ >= maxInstances_ || cooldown_ > 0)) return -1;
  SoundManager* manager = SoundManager::Instance();
  // The channel is asked for before a slot is looked up: the manager may collect stopped channels
  // here and so empty slots of this very sound.
  SoundChannel* channel = manager->GetFreeChannel(this, priority);
  if (!channel) return -1;
  channel->pauseCount = 0;
  channel->volumeGroup = group;
  auto slot = std::find(instances_.begin(), instances_.end(), nullptr);
  int32_t index;
  if (slot != instances_.end()) {
    *slot = channel;
    index = static_cast<int32_t>(slot - instances_.begin());
  } else {
    instances_.push_back(channel);
    index = static_cast<int32_t>(instances_.size() - 1);
  }
  ++instanceCount_;
  if (!raw) {
    // The sum can be negative, as with delay 0.1 and offset -0.3, and then counts as no delay.
    delay = std::max(0.0f, delay + delayOffset_);
    volume *= gain_;
  }
  alSourcei(channel->source, AL_BUFFER, static_cast<ALint>(buffer_));
  alSourcei(channel->source, AL_SOURCE_RELATIVE, AL_TRUE);
  // Pan is set as a position near the listener, so distance must not change the loudness.
  alDistanceModel(AL_NONE);
  alSourcei(channel->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  SetInstanceVolume(index, volume);
  SetInstancePitch(index, pitch);
  SetInstancePan(index, pan);
  if (OALUtils::SourcePlay(channel->source) != 0) {
    Stop(index);
    return -1;
  }
  // Pause ignores a source that has not started, so a delayed instance is played and paused at
  // once. Its pauseCount is then 1 until SoundManager::Update resumes it.
  if (delay > 0) {
    manager->AddDelayedPlay(this, index, delay);
    Pause(index);
  }
  cooldown_ = minInterval_;
  return index;
}

void Sound::Stop(int32_t index) {
  SoundChannel* channel = GetChannel(index);
  if (!channel) return;
  alSourceStop(channel->source);
  instances_[index] = nullptr;
  --instanceCount_;
  // Singleton is asked directly because SoundManager::Instance would create a manager when none
  // exists.
  if (SoundManager* manager = Singleton<SoundManager>::Instance()) manager->FreeChannel(channel);
}

void Sound::Pause(int32_t index) {
  SoundChannel* channel = GetChannel(index);
  if (!channel) return;
  int state = OALUtils::GetSourceState(channel->source);
  if (state != AL_PLAYING && state != AL_PAUSED) return;
  ++channel->pauseCount;
  alSourcePause(channel->source);
}

void Sound::Resume(int32_t index) {
  SoundChannel* channel = GetChannel(index);
  if (!channel || OALUtils::GetSourceState(channel->source) != AL_PAUSED) return;
  // Pauses nest: after two Pause calls the first Resume leaves 1 and the source stays silent.
  if (--channel->pauseCount <= 0) {
    if (OALUtils::SourcePlay(channel->source) != 0) Stop(index);
  }
}

void Sound::ApplyGain(SoundChannel* channel) {
  float groupVolume = 1.0f;
  if (SoundManager* manager = Singleton<SoundManager>::Instance()) groupVolume = manager->GetGroupVolume(channel->volumeGroup);
  // With a stereo buffer, group volume 0.5 and instance volume 0.8 the gain is 0.75 * 0.5 * 0.8 =
  // 0.3.
  alSourcef(channel->source, AL_GAIN, ChannelFactor() * groupVolume * channel->volume);
}

void Sound::SetInstanceVolume(int32_t index, float volume) {
  SoundChannel* channel = GetChannel(index);
  if (!channel) return;
  channel->volume = volume;
  ApplyGain(channel);
}

void Sound::SetInstancePitch(int32_t index, float pitch) {
  if (SoundChannel* channel = GetChannel(index)) alSourcef(channel->source, AL_PITCH, pitch);
}

void Sound::SetInstancePan(int32_t index, float pan) {
  // Pan 0 gives (0, 0, 1), 0.5 gives (0.5, 0, 0.75) and 1 gives (1, 0, 0).
  if (SoundChannel* channel = GetChannel(index)) alSource3f(channel->source, AL_POSITION, pan, 0.0f, 1.0f - pan * pan);
}

void Sound::StopAll() {
  for (int32_t i = 0; i < static_cast<int32_t>(instances_.size()); ++i) Stop(i);
  instances_.clear();
  instanceCount_ = 0;
}

void Sound::UpdateGroupVolume(int32_t group) {
  if (group >= static_cast<int32_t>(VYR_SOUND_VOLUME_GROUPS)) {
    return Vyr::Fail<void>(
        "Sound::UpdateGroupVolume(%d) -> group >= VYR_SOUND_VOLUME_GROUPS, use -1 to update all groups", group);
  }
  for (SoundChannel* channel : instances_) {
    if (!channel || (group >= 0 && channel->volumeGroup != static_cast<uint32_t>(group))) continue;
    if (OALUtils::GetSourceState(channel->source) == AL_PLAYING) ApplyGain(channel);
  }
}

// Play only tests for a value above 0; the floor of -1 keeps an idle sound from counting down
// without end.
void Sound::LowerCooldown(float dt) { cooldown_ = std::max(cooldown_ - dt, -1.0f); }

// Leaves the source and the record alone; the manager deletes both after this call.
void Sound::ForgetChannel(SoundChannel* channel) {
  for (SoundChannel*& slot : instances_) {
    if (slot == channel) {
      slot = nullptr;
      --instanceCount_;
    }
  }
}

}  // namespace Vyr
