#include "dungeon/scene/sound_output.h"

#include "engine/audio/audio.h"

namespace {
EmwSoundOutput* g_installed = nullptr;
}  // namespace

bool EmwSoundOutput::IsReady() { return Vyr::Audio::IsReady(); }

int32_t EmwSoundOutput::Play(Vyr::Sound* sound, float volume, float pan, bool loop, float pitch, uint32_t group,
                             float fadeIn, bool raw, bool force, Vyr::SoundPriority priority) {
  return sound ? sound->Play(volume, pan, loop, pitch, group, fadeIn, raw, force, priority) : -1;
}

EmwSoundOutput* EmwSoundOutput::Get() {
  static EmwSoundOutput device;
  return g_installed ? g_installed : &device;
}

void EmwSoundOutput::Set(EmwSoundOutput* output) { g_installed = output; }
