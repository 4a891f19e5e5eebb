#include "launcher/core/orv_entry.h"

#include "engine/app/entry_hooks.h"
#include "engine/storage/platform_hooks.h"

// For now only the crash handling of the start-up; the platform service, the log folder and the
// pad source join it with the launcher's start-up sequence.
void OrvPreInit(bool& quit) {
  quit = false;
  if (auto install = Vyr::GetPlatformHooks().InstallCrashHandler) install(true, true);
}

namespace {
const bool kInstalled [[maybe_unused]] = Vyr::InstallHookIfEmpty(Vyr::GetEntryHooks().PreInit, &OrvPreInit);
}
