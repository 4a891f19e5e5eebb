/*
 * Forwards the board's sound calls to the sounds themselves, turning a null sound into -1, false
 * or no action. Get hands out one shared device object until Set installs another. PlayOnce goes
 * through the virtual IsReady and Play, so an installed output also receives these one-shot
 * sounds.
 */
#include "dungeon/scene/sound_output.h"

#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"

namespace {
// Not owned: Set only stores the pointer, so an installed output must stay alive until another or
// null replaces it.
EmwSoundOutput* g_installed = nullptr;
}  // namespace

bool EmwSoundOutput::IsReady() { return Vyr::Audio::IsReady(); }

int32_t EmwSoundOutput::Play(Vyr::Sound* sound, float volume, float pan, bool loop, float pitch, uint32_t group,
                             float fadeIn, bool raw, bool force, Vyr::SoundPriority priority) {
  return sound ? sound->Play(volume, pan, loop, pitch, group, fadeIn, raw, force, priority) : -1;
}

void EmwSoundOutput::Stop(Vyr::Sound* sound, int32_t index) {
  if (sound) sound->Stop(index);
}

bool EmwSoundOutput::IsPlaying(Vyr::Sound* sound, int32_t index) {
  // A null sound and an index without a channel both end as a null channel, hence as not playing.
  const Vyr::SoundChannel* channel = sound ? sound->GetChannel(index) : nullptr;
  return channel && channel->volume > 0;
}

void EmwSoundOutput::SetInstance(Vyr::Sound* sound, int32_t index, float volume, float pitch, float pan) {
  if (!sound) return;
  sound->SetInstanceVolume(index, volume);
  if (IsReady()) sound->SetInstancePitch(index, pitch);
  sound->SetInstancePan(index, pan);
}

void EmwSoundOutput::PlayOnce(const char* name, float fadeIn) {
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  if (!sounds || !IsReady()) return;
  if (Vyr::Sound* sound = sounds->GetSound(name, true)) {
    Play(sound, 1.0f, 0.0f, false, 1.0f, 0, fadeIn, false, false, Vyr::SP_MEDIUM);
    if (sound->GetRefCount() > 1) sound->Release();
  }
}

EmwSoundOutput* EmwSoundOutput::Get() {
  static EmwSoundOutput device;
  return g_installed ? g_installed : &device;
}

void EmwSoundOutput::Set(EmwSoundOutput* output) { g_installed = output; }
