#pragma once
// Opening OpenAL, the small utilities the sound code shares, and the root's audio hooks.
#include <cstdint>

namespace Vyr {
namespace Audio {
// Closes any earlier device, then opens "Generic Software" or else the default device and makes a
// context current. False (audio stays closed, everything runs silent) when no device opens.
bool Init();
// Re-initialisation with new settings: nothing to do.
bool ReInit();
void Shutdown();
// Binds the root's audio edges (init, re-init, activate, shut down) to this device.
void BindAudioEdges();
// Both handles exist and a context is current.
bool IsReady();
// Registers the sound script interface when a script manager exists.
void RegisterScriptInterface();
}  // namespace Audio
}  // namespace Vyr

namespace OALUtils {
// 0 on success, -1 (logged) on an OpenAL error.
int SourcePlay(uint32_t source);
int GetSourceState(uint32_t source);
const char* ErrorString(int code);
}  // namespace OALUtils
