#include "engine/app/entry_hooks.h"
#include "engine/app/program_entry.h"
#include "engine/storage/graphics_settings.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/root.h"
#include "launcher/core/orv_entry.h"

// For now a windowed start with fixed settings; the launcher's start-up sequence (settings,
// packages, the application and its layers) replaces it.
void OrvMain() {
  Vyr::GraphicsSettings settings;
  settings.width = 1280;
  settings.height = 720;
  settings.windowTitle = "Duskvane";
  settings.windowMode = Vyr::GraphicsSettings::WINDOWED;
  bool started = Vyr::Root::Get()->VyrInit(settings);
  Vyr::SetExitCode(started ? 0 : 1);
}

namespace {
const bool kInstalled [[maybe_unused]] = Vyr::InstallHookIfEmpty(Vyr::GetEntryHooks().Main, &OrvMain);
}
