#pragma once
// The video playback kit: Ogg Theora clips decoded on worker threads into per-clip frame queues,
// delivered as packed 32-bit rows (blue, green, red, alpha) and timed by a timer per clip.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace theoraplayer {

// The largest picture side a clip may deliver unless the caller gives its own limit.
constexpr int kDefaultMaxPictureSide = 8192;

// Where the kit's messages go (refused clips); none by default.
using LogFunction = void (*)(const std::string& message);
void SetLogFunction(LogFunction function);

// Where a clip's bytes come from. The clip owns its source and reads it from one thread at a time.
class DataSource {
 public:
  virtual ~DataSource() = default;
  virtual std::string GetFormatName() = 0;
  virtual uint64_t GetSize() = 0;
  virtual uint64_t GetPosition() = 0;
  // Bytes read, 0 at the end.
  virtual int Read(void* buffer, int count) = 0;
  virtual void Seek(uint64_t byteIndex) = 0;
  virtual std::string GetDescription() = 0;
};

// A source over a copy of bytes held in memory.
class MemoryDataSource : public DataSource {
 public:
  MemoryDataSource(std::vector<uint8_t> bytes, std::string description);
  std::string GetFormatName() override { return "Theora"; }
  uint64_t GetSize() override { return bytes_.size(); }
  uint64_t GetPosition() override { return position_; }
  int Read(void* buffer, int count) override;
  void Seek(uint64_t byteIndex) override;
  std::string GetDescription() override { return description_; }

 private:
  std::vector<uint8_t> bytes_;
  uint64_t position_ = 0;
  std::string description_;
};

// Output layouts; both are 4 bytes a pixel in the order blue, green, red, fourth byte. With BGRA the
// clip is taken to carry its alpha side by side: the left half is colour, the right half's
// brightness is the alpha of the pixel at the same place in the left half.
enum class OutputMode { BGRA, BGRX };

// The playing position of one clip; the manager's update advances it while it runs.
class Timer {
 public:
  float GetTime() const;
  bool IsPaused() const;
  void Play();
  void Pause();
  void Update(float elapsed);
  void SetTime(float time);

 private:
  mutable std::mutex mutex_;
  float time_ = 0;
  bool paused_ = false;
};

// A picture's memory, mapped from the system: given back, it leaves the process at once, whichever
// thread made it (the heap would keep it in that thread's arena).
class FramePixels {
 public:
  FramePixels() = default;
  ~FramePixels() { Free(); }
  FramePixels(const FramePixels&) = delete;
  FramePixels& operator=(const FramePixels&) = delete;
  // False when the system has no memory for it; zero-filled otherwise.
  bool Allocate(size_t bytes);
  void Free();
  void Swap(FramePixels& other);
  uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// One decoded picture in a clip's queue.
class VideoFrame {
 public:
  // Rows of width × 4 bytes, packed, top row first.
  const uint8_t* GetBuffer() const { return pixels_.Data(); }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetFrameNumber() const { return frameNumber_; }
  float GetDisplayTime() const { return displayTime_; }

 private:
  friend class VideoClip;
  FramePixels pixels_;
  int width_ = 0;
  int height_ = 0;
  int frameNumber_ = 0;
  float displayTime_ = 0;
};

class Manager;
struct ClipDecoder;

class VideoClip {
 public:
  ~VideoClip();
  VideoClip(const VideoClip&) = delete;
  VideoClip& operator=(const VideoClip&) = delete;

  // The encoded picture size (for an alpha clip both halves together).
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  bool HasAlpha() const { return mode_ == OutputMode::BGRA; }
  OutputMode GetOutputMode() const { return mode_; }
  float GetFps() const { return fps_; }
  float GetDuration() const;
  int GetFrameCount() const { return frameCount_; }
  Timer* GetTimer() { return &timer_; }
  std::string GetName() const { return name_; }

