/*
 * Plays an Ogg file through one OpenAL source fed from ten rotating buffers. Load queues the first
 * chunks on the calling thread, while LoadInBackground leaves that to the refill thread; Run then
 * swaps played buffers for newly decoded ones until the file ends or the stream is stopped. Once
 * the stream is open, mutex_ guards the decoder and position_ between the two threads, and
 * threadMutex_ guards the handshake over whether a refill thread is alive. Stop joins that thread
 * before the decoder, file or channel goes away, so both loads and the destructor call it before
 * changing anything.
 */
#include "engine/audio/sound_stream.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_fail.h"
#include "engine/storage/file.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {
Object* SoundManagerAccessor() { return SoundManager::Instance(); }

// About a quarter second of 16-bit audio, whole frames; worked out in 64 bits, though the decoder's
// bounded rate keeps every result small.
uint32_t ChunkSize(int channels, uint32_t rate) {
  // A quarter second is rate / 4 frames of 2 bytes per channel, cut down to whole frames: 22050 Hz
  // stereo gives 22050 & ~3 = 22048 bytes, or 5512 frames. A six-channel frame has 12 bytes, not a
  // power of two, so that case subtracts the remainder instead of masking: 11025 Hz gives 33075 -
  // 3 = 33072. Zero marks a layout that OpenDecoder refuses.
  uint64_t r = rate;
  switch (channels) {
    case 1: return static_cast<uint32_t>((r / 2) & ~uint64_t{1});
    case 2: return static_cast<uint32_t>(r & ~uint64_t{3});
    case 4: return static_cast<uint32_t>((r * 2) & ~uint64_t{7});
    case 6: return static_cast<uint32_t>(r * 3 - (r * 3) % 12);
    default: return 0;
  }
}
}  // namespace

VYR_IMPLEMENT_CLASS(SoundStream, "SoundStream", &NamedFactoryOf<SoundStream>, &DefaultFactoryOf<SoundStream>,
                    &SoundManagerAccessor, nullptr, VYR_BASE(SoundStream, Resource))

SoundStream::SoundStream(std::string name) : Resource(std::move(name)), decoder_(new OggDecoder) {
  if (!Audio::IsReady()) return;
  // Clears an older error so that the check below reports alGenBuffers alone. On failure the names
  // are zeroed, and the destructor reads a zero first name as nothing to delete.
  alGetError();
  alGenBuffers(kBufferCount, buffers_);
  if (alGetError() != AL_NO_ERROR) std::fill(std::begin(buffers_), std::end(buffers_), 0u);
  // A null channel is tolerated: the stream still exists, but both loads and Play return false.
  channel_ = SoundManager::Instance()->GetFreeChannel(nullptr, SP_HIGH);
  if (channel_) {
    channel_->volumeGroup = 1;
    channel_->volume = 1.0f;
    channel_->pauseCount = 0;
  }
}

SoundStream::~SoundStream() {
  Stop();
  SoundManager* manager = Singleton<SoundManager>::Instance();
  if (channel_) {
    if (manager)
      manager->FreeChannel(channel_);
    channel_ = nullptr;
  }
  // OpenAL refuses to delete a buffer still attached to a source, so this has to follow the detach
  // in Stop.
  if (buffers_[0] && Audio::IsReady()) alDeleteBuffers(kBufferCount, buffers_);
  if (manager) manager->RemoveObject(this, SoundManager::STREAMS);
  delete decoder_;
  decoder_ = nullptr;
}

SoundChannel* SoundStream::TakeChannel() {
  SoundChannel* channel = channel_;
  // Clearing the member passes ownership on: the destructor then finds no channel to free.
  channel_ = nullptr;
  return channel;
}

bool SoundStream::SourceIs(int state) { return channel_ && OALUtils::GetSourceState(channel_->source) == state; }

void SoundStream::DetachBuffers() {
  if (!channel_) return;
  // Setting AL_BUFFER to 0 drops the whole queue at once, but OpenAL rejects that on a playing or
  // paused source, hence the stop first.
  alSourceStop(channel_->source);
  alSourcei(channel_->source, AL_BUFFER, 0);
}

