#pragma once
// The loading-screen layer: load tasks run in the background behind a progress bar.
#include <atomic>
#include <cstdint>
#include <list>
#include <string>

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
  // Stops and joins the worker before any destructor runs: the worker calls the derived layer's
  // virtuals, which a destructor already under way would change beneath it.
  void DeleteThis() override;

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
  // Asks the worker to end after its current task and waits for it.
  void StopWorker();

  std::list<ITask*> tasks_;
  int32_t taskCount_ = 0;
  std::atomic<int32_t> doneCount_{0};
  std::atomic<uint8_t> stop_{0};
  std::list<ITask*>::iterator next_;
  bool nextValid_ = false;
};

namespace AppLoaderLayerShared {

constexpr int kLeftMouse = 1;

}  // namespace AppLoaderLayerShared

}  // namespace Vyr
