/*
 * Start launches Entry on a native thread and waits for its signal; Entry calls Run, clears
 * running_ and deletes the object if asked to.
 */
#include "engine/storage/thread.h"

#include <future>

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
  // A finished thread stays joinable until it is joined, and assigning over a joinable std::thread
  // ends the program, so the previous run is released first.
  ReleaseNative();
  std::promise<void> started;
  std::future<void> running = started.get_future();
  {
    std::lock_guard<std::mutex> lock(startMutex_);
    native_ = std::thread(&Thread::Entry, this, &started);
  }
  // `this` may be gone from here on (delete-when-done); `started` lives until the wait ends.
  running.wait();
}

void Thread::Join() {
  if (native_.joinable() && running_.load()) native_.join();
}

void Thread::Entry(Thread* thread, std::promise<void>* started) {
  { std::lock_guard<std::mutex> wait(thread->startMutex_); }
  started->set_value();
  thread->Run();
  bool deleteWhenDone = thread->deleteWhenDone_;
  thread->running_.store(false);
  if (deleteWhenDone) delete thread;
}

}  // namespace Vyr