void SoundStream::Stop() {
  DetachBuffers();
  if (openState_.load() != CLOSED) {
    {
      // The refill thread tests running_ under this mutex before it sleeps. Without the lock the
      // notify could fall between its test and its sleep and be lost.
      std::lock_guard<std::mutex> lock(threadMutex_);
      running_ = false;
    }
    // A background open runs with running_ false until a play is asked, so it watches this flag
    // instead. It is cleared after the join because QueueFreshChunks queues nothing while it is
    // set.
    stopping_ = true;
    // The refill thread wakes now rather than at the end of its pause, so a stop costs no wait.
    wake_.notify_all();
    Join();
    stopping_ = false;
    // A background open may have queued chunks after the first detach.
    DetachBuffers();
    decodeBuffer_.clear();
    decodeBuffer_.shrink_to_fit();
    decoder_->Close();
    openState_ = CLOSED;
  }
  // Forgets a play still waiting for a background open, so that Update does not start a stopped
  // stream.
  startPending_ = false;
  openSeen_ = true;
  if (file_) file_->Release();
  file_ = nullptr;
}

bool SoundStream::Load(File* file) {
  if (!channel_ || !file) return false;
  Stop();
  file_ = file;
  file_->AddRef();
  if (!OpenDecoder()) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    position_ = 0;
  }
  QueueFreshChunks();
  openState_ = OPEN;
  return true;
}

bool SoundStream::LoadInBackground(File* file) {
  if (!channel_ || !file) return false;
  Stop();
  file_ = file;
  file_->AddRef();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    position_ = 0;
    pendingSeek_ = -1;
    pendingWrap_ = false;
  }
  openSeen_ = false;
  running_ = false;
  // Run reads this state to decide whether to open the file first, so it is set before Start.
  // threadActive_ is raised early too: a Play during the open then finds a thread and merely sets
  // running_, and the same thread goes on to refill.
  openState_ = OPENING;
  {
    std::lock_guard<std::mutex> lock(threadMutex_);
    threadActive_ = true;
  }
  Join();  // a refill thread that has just decided to end finishes first
  Start();
  return true;
}

bool SoundStream::OpenInBackground() {
  if (!OpenDecoder()) {
    std::lock_guard<std::mutex> lock(mutex_);
    openState_ = FAILED;
    return false;
  }
  // Decoding runs without mutex_, so a new place may be asked meanwhile. If 30 s is asked while
  // the chunks for 0 s are decoded, the check at the end finds pendingSeek_ = 30 and a second pass
  // seeks, empties the queue and fills it again. The state turns OPEN under the lock once no place
  // is waiting.
  for (bool queued = false;; queued = true) {
    double seek = -1;
    bool wrap = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      std::swap(seek, pendingSeek_);
      wrap = pendingWrap_;
    }
    if (seek >= 0) {
      // A wrapped place of 125 s in a 60 s track becomes 5 s; an unknown or zero length gives the
      // start.
      const double seconds = !wrap ? seek : length_ > 0 ? std::fmod(seek, length_) : 0.0;
      const float place = static_cast<float>(seconds);
      int result = decoder_->SeekTime(place);
      // A failed seek leaves the decoder anywhere: the chunks start where a loaded stream's do.
      if (result != 0) decoder_->Rewind();
      std::lock_guard<std::mutex> lock(mutex_);
      if (result == 0)
        position_ = place;
      else
        Log(LOG_ERROR, "SoundStream: Seek failed with code %d", result);
    }
    // Only a place asked while the first chunks were decoded has any to replace.
    if (queued) DetachBuffers();
    QueueFreshChunks();
    // The state stays OPENING here; Stop, which is waiting in Join, sets it to CLOSED.
    if (stopping_) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (pendingSeek_ < 0) {
      openState_ = OPEN;
      return true;
    }
  }
}

void SoundStream::StartAfterOpen() {
  openSeen_ = true;
  ApplyVolume();
  if (!std::exchange(startPending_, false) || !running_ || !channel_) return;
  // OpenAL pauses only a playing source, so a stream paused while opening is started first and
  // paused straight after.
  OALUtils::SourcePlay(channel_->source);
  if (paused_) alSourcePause(channel_->source);
}

bool SoundStream::OpenDecoder() {
  if (!decoder_->Open(file_)) return Vyr::Fail("SoundStream::Failed to open ogg file...");
  length_ = decoder_->TotalTime();
  if (!decoder_->HasInfo()) {
    decoder_->Close();
    return Vyr::Fail("SoundStream::Failed to get ogg file info...");
  }
  channels_ = decoder_->Channels();
  rate_ = decoder_->Rate();
  format_ = OggDecoder::FormatFor(channels_);
  uint32_t chunk = ChunkSize(channels_, rate_);
  if (!format_ || chunk == 0) {
    decoder_->Close();
    return Vyr::Fail("SoundStream::Unsupported ogg file format...");
  }
  decodeBuffer_.assign(chunk, 0);
  return true;
}

