#pragma once
// The edges through which the root reaches the window, graphics, audio, crash-handler and script back ends.

#include "engine/core/edges.h"
#include "engine/storage/graphics_settings.h"

namespace Vyr {

// The edges through which the root reaches the window, graphics and audio back ends, which sit
// above it. Each back end binds its own at start-up (BindWindowEdges, DX8Graphics::BindRenderEdges,
// Audio::BindAudioEdges, BindCrashHandlerEdge, BindScriptInterfaceEdge); the program binds them all.
// A root without them runs headless (tools, tests): the root skips an unbound device, and the
// wiring test holds the program to binding every one.
struct PlatformHooks {
  Hook<bool(const GraphicsSettings& settings)> WindowCreate{"platform: window create"};
  Hook<bool(const GraphicsSettings& settings)> WindowReInit{"platform: window re-init"};
  Hook<bool()> Quit{"platform: quit"};
  Hook<void(bool processWide, bool perThread)> InstallCrashHandler{"platform: install crash handler"};
  Hook<bool(const GraphicsSettings& settings)> GraphicsInit{"platform: graphics init"};
  Hook<bool(const GraphicsSettings& settings)> GraphicsReInit{"platform: graphics re-init"};
  Hook<bool()> GraphicsShutDown{"platform: graphics shut down"};
  Hook<void(bool active)> GraphicsActivate{"platform: graphics activate"};
  Hook<bool()> AudioInit{"platform: audio init"};
  // Called with null when neither the graphics nor the window re-initialisation ran.
  Hook<bool(const GraphicsSettings* settings)> AudioReInit{"platform: audio re-init"};
  Hook<void(bool running)> AudioActivate{"platform: audio activate"};
  // Closes the audio device once the resource managers (and their sounds) are gone.
  Hook<void()> AudioShutDown{"platform: audio shut down"};
  // Lets the script manager register the engine's core script interface when the root starts.
  Hook<void()> RegisterCoreScriptInterface{"platform: register core script interface"};
};

PlatformHooks& GetPlatformHooks();

}  // namespace Vyr