  // The frame due at the timer's time, or null; frames that a later due frame has overtaken are
  // dropped on the way. The frame stays in the queue until PopFrame.
  VideoFrame* GetNextFrame();
  // Removes the first frame of the queue.
  void PopFrame();
  // The first ready frame of the queue without regard to time, or null.
  VideoFrame* GetFirstReadyFrame();
  int GetReadyFrameCount();
  int GetQueueCapacity() const { return capacity_; }
  // Bytes of decoded pictures the clip holds, queued or kept for the next frames.
  size_t GetFrameBytes();
  // The decoder has delivered the last frame of the stream.
  bool IsEndOfFile();
  // Drops the queue and continues decoding at the frame (clamped to 0..frame count); the timer
  // moves to that frame's time. Until the decoder has got there the clip reports no ready frames.
  void SeekToFrame(int frame);
  // Drops the queue and gives back the frames' memory and the decoder's: the clip reads as ended and
  // decodes nothing until the next SeekToFrame. A seek past the last frame (a clip holding it) does the
  // same.
  void Stop();
  void SetWaitingForCache(bool waiting);
  bool IsWaitingForCache();
  // The share of the decoders this clip gets: a clip's queue fills ahead of another's in proportion
  // to its priority, 1.0 by default. A clip someone waits for still goes first.
  void SetPriority(float priority);
  float GetPriority();
  // Blocks until at least `count` frames are ready, the stream has ended, or the time is up.
  bool WaitForReadyFrames(int count, int timeoutMs);

 private:
  friend class Manager;
  VideoClip();
  bool Open(std::unique_ptr<DataSource> source, OutputMode mode, int precached, int maxPictureSide);
  // False, with a message, when the headers describe a picture or coded frame larger than the limit.
  bool FitsLimit();
  bool NeedsWork();
  // Decodes one frame into the queue (worker thread, without the queue lock held).
  void DecodeStep();
  // Decodes the next frame into `into`, or only steps over it when `into` is null.
  bool DecodeNextFrame(VideoFrame* into);
  bool RestartStream();
  int CountFrames();
  void ConvertPicture(VideoFrame& into);
  // With mutex_ held: the free frames' pixels given back.
  void ReleaseFreeFrames();

  Manager* manager_ = nullptr;
  std::unique_ptr<DataSource> source_;
  std::unique_ptr<ClipDecoder> decoder_;
  std::string name_;
  OutputMode mode_ = OutputMode::BGRX;
  int width_ = 0;
  int height_ = 0;
  float fps_ = 1;
  int frameCount_ = 0;
  int capacity_ = 1;
  int maxPictureSide_ = kDefaultMaxPictureSide;
  Timer timer_;

  // Guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable readyChanged_;
  std::vector<std::unique_ptr<VideoFrame>> frames_;  // every frame object of the clip
  std::vector<VideoFrame*> queue_;                   // decoded, oldest first
  std::vector<VideoFrame*> free_;                    // reused oldest first
  bool endOfFile_ = false;
  bool seekPending_ = false;
  int seekTarget_ = 0;
  bool waitingForCache_ = false;
  float priority_ = 1.0f;
  bool busy_ = false;  // a worker is decoding
  bool closing_ = false;
  int nextFrameNumber_ = 0;  // the number of the next frame the decoder delivers
};

class Manager {
 public:
  // Starts the worker threads; 0 workers decode inside Update instead.
  explicit Manager(int workerThreads);
  ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  // Advances every running clip's timer and wakes the workers.
  void Update(float elapsed);
  // Takes the source whatever the outcome; null when it holds no Theora stream, or when a delivered
  // frame (for BGRA clips the left half) would be wider or taller than `maxPictureSide`, which is
  // checked before any frame memory is allocated.
  VideoClip* CreateClip(DataSource* source, OutputMode mode, int precachedFrames, bool powerOfTwoStride,
                        int maxPictureSide = kDefaultMaxPictureSide);
  // Waits for the clip's decoding to stop, then deletes it.
  void DestroyClip(VideoClip* clip);
  int GetWorkerCount() const { return static_cast<int>(workers_.size()); }
  // One decoding step of the clip most in need, on the calling thread; false when none needs one.
  bool DecodeOneStep();
  size_t GetClipCount();

 private:
  friend class VideoClip;
  void WorkerLoop();
  // A clip with work to do, marked busy, or null; called with mutex_ held.
  VideoClip* TakeWork();
  void Wake();

  std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::vector<VideoClip*> clips_;
  std::vector<std::thread> workers_;
  size_t nextClip_ = 0;
  bool stopping_ = false;
  uint64_t wakeCount_ = 0;
};

// The process-wide manager.
void Init(int workerThreads);
void Destroy();
Manager* GetManager();

}  // namespace theoraplayer