int SoundStream::DecodeChunk() {
  int bytes = decoder_->Read(decodeBuffer_.data(), static_cast<int>(decodeBuffer_.size()));
  // A six-channel frame is 12 bytes, so the count passed is in frames: 33072 bytes are 2756
  // frames.
  if (bytes > 0 && channels_ == 6)
    OggDecoder::ReorderSurround(reinterpret_cast<int16_t*>(decodeBuffer_.data()), static_cast<size_t>(bytes) / 12);
  return bytes;
}

// Expects the buffers to be off the queue. It ends at the first empty read, so a file of three
// chunks rotates through three buffers and the other seven stay unused.
void SoundStream::QueueFreshChunks() {
  for (uint32_t buffer : buffers_) {
    if (stopping_) break;
    int bytes = DecodeChunk();
    if (bytes <= 0) break;
    alBufferData(buffer, format_, decodeBuffer_.data(), bytes, static_cast<ALsizei>(rate_));
    ALuint name = buffer;
    alSourceQueueBuffers(channel_->source, 1, &name);
  }
}

void SoundStream::Run() {
  if (auto install = GetPlatformHooks().InstallCrashHandler) install(false, true);
  auto leave = [this] {
    std::lock_guard<std::mutex> lock(threadMutex_);
    threadActive_ = false;
  };
  if (!alcGetCurrentContext()) {
    if (openState_.load() == OPENING) {
      std::lock_guard<std::mutex> lock(mutex_);
      openState_ = FAILED;
    }
    running_ = false;
    leave();
    return;
  }
  if (openState_.load() == OPENING) {
    if (!OpenInBackground()) {
      leave();
      return;
    }
    // Opened before anyone asked for a play: the play starts a refill thread of its own.
    std::lock_guard<std::mutex> lock(threadMutex_);
    // Play sets running_ before it takes threadMutex_. Either this test sees the play and
    // continues into the loop, or Play sees threadActive_ false and starts a new thread; a play
    // cannot slip between the two.
    if (!running_) {
      threadActive_ = false;
      return;
    }
  }
  const ALuint source = channel_->source;
  while (running_) {
    {
      std::unique_lock<std::mutex> lock(threadMutex_);
      wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return !running_; });
    }
    if (!running_) break;
    const bool paused = paused_;
    if (!paused) {
      ALint processed = 0;
      alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
      bool ended = false;
      for (; processed > 0; --processed) {
        // Taken per buffer, so a seek from another thread can get in between two chunks but not in
        // the middle of a decode.
        std::lock_guard<std::mutex> lock(mutex_);
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        int bytes = DecodeChunk();
        if (bytes <= 0) {
          // The decoder goes back to the start in both cases; a looping stream reads again into
          // the same buffer, so the repeat follows without a gap in the queue.
          decoder_->Rewind();
          if (!loop_) {
            ended = true;
            break;
          }
          position_ = 0;
          bytes = DecodeChunk();
        }
        if (bytes > 0) {
          alBufferData(buffer, format_, decodeBuffer_.data(), bytes, static_cast<ALsizei>(rate_));
          alSourceQueueBuffers(source, 1, &buffer);
        }
      }
      // The buffers already queued play out.
      if (ended) break;
      ALint queued = 0;
      alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
      // A source that ran through its queue before the refill has stopped, and OpenAL does not
      // restart it when buffers are added.
      if (OALUtils::GetSourceState(source) == AL_STOPPED && queued > 0) OALUtils::SourcePlay(source);
    }
    // While this thread runs, Pause and Resume just change paused_, and the source follows here,
    // at the next pass of the loop.
    int state = OALUtils::GetSourceState(source);
    if (paused_ && state == AL_PLAYING)
      alSourcePause(source);
    else if (!paused_ && state == AL_PAUSED)
      OALUtils::SourcePlay(source);
  }
  leave();
}

bool SoundStream::Play(bool loop, uint32_t volumeGroup, bool releaseAtEnd) {
  if (!Audio::IsReady() || !IsLoaded() || !channel_) return false;
  channel_->volumeGroup = volumeGroup;
  channel_->pauseCount = 0;
  ApplyVolume();
  loop_ = loop;
  paused_ = false;
  running_ = true;
  if (SoundManager* manager = Singleton<SoundManager>::Instance()) manager->SetReleaseAtEnd(this, releaseAtEnd);
  // Still opening: the source starts at the first update after its chunks are queued.
  bool started = true;
  if (IsOpen())
    started = OALUtils::SourcePlay(channel_->source) == 0;
  else
    startPending_ = true;
  bool startThread = false;
  {
    std::lock_guard<std::mutex> lock(threadMutex_);
    startThread = !threadActive_;
    threadActive_ = true;
  }
  if (startThread) {
    Join();  // a thread that has just decided to end finishes first
    Start();
  }
  return started;
}

