#pragma once
// A loader task made from a function object: Execute runs the function and passes on its answer.
#include <functional>
#include <utility>

#include "engine/core/interfaces.h"

namespace Vyr {

template <class Fn = std::function<bool()>>
class GenericTask : public ITask {
 public:
  explicit GenericTask(Fn fn) : fn_(std::move(fn)) {}

  void* CastTo(const Class* target) override {
    return target == ITask::StaticClass() ? static_cast<ITask*>(this) : nullptr;
  }
  Class* GetClass() const override { return ITask::StaticClass(); }
  bool Execute() override { return fn_(); }

 private:
  Fn fn_;
};

// A new task running `fn`, for the task list that deletes it.
template <class Fn>
ITask* MakeGenericTask(Fn fn) {
  return new GenericTask<Fn>(std::move(fn));
}

}  // namespace Vyr
