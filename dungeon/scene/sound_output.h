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

  // Looks the named sound up and plays it once at full volume, when the output is ready. The sound
  // stays cached: one that only this lookup held would stop as it is released.
  void PlayOnce(const char* name);

  // The output in use: the device unless a test installed another; null puts the device back.
  static EmwSoundOutput* Get();
  static void Set(EmwSoundOutput* output);
};
