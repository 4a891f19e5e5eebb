/*
 * Picks a voice file for the kind, builds its path and plays it if the output is ready and the
 * sound is found.
 */
#include "game/presentation/character_voice.h"

#include <cstdio>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/storage/random_engine.h"

void PlayCharacterVoice(const std::string& voiceName, uint8_t kind) {
  // Drawn before any early return, so the random sequence advances equally whether or not a sound
  // plays.
  const uint32_t draw = Vyr::VisualRandomEngine().Next();
  const char* word = nullptr;
  uint32_t index = 0;
  Vyr::SoundPriority priority = Vyr::SP_HIGH;
  switch (kind) {
    case VOICE_IDLE:
      word = "idle";
      index = draw % 3;
      priority = Vyr::SP_MEDIUM;
      break;
    case VOICE_HIT:
      word = "hit";
      // Four variants, 0 to 3, against three for idle: a draw of 7 gives hit 3 but idle 1.
      index = draw & 3;
      break;
    case VOICE_DEATH:
      word = "death";
      break;
    default:
      return;
  }
  EmwSoundOutput* output = EmwSoundOutput::Get();
  if (!output || !output->IsReady()) return;
  char path[512];
  std::snprintf(path, sizeof path, "voices\\%s_%s_%u.ogg", voiceName.c_str(), word, index);
  if (Vyr::Sound* sound = Vyr::SoundManager::Instance()->GetSound(path, false))
    output->Play(sound, 1.0f, 0.0f, false, 1.0f, 0, 0.0f, false, false, priority);
}
