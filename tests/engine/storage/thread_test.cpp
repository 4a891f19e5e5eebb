/*
 * Runs small Vyr::Thread subclasses and checks starting, joining, restarting and self-deletion.
 * Where Run blocks on a Gate, the test decides when the thread may end; the gate must be opened
 * before a Join or a destructor that joins, or the test would hang. Self-deleting threads are not
 * joined and report through their destructor instead.
 */
#include "engine/storage/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A gate the test opens to let Run finish.
struct Gate {
  // The flag changes under the mutex, so a waiter that has just seen it false cannot miss the
  // notification. It is never reset: a restarted Run passes straight through.
  void Open() {
    std::lock_guard<std::mutex> lock(mutex);
    open = true;
    changed.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return open; });
  }
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
};

class Worker : public Vyr::Thread {
 public:
  Worker(Gate* gate, int* runs, bool* destroyed = nullptr) : gate_(gate), runs_(runs), destroyed_(destroyed) {}
  ~Worker() override {
    // Joined here and not left to the base destructor, since Run still uses this class's members.
    Join();
    if (destroyed_) *destroyed_ = true;
  }
  void Run() override {
    ++*runs_;
    gate_->Wait();
  }

 private:
  Gate* gate_;
  int* runs_;
  bool* destroyed_;
};

TEST(ThreadTest, StartWhileRunningDoesNothingAndARestartRunsAgain) {
  Gate gate;
  int runs = 0;
  {
    Worker worker(&gate, &runs);
    worker.Start();
    EXPECT_TRUE(worker.IsRunning());
    worker.Start();
    gate.Open();
    worker.Join();
    EXPECT_FALSE(worker.IsRunning());
    // runs is a plain int, so it is read only after Join.
    EXPECT_EQ(runs, 1);
    worker.Start();  // the finished native thread is released and a new one runs
    worker.Join();
    EXPECT_EQ(runs, 2);
  }
}

TEST(ThreadTest, DestructorWaitsForRun) {
  Gate gate;
  int runs = 0;
  bool destroyed = false;
  {
    Worker worker(&gate, &runs, &destroyed);
    worker.Start();
    gate.Open();
  }
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(runs, 1);
}

TEST(ThreadTest, DeleteWhenDoneDeletesItselfOnItsOwnThread) {
  Gate gate;
  int runs = 0;
  bool destroyed = false;
  std::mutex mutex;
  std::condition_variable gone;
  struct SelfDeleting : Vyr::Thread {
    SelfDeleting(Gate* gate, int* runs, bool* destroyed, std::mutex* m, std::condition_variable* cv)
        : gate_(gate), runs_(runs), destroyed_(destroyed), mutex_(m), gone_(cv) {}
    ~SelfDeleting() override {
      // Notifying under the lock keeps the waiter from returning and destroying the condition
      // variable while it is in use.
      std::lock_guard<std::mutex> lock(*mutex_);
      *destroyed_ = true;
      gone_->notify_all();
    }
    void Run() override {
      ++*runs_;
      gate_->Wait();
    }
    Gate* gate_;
    int* runs_;
    bool* destroyed_;
    std::mutex* mutex_;
    std::condition_variable* gone_;
  };
  auto* thread = new SelfDeleting(&gate, &runs, &destroyed, &mutex, &gone);
  thread->SetDeleteWhenDone(true);
  thread->Start();
  gate.Open();
  std::unique_lock<std::mutex> lock(mutex);
  gone.wait(lock, [&] { return destroyed; });
  EXPECT_EQ(runs, 1);
}

// A thread whose Run ends at once deletes itself while Start may still be storing its native
// handle; the handle must be stored before Run begins (the sanitizer build sees the overlap).
TEST(ThreadTest, AnInstantSelfDeletingThreadIsSafeToStart) {
  std::atomic<int> finished{0};
  struct Instant : Vyr::Thread {
    explicit Instant(std::atomic<int>* finished) : finished_(finished) {}
    ~Instant() override { ++*finished_; }
    void Run() override {}
    std::atomic<int>* finished_;
  };
  const int count = 50;
  for (int i = 0; i < count; ++i) {
    auto* thread = new Instant(&finished);
    thread->SetDeleteWhenDone(true);
    thread->Start();
  }
  // Waits at most 2000 times 5 ms, about 10 seconds, so a thread that never ends fails the test
  // and does not hang it.
  for (int i = 0; i < 2000 && finished.load() < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(finished.load(), count);
}

}  // namespace
