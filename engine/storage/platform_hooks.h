#pragma once

#include "engine/core/edges.h"
#include "engine/storage/graphics_settings.h"

namespace Vyr {

// The edges through which the root reaches the window, graphics and audio back ends, which sit
// above it. Each back end binds its own at start-up (BindWindowEdges, DX8Graphics::BindRenderEdges,
// Audio::BindAudioEdges, BindCrashHandlerEdge, BindScriptInterfaceEdge); the program binds them all.
// A root without them runs headless (tools, tests): the root skips an unbound device, and the
// wiring test holds the program to binding every one.
struct PlatformHooks {
  OrvHook<bool(const GraphicsSettings& settings)> WindowCreate{"platform: window create"};
  OrvHook<bool(const GraphicsSettings& settings)> WindowReInit{"platform: window re-init"};
  OrvHook<bool()> Quit{"platform: quit"};
  OrvHook<void(bool processWide, bool perThread)> InstallCrashHandler{"platform: install crash handler"};
  OrvHook<bool(const GraphicsSettings& settings)> GraphicsInit{"platform: graphics init"};
  OrvHook<bool(const GraphicsSettings& settings)> GraphicsReInit{"platform: graphics re-init"};
  OrvHook<bool()> GraphicsShutDown{"platform: graphics shut down"};
  OrvHook<void(bool active)> GraphicsActivate{"platform: graphics activate"};
  OrvHook<bool()> AudioInit{"platform: audio init"};
  // Called with null when neither the graphics nor the window re-initialisation ran.
  OrvHook<bool(const GraphicsSettings* settings)> AudioReInit{"platform: audio re-init"};
  OrvHook<void(bool running)> AudioActivate{"platform: audio activate"};
  // Closes the audio device once the resource managers (and their sounds) are gone.
  OrvHook<void()> AudioShutDown{"platform: audio shut down"};
  // Lets the script manager register the engine's core script interface when the root starts.
  OrvHook<void()> RegisterCoreScriptInterface{"platform: register core script interface"};
};

PlatformHooks& GetPlatformHooks();

}  // namespace Vyr
