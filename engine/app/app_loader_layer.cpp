/*
 * Works through a queue of load tasks in order and draws their progress. Either Run takes the
 * whole queue on the worker thread, or, in main-thread mode, Update executes one task per call.
 * Both count finished tasks in doneCount_, which Render turns into a bar, and both set stop_ when
 * a task fails. The task list has no lock, so it must be filled before the worker starts.
 */
#include "engine/app/app_loader_layer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/app/app_hooks.h"
#include "engine/app/script_interface.h"
#include "engine/storage/file.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"

namespace Vyr {

using namespace AppLoaderLayerShared;

AppLoaderLayer::AppLoaderLayer(std::string name) : AppObject(std::move(name)) {}

AppLoaderLayer::~AppLoaderLayer() {
  StopWorker();  // a layer destroyed without DeleteThis (a member or stack object)
  // Run walks this list, so the tasks may go only once the worker has been joined.
  for (ITask* task : tasks_)
    if (task->IsAutoDelete()) delete task;
  tasks_.clear();
}

void AppLoaderLayer::DeleteThis() {
  StopWorker();
  AppObject::DeleteThis();
}

void AppLoaderLayer::StopWorker() {
  if (!IsRunning()) return;
  stop_ = 1;
  Join();
}

int AppLoaderLayer::LoadResourceList(const std::string& fileName) {
  if (File* opened = Root::Get()->OpenFile(fileName)) {
    StrongRef<File> file(opened);
    std::list<ITask*> added;
    // The parser fills a local list so that AddTask takes in each task and taskCount_ stays in
    // step with tasks_.
    if (ResourceListParserFn parser = GetResourceListParser()) parser(file.Get(), 1, &added);
    for (ITask* task : added) AddTask(task);
  }
  return taskCount_;
}

void AppLoaderLayer::AddTask(ITask* task) {
  if (!task) return;
  tasks_.push_back(task);
  ++taskCount_;
}

void AppLoaderLayer::Run() {
  PlatformHooks& hooks = GetPlatformHooks();
  if (hooks.InstallCrashHandler) hooks.InstallCrashHandler(false, true);
  doneCount_ = 0;
  for (ITask* task : tasks_) {
    if (!task->Execute()) {
      // The failed task is not counted, so stop_ is what lets Update get past its count check.
      stop_ = 1;
      return;
    }
    ++doneCount_;
    if (stop_) return;
  }
}

int AppLoaderLayer::Update(VyrTime) {
  if (mainThreadMode && !stop_) {
    if (!nextValid_) {
      next_ = tasks_.begin();
      nextValid_ = true;
    }
    if (next_ != tasks_.end()) {
      if ((*next_)->Execute()) {
        ++doneCount_;
        ++next_;
      } else {
        stop_ = 1;
      }
    }
  }
  if (doneCount_ != taskCount_ && !stop_) return 1;
  if (!Root::Get()->GetInputState().IsKeyPressed(kLeftMouse)) return 1;
  // The last count can appear before Run has returned, so the worker is joined before OnLoaded.
  Join();
  return OnLoaded();
}

int AppLoaderLayer::Render(VyrTime) {
  AppRenderer& r = GetAppRenderer();
  const GraphicsSettings& settings = Root::Get()->GetSettings();
  int32_t w = settings.DesignWidth(), h = settings.DesignHeight();
  r.Clear(0xFF000000u);
  float left = static_cast<float>(w) * 0.25f;
  float right = static_cast<float>((w / 4) * 3);
  float top = static_cast<float>((h / 4) * 3);
  float bottom = static_cast<float>(h / 4) * 3.2f;
  r.DrawRect(left, top, right, bottom, 0xFF808080u);
  int32_t done = doneCount_;
  // With a design width of 800 the bar spans 200 to 600, and 2 of 5 tasks fill it to 360; an empty
  // list shows a full bar.
  float fill = taskCount_ > 0 ? (right - left) * static_cast<float>(done) / static_cast<float>(taskCount_) : right - left;
  float fillLeft = static_cast<float>(w / 4);
  r.DrawRect(fillLeft, top, fillLeft + fill, bottom, done == taskCount_ ? 0xFFFFFFFFu : 0xFFE1E1E1u);
  return 1;
}

VYR_IMPLEMENT_CLASS(AppLoaderLayer, "AppLoaderLayer", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(AppLoaderLayer, AppObject))

}  // namespace Vyr
