#pragma once

#include "engine/storage/graphics_settings.h"

namespace Vyr {

// Process-wide entry points through which the root reaches the window, graphics and audio back ends.
// Each back end fills its entries at static initialisation only when they are still empty, so code
// initialised earlier (a test, another back end) may install its own.
struct PlatformHooks {
  bool (*WindowCreate)(const GraphicsSettings& settings) = nullptr;
  bool (*WindowReInit)(const GraphicsSettings& settings) = nullptr;
  bool (*Quit)() = nullptr;
  void (*InstallCrashHandler)(bool processWide, bool perThread) = nullptr;
  bool (*GraphicsInit)(const GraphicsSettings& settings) = nullptr;
  bool (*GraphicsReInit)(const GraphicsSettings& settings) = nullptr;
  bool (*GraphicsShutDown)() = nullptr;
  void (*GraphicsActivate)(bool active) = nullptr;
  bool (*AudioInit)() = nullptr;
  // Called with null when neither the graphics nor the window re-initialisation ran.
  bool (*AudioReInit)(const GraphicsSettings* settings) = nullptr;
  void (*AudioActivate)(bool running) = nullptr;
  // Closes the audio device once the resource managers (and their sounds) are gone.
  void (*AudioShutDown)() = nullptr;
  // Lets the script manager register the engine's core script interface when the root starts.
  void (*RegisterCoreScriptInterface)() = nullptr;
};

PlatformHooks& GetPlatformHooks();

// Installs `fn` in `entry` unless something is there already.
template <class Fn>
bool InstallHookIfEmpty(Fn& entry, Fn fn) {
  if (entry) return false;
  entry = fn;
  return true;
}

}  // namespace Vyr
