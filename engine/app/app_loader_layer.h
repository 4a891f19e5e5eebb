#pragma once
// The loading-screen layer: load tasks run in the background behind a progress bar.
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/storage/thread.h"

namespace Vyr {

// A loading screen: runs its tasks on its own worker thread (or one per frame on the main thread)
// while it draws a progress bar, then waits for a click.
class AppLoaderLayer : public AppObject, public Thread {
  VYR_DECLARE_CLASS(AppLoaderLayer)
 public:
  explicit AppLoaderLayer(std::string name);
  ~AppLoaderLayer() override;

  // Appends a load task for every line of the resource list `fileName`; returns the task count.
  int LoadResourceList(const std::string& fileName);
  // Appends a task; the layer deletes it at its end when the task asks for that.
  void AddTask(ITask* task);

  int Update(VyrTime elapsed) override;
  int Render(VyrTime elapsed) override;
  // Called once the tasks are over and the player clicked; its result is the update's result.
  virtual int OnLoaded() { return 1; }
  // The worker: runs the tasks in order until one fails or the layer stops it.
  void Run() override;

  int32_t GetTaskCount() const { return taskCount_; }
  int32_t GetDoneCount() const { return doneCount_.load(); }
  bool IsStopped() const { return stop_.load() != 0; }

  uint8_t mainThreadMode = 0;
  uint8_t flagA = 1;  // kept for the loading layers built on this one
  uint8_t flagB = 1;

 private:
  std::list<ITask*> tasks_;
  int32_t taskCount_ = 0;
  std::atomic<int32_t> doneCount_{0};
  std::atomic<uint8_t> stop_{0};
  std::list<ITask*>::iterator next_;
  bool nextValid_ = false;
};

// The start-up logos: full-screen pictures with their times and background colours, shown one
// after another with fades. Read from a small keyword file.
class LogoScreenSequence : public AppObject {
  VYR_DECLARE_CLASS(LogoScreenSequence)
 public:
  static constexpr float kFadeTime = 0.8f;

  struct Screen {
    Color background{0xFF000000u};
    float displayTime = 3.0f;
    StrongRef<Object> picture;
  };

  explicit LogoScreenSequence(std::string fileName);

  int Update(VyrTime elapsed) override;
  int Render(VyrTime elapsed) override;

  std::vector<Screen> screens;
  Color background{0xFF000000u};
  // The screen shown; -1 asks for an immediate end.
  int32_t currentScreen = 0;
  float time = -0.5f;
  void (*onFinished)(LogoScreenSequence* sequence) = nullptr;

 private:
  void Read(const std::string& fileName);
  void Finish();
};

}  // namespace Vyr
