#include "launcher/core/launcher_hooks.h"

OrvLauncherHooks& GetOrvLauncherHooks() {
  static OrvLauncherHooks hooks;
  return hooks;
}

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetOrvLauncherHooks(), true);
}  // namespace
