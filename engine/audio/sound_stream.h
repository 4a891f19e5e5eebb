#pragma once
// Music, ambient loops and video sound tracks: decoded in quarter-second chunks into ten queued
// OpenAL buffers by a refill thread of the stream's own. A stream loaded in the background opens its
// file and decodes its first chunks on that thread too: what the caller asks meanwhile (a place, a
// play, a volume) waits for the chunks, and the source starts at the first update after them.
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/storage/resource.h"
#include "engine/storage/resource_manager.h"
#include "engine/storage/thread.h"

namespace Vyr {

class OggDecoder;

class SoundStream : public Thread, public Resource {
  VYR_DECLARE_CLASS(SoundStream)
 public:
  static constexpr int kBufferCount = 10;

  explicit SoundStream(std::string name);
  ~SoundStream() override;

  // Takes over the file reference and queues the first chunks.
  bool Load(File* file) override;
  // Takes over the file reference; the refill thread opens it and queues the first chunks. False
  // only without a channel or a file: a file that proves unreadable there leaves the stream silent.
  bool LoadInBackground(File* file);
  int Update(VyrTime dt) override;
  void Run() override;

  // Starts the source and the refill thread. With `releaseAtEnd` the manager gives up one reference
  // once the stream has ended.
  bool Play(bool loop, uint32_t volumeGroup = 1, bool releaseAtEnd = false);
  void SetVolume(float volume);
  void Pause();
  void Resume();
  bool IsPlaying();
  int32_t IsPaused();
  void SetPosition(float seconds);
  // The place `seconds` into the track played as a loop: the time modulo the track's length, taken
  // once the length is known.
  void SetLoopPosition(double seconds);
  // Stops the source and the refill thread and closes the file.
  void Stop();

  // Loaded, or opening in the background.
  bool IsLoaded() const {
    OpenState state = openState_.load();
    return state == OPEN || state == OPENING;
  }
  // The file is open and its first chunks are queued.
  bool IsOpen() const { return openState_.load() == OPEN; }
  SoundChannel* GetChannel() const { return channel_; }
  float GetVolume() const { return channel_ ? channel_->volume : 0.0f; }
  // 0 until the file is open.
  double GetLength() const { return IsOpen() ? length_ : 0.0; }
  float GetPosition();
  int32_t GetChannelCount() const { return IsOpen() ? channels_ : 0; }
  bool IsLooping() const { return loop_; }
  // Re-applies the gain after a group volume change.
  void ApplyVolume() { SetVolume(GetVolume()); }
  // Hands the channel to the caller (the manager, when it goes before the stream).
  SoundChannel* TakeChannel();

 private:
  enum OpenState : int { CLOSED, OPENING, OPEN, FAILED };
  // Opens the decoder on the file and sizes the decode buffer; false, logged, when it cannot.
  bool OpenDecoder();
  // Refill thread of a background load: opens the file, seeks to the place asked meanwhile and
  // queues the first chunks; the state turns OPEN (or FAILED) under mutex_.
  bool OpenInBackground();
  // Main thread, at the first update after a background open: the gain for the file's channels,
  // and the source started (paused, when a pause came meanwhile) if a play was asked.
  void StartAfterOpen();
  // Bytes decoded into the decode buffer (0 at the end of the file).
  int DecodeChunk();
  void QueueFreshChunks();
  void DetachBuffers();
  bool SourceIs(int state);

  File* file_ = nullptr;
  OggDecoder* decoder_ = nullptr;
  uint32_t buffers_[kBufferCount] = {};
  SoundChannel* channel_ = nullptr;
  double length_ = 0;
  float position_ = 0;
  std::mutex mutex_;
  uint32_t rate_ = 0;
  int32_t format_ = 0;
  int32_t channels_ = 0;
  std::vector<char> decodeBuffer_;
  std::atomic<bool> loop_{false};
  std::atomic<bool> running_{false};
  std::atomic<bool> paused_{false};
  std::atomic<OpenState> openState_{CLOSED};
  // Set by Stop: a background open gives up between chunks.
  std::atomic<bool> stopping_{false};
  // While the file opens in the background: keeps the place for the open to seek to and is true.
  bool KeepSeekWhileOpening(double seconds, bool wrap);
  // A place asked while the file opens in the background (under mutex_; negative: none), and
  // whether it is taken modulo the length.
  double pendingSeek_ = -1;
  bool pendingWrap_ = false;
  // Main thread: a play asked while opening waits for StartAfterOpen, which runs once per open.
  bool startPending_ = false;
  bool openSeen_ = true;
  // Whether a refill thread is in its loop; the thread clears it as it decides to end, so that a
  // Play racing with that end starts a new thread.
  std::mutex threadMutex_;
  bool threadActive_ = false;
  // Ends the refill thread's pause between refills when the stream stops.
  std::condition_variable wake_;
};

}  // namespace Vyr