void SoundStream::SetVolume(float volume) {
  if (!channel_) return;
  // Kept even when no gain can be set yet, since StartAfterOpen applies it later. With a group
  // volume of 0.5 and a volume of 0.8, a mono file gets a gain of 0.4 and a stereo file 0.3.
  channel_->volume = volume;
  // The gain depends on the file's channels: a stream still opening gets it once open.
  if (!Audio::IsReady() || !IsOpen()) return;
  float group = 1.0f;
  if (SoundManager* manager = Singleton<SoundManager>::Instance()) group = manager->GetGroupVolume(channel_->volumeGroup);
  alSourcef(channel_->source, AL_GAIN, group * volume * (channels_ == 1 ? 1.0f : 0.75f));
}

void SoundStream::Pause() {
  if (!Audio::IsReady() || !IsLoaded() || !channel_) return;
  // Pauses are counted: after two of them the first Resume leaves the stream paused. Play resets
  // the count.
  ++channel_->pauseCount;
  paused_ = true;
  if (!IsRunning() && SourceIs(AL_PLAYING)) alSourcePause(channel_->source);
}

void SoundStream::Resume() {
  if (!Audio::IsReady() || !IsLoaded() || !channel_) return;
  if (channel_->pauseCount > 0) --channel_->pauseCount;
  if (channel_->pauseCount < 1) {
    paused_ = false;
    if (!IsRunning() && SourceIs(AL_PAUSED)) OALUtils::SourcePlay(channel_->source);
  }
}

bool SoundStream::IsPlaying() {
  if (!Audio::IsReady() || !channel_) return false;
  // A refill thread that only opens the file in the background is not a play.
  return SourceIs(AL_PLAYING) || (IsRunning() && running_);
}

int32_t SoundStream::IsPaused() {
  if (!Audio::IsReady() || !channel_) return 0;
  return SourceIs(AL_PAUSED) ? channel_->pauseCount : 0;
}

bool SoundStream::KeepSeekWhileOpening(double seconds, bool wrap) {
  // OpenInBackground turns the state OPEN under this same mutex, so a place is either kept in time
  // for its last check or refused here and sought directly by the caller. A later place replaces
  // an earlier one.
  std::lock_guard<std::mutex> lock(mutex_);
  if (openState_.load() != OPENING) return false;
  pendingSeek_ = seconds;
  pendingWrap_ = wrap;
  return true;
}

void SoundStream::SetLoopPosition(double seconds) {
  if (!Audio::IsReady() || !IsLoaded() || !channel_ || KeepSeekWhileOpening(seconds, true)) return;
  const double length = GetLength();
  // The modulo is taken in double before narrowing: at 86400 s a float moves in steps of about
  // 0.008 s.
  SetPosition(length > 0 ? static_cast<float>(std::fmod(seconds, length)) : 0.0f);
}

void SoundStream::SetPosition(float seconds) {
  if (!Audio::IsReady() || !IsLoaded() || !channel_ || KeepSeekWhileOpening(seconds, false)) return;
  if (IsRunning() && !paused_) {
    Pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
      std::lock_guard<std::mutex> lock(mutex_);
      int result = decoder_->SeekTime(seconds);
      if (result == 0)
        position_ = seconds;
      else
        Log(LOG_ERROR, "SoundStream: Seek failed with code %d", result);
    }
    Resume();
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  int result = decoder_->SeekTime(seconds);
  if (result != 0) {
    return Vyr::Fail<void>("SoundStream: Seek failed with code %d", result);
  }
  position_ = seconds;
  // A paused source keeps its paused state at the new place, so resuming starts there.
  bool wasPaused = SourceIs(AL_PAUSED);
  DetachBuffers();
  QueueFreshChunks();
  if (wasPaused) {
    alSourcePlay(channel_->source);
    alSourcePause(channel_->source);
  }
}

float SoundStream::GetPosition() {
  std::lock_guard<std::mutex> lock(mutex_);
  return position_;
}

int SoundStream::Update(VyrTime dt) {
  if (!openSeen_ && IsOpen()) StartAfterOpen();
  // The position advances by frame time, not by what the source reports; seeks and the loop's wrap
  // in Run set it anew.
  if (!paused_ && !startPending_ && IsPlaying()) {
    std::lock_guard<std::mutex> lock(mutex_);
    position_ += dt;
  }
  return 1;
}

}  // namespace Vyr
