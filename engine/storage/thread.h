#pragma once
// A worker thread object whose work is its Run.
#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace Vyr {

// A worker thread object: derived classes put the work in Run. A class whose Run uses its own
// members joins in its own destructor (Join), because this destructor only runs after theirs.
class Thread {
 public:
  Thread() = default;
  // Waits for Run to end, unless it runs on the thread itself (delete-when-done).
  virtual ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  virtual void Run() = 0;

  // Starts Run on a new thread, unless it is running already, and returns once that thread runs.
  void Start();
  // Waits for a running thread to end.
  void Join();
  bool IsRunning() const { return running_.load(); }
  // With this set, the object deletes itself once Run returns.
  void SetDeleteWhenDone(bool deleteWhenDone) { deleteWhenDone_ = deleteWhenDone; }

 private:
  static void Entry(Thread* thread, std::promise<void>* started);
  // Joins the native thread, or detaches it when called on that thread.
  void ReleaseNative();

  std::thread native_;
  // Held by Start while it stores native_: Run begins only after, so a self-deleting thread never
  // frees the object under that store.
  std::mutex startMutex_;
  bool deleteWhenDone_ = false;
  std::atomic<bool> running_{false};
};

}  // namespace Vyr
