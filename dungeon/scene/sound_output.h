#pragma once
// Where the board's sounds go: the sound device through the sound resources. A test puts a recorder
// in its place to see what was played.
#include <cstdint>

#include "engine/audio/sound.h"

class EmwSoundOutput {
 public:
  virtual ~EmwSoundOutput() = default;
  // Both the device and a current context exist.
  virtual bool IsReady();
  // A playing instance's index, or -1 when nothing plays.
  virtual int32_t Play(Vyr::Sound* sound, float volume, float pan, bool loop, float pitch, uint32_t group,
                       float fadeIn, bool raw, bool force, Vyr::SoundPriority priority);
  // Operations on a playing instance; an index naming no instance is ignored.
  virtual void Stop(Vyr::Sound* sound, int32_t index);
  // Whether the instance still plays: it has a record and its last gain is above 0.
  virtual bool IsPlaying(Vyr::Sound* sound, int32_t index);
  // Gain, pitch (only with a device) and pan of the instance.
  virtual void SetInstance(Vyr::Sound* sound, int32_t index, float volume, float pitch, float pan);

  // Looks the named sound up and plays it once at full volume, when the output is ready. The sound
  // stays cached: one that only this lookup held would stop as it is released.
  void PlayOnce(const char* name, float fadeIn = 0.0f);

  // The output in use: the device unless a test installed another; null puts the device back.
  static EmwSoundOutput* Get();
  static void Set(EmwSoundOutput* output);
};
