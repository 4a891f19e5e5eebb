#include "engine/storage/thread.h"

#include <chrono>

namespace Vyr {

Thread::~Thread() { ReleaseNative(); }

void Thread::ReleaseNative() {
  if (!native_.joinable()) return;
  if (native_.get_id() == std::this_thread::get_id())
    native_.detach();
  else
    native_.join();
}

void Thread::Start() {
  if (running_.load()) return;
  running_.store(true);
  ReleaseNative();
  {
    std::lock_guard<std::mutex> lock(startMutex_);
    native_ = std::thread(&Thread::Entry, this);
  }
  // `this` may be gone from here on (delete-when-done).
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void Thread::Join() {
  if (native_.joinable() && running_.load()) native_.join();
}

void Thread::Entry(Thread* thread) {
  { std::lock_guard<std::mutex> wait(thread->startMutex_); }
  thread->Run();
  bool deleteWhenDone = thread->deleteWhenDone_;
  thread->running_.store(false);
  if (deleteWhenDone) delete thread;
}

}  // namespace Vyr
