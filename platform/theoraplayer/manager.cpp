/*
 * Runs the decoding of the registered clips on worker threads, or inside Update when there are
 * none. Each worker picks a clip through TakeWork under the manager's lock, drops that lock,
 * decodes one step and picks again; with nothing to do it sleeps until Wake raises a counter. The
 * lock order is manager first, clip second, so clip code must let go of its own lock before
 * calling Wake. A clip marked busy belongs to the thread that took it until DecodeStep clears the
 * mark.
 */
#include <algorithm>

#include "platform/theoraplayer/theoraplayer.h"

namespace theoraplayer {

Manager::Manager(int workerThreads) {
  for (int i = 0; i < workerThreads; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

Manager::~Manager() {
  {
    // Set under the lock, so a worker between its check of the flag and its wait cannot miss the
    // notification. The workers are joined before any clip is deleted, since one may still be
    // decoding.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workAvailable_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  // Clips still registered are the manager's to free.
  std::vector<VideoClip*> clips;
  {
    std::lock_guard lock(mutex_);
    clips.swap(clips_);
  }
  for (VideoClip* clip : clips) delete clip;
}

void Manager::Wake() {
  {
    std::lock_guard lock(mutex_);
    ++wakeCount_;
  }
  workAvailable_.notify_all();
}

// The whole choice runs under the manager's lock, so two threads cannot pick the same clip.
VideoClip* Manager::TakeWork() {
  if (clips_.empty()) return nullptr;
  // A clip that someone waits for goes first; otherwise the clip whose queue is emptiest for its
  // priority, the clips taking turns among equals.
  for (size_t i = 0; i < clips_.size(); ++i) {
    VideoClip* clip = clips_[(nextClip_ + i) % clips_.size()];
    std::lock_guard clipLock(clip->mutex_);
    if (!clip->waitingForCache_ || !clip->NeedsWork()) continue;
    clip->busy_ = true;
    nextClip_ = (nextClip_ + i + 1) % clips_.size();
    return clip;
  }
  size_t best = clips_.size();
  float bestFill = 0;
  for (size_t i = 0; i < clips_.size(); ++i) {
    VideoClip* clip = clips_[(nextClip_ + i) % clips_.size()];
    std::lock_guard clipLock(clip->mutex_);
    if (!clip->NeedsWork()) continue;
    // A lower value wins: 3 queued frames at priority 2.0 give 1.5 and beat 2 frames at 1.0. The
    // floor of 0.01 keeps a zero or negative priority from dividing by zero or turning the order
    // round. Empty queues tie at 0 whatever their priority, and the strict comparison then leaves
    // the turn order to decide.
    const float fill = static_cast<float>(clip->queue_.size()) / std::max(clip->priority_, 0.01f);
    if (best == clips_.size() || fill < bestFill) {
      best = i;
      bestFill = fill;
    }
  }
  if (best == clips_.size()) return nullptr;
  VideoClip* clip = clips_[(nextClip_ + best) % clips_.size()];
  {
    std::lock_guard clipLock(clip->mutex_);
    clip->busy_ = true;
  }
  nextClip_ = (nextClip_ + best + 1) % clips_.size();
  return clip;
}

bool Manager::DecodeOneStep() {
  VideoClip* clip = nullptr;
  {
    std::lock_guard lock(mutex_);
    clip = TakeWork();
  }
  if (!clip) return false;
  clip->DecodeStep();
  return true;
}

void Manager::WorkerLoop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    VideoClip* clip = TakeWork();
    if (!clip) {
      // Read under the same lock hold as the failed TakeWork, so a Wake arriving later changes the
      // counter and ends the wait.
      uint64_t seen = wakeCount_;
      workAvailable_.wait(lock, [&] { return stopping_ || wakeCount_ != seen; });
      continue;
    }
    lock.unlock();
    clip->DecodeStep();
    lock.lock();
  }
}

void Manager::Update(float elapsed) {
  {
    std::lock_guard lock(mutex_);
    for (VideoClip* clip : clips_) clip->timer_.Update(elapsed);
    if (workers_.empty()) {
      // Without workers the queues are filled here.
      while (VideoClip* clip = TakeWork()) clip->DecodeStep();
    }
  }
  Wake();
}

VideoClip* Manager::CreateClip(DataSource* source, OutputMode mode, int precachedFrames, bool powerOfTwoStride,
                               int maxPictureSide) {
  // Owned from the first line, so the refusals below free the source too.
  std::unique_ptr<DataSource> owned(source);
  // Rows are always delivered packed.
  if (powerOfTwoStride) return nullptr;
  auto* clip = new VideoClip();
  clip->manager_ = this;
  if (!clip->Open(std::move(owned), mode, precachedFrames, maxPictureSide)) {
    delete clip;
    return nullptr;
  }
  {
    // Registered only once Open has succeeded; until then no worker can reach the clip, which is
    // why Open works without locks.
    std::lock_guard lock(mutex_);
    clips_.push_back(clip);
  }
  Wake();
  return clip;
}

void Manager::DestroyClip(VideoClip* clip) {
  if (!clip) return;
  {
    std::lock_guard lock(mutex_);
    auto it = std::find(clips_.begin(), clips_.end(), clip);
    if (it == clips_.end()) return;
    // Once out of the list the clip cannot be taken again, so only a step already running has to
    // be waited for.
    clips_.erase(it);
    nextClip_ = 0;
  }
  {
    // The lock's scope ends before the delete because the mutex is a member of the clip.
    std::unique_lock clipLock(clip->mutex_);
    clip->closing_ = true;
    clip->readyChanged_.notify_all();
    clip->readyChanged_.wait(clipLock, [&] { return !clip->busy_; });
  }
  delete clip;
}

size_t Manager::GetClipCount() {
  std::lock_guard lock(mutex_);
  return clips_.size();
}

namespace {
Manager* g_manager = nullptr;
LogFunction g_log = nullptr;
}  // namespace

void SetLogFunction(LogFunction function) { g_log = function; }

void Log(const std::string& message) {
  if (g_log) g_log(message);
}

void Init(int workerThreads) {
  // A second call keeps the existing manager and its worker count.
  if (!g_manager) g_manager = new Manager(std::max(0, workerThreads));
}

void Destroy() {
  delete g_manager;
  g_manager = nullptr;
}

Manager* GetManager() { return g_manager; }

}  // namespace theoraplayer
