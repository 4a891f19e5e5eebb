#include "engine/storage/thread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

// A gate the test opens to let Run finish.
struct Gate {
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

}  // namespace
