/*
 * Opens and closes the one OpenAL device and context held here, and offers small helpers for
 * sources and errors. BindAudioEdges puts adapters for these functions into the platform hooks.
 * Init first closes whatever was open and leaves both handles null on failure, so IsReady then
 * reports false and Init can be tried again.
 */
#include "engine/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/sound_manager.h"
#include "engine/core/log_fail.h"
#include "engine/storage/log.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/root.h"

namespace Vyr {
namespace Audio {

namespace {
ALCdevice* g_device = nullptr;
ALCcontext* g_context = nullptr;

bool InitHook() { return Init(); }
bool ReInitHook(const GraphicsSettings*) { return ReInit(); }
void ActivateHook(bool active) {
  // Only a manager that exists has anything to pause; the hook never creates one.
  if (SoundManager* manager = Singleton<SoundManager>::Instance()) manager->SetActive(active);
}
}  // namespace

void BindAudioEdges() {
  PlatformHooks& hooks = GetPlatformHooks();
  hooks.AudioInit = &InitHook;
  hooks.AudioReInit = &ReInitHook;
  hooks.AudioActivate = &ActivateHook;
  hooks.AudioShutDown = &Shutdown;
}

bool Init() {
  LogScope scope(LOG_INFO, "Audio::Init()");
  RegisterScriptInterface();
  Shutdown();
  alGetError();

  // Lists are double-zero terminated.
  if (const ALCchar* names = alcGetString(nullptr, ALC_DEVICE_SPECIFIER)) {
    // Each step skips a name and its zero: a three-letter name moves the pointer by 4, and landing
    // on one more zero ends the list.
    for (const ALCchar* name = names; *name; name += std::char_traits<char>::length(name) + 1)
      Log(LOG_INFO, "AL Device enumeration: %s", name);
  }
  const ALCchar* defaultName = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
  Log(LOG_INFO, "Default audio device: %s", defaultName ? defaultName : "");

  g_device = alcOpenDevice("Generic Software");
  if (!g_device) {
    Log(LOG_INFO, "Failed to open OpenAL Audio device with Generic Software...");
    g_device = alcOpenDevice(nullptr);
    if (!g_device) return Vyr::Fail("Failed to open OpenAL Audio device with default device...");
  }
  g_context = alcCreateContext(g_device, nullptr);
  if (g_context) alcMakeContextCurrent(g_context);
  if (!g_context || alcGetError(g_device) != ALC_NO_ERROR || alGetError() != AL_NO_ERROR) {
    Log(LOG_ERROR, "Failed to init OpenAL Audio...");
    // The device is already open at this point, so it has to be closed again; the earlier failure
    // return has nothing open.
    Shutdown();
    return false;
  }
  return true;
}

bool ReInit() { return true; }

void Shutdown() {
  // The order matters: a context should not be current when it is destroyed, and OpenAL does not
  // close a device that still has contexts.
  alcMakeContextCurrent(nullptr);
  if (g_context) alcDestroyContext(g_context);
  if (g_device) alcCloseDevice(g_device);
  g_context = nullptr;
  g_device = nullptr;
}

bool IsReady() { return g_device && g_context && alcGetCurrentContext() != nullptr; }

}  // namespace Audio
}  // namespace Vyr

namespace OALUtils {

int SourcePlay(uint32_t source) {
  // OpenAL keeps an error until it is read, so an older one is dropped here to avoid blaming this
  // play for it.
  alGetError();
  alSourcePlay(source);
  ALenum error = alGetError();
  if (error == AL_NO_ERROR) return 0;
  Vyr::Log(Vyr::LOG_ERROR, "OALUtils::SourcePlay(%d) -> OAL Error: %d (%s)", static_cast<int>(source), error,
           ErrorString(error));
  return -1;
}

int GetSourceState(uint32_t source) {
  // A failed query leaves the variable untouched, so a bad source name reads as AL_INITIAL.
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

const char* ErrorString(int code) {
  switch (code) {
    case 0xA001: return "Invalid name";
    case 0xA002: return "Invalid enum";
    case 0xA003: return "Invalid value";
    case 0xA004: return "Invalid operation";
    case 0xA005: return "Out of memory";
    default: return "Unknown error";
  }
}

}  // namespace OALUtils
