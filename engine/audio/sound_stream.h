#pragma once
// Music, ambient loops and video sound tracks: decoded in quarter-second chunks into ten queued
// OpenAL buffers by a refill thread of the stream's own.
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/sound.h"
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
  // Stops the source and the refill thread and closes the file.
  void Stop();

  bool IsLoaded() const { return !decodeBuffer_.empty(); }
  SoundChannel* GetChannel() const { return channel_; }
  float GetVolume() const { return channel_ ? channel_->volume : 0.0f; }
  double GetLength() const { return length_; }
  float GetPosition();
  int32_t GetChannelCount() const { return channels_; }
  bool IsLooping() const { return loop_; }
  // Re-applies the gain after a group volume change.
  void ApplyVolume() { SetVolume(GetVolume()); }
  // Hands the channel to the caller (the manager, when it goes before the stream).
  SoundChannel* TakeChannel();

 private:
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
  // Whether a refill thread is in its loop; the thread clears it as it decides to end, so that a
  // Play racing with that end starts a new thread.
  std::mutex threadMutex_;
  bool threadActive_ = false;
  // Ends the refill thread's pause between refills when the stream stops.
  std::condition_variable wake_;
};

}  // namespace Vyr
