/*
 * Keeps weak references to observers and passes an event along them in list order until one
 * answers 0. Being listed does not keep an observer alive.
 */
#include "engine/core/singleton.h"

#include <algorithm>

#include "engine/core/log_sink.h"

namespace Vyr {

void Observable::AddObserver(Object* observer) {
  if (!observer) return;
  for (const WeakRef& entry : observers_)
    if (entry.Get() == observer) {
      Log(LOG_WARNING, "VyrObservable: Observer %s already registered", observer->GetName().c_str());
      break;
    }
  observers_.emplace_back(observer);
}

void Observable::RemoveObserver(Object* observer) {
  // Entries whose object is gone read as null, so passing null removes those.
  std::erase_if(observers_, [observer](const WeakRef& entry) { return entry.Get() == observer; });
}

int Observable::NotifyObservers(VyrEvent* event) {
  std::erase_if(observers_, [](const WeakRef& entry) { return !entry.IsAlive(); });
  WeakRefVector copy = observers_;  // observers may change the list while being notified
  for (const WeakRef& entry : copy) {
    // An observer destroyed by an earlier one's handler reads as null here and is skipped.
    auto* observer = static_cast<Object*>(entry.Get());
    if (observer && observer->ProcessEvent(event) == 0) return 0;
  }
  return 1;
}

}  // namespace Vyr
