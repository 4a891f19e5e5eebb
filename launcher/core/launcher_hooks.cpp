#include "launcher/core/launcher_hooks.h"

OrvLauncherHooks& GetOrvLauncherHooks() {
  static OrvLauncherHooks hooks;
  return hooks;
}
