#pragma once
// A hero's voice lines: "voices\<voice>_<idle|hit|death>_<index>.ogg".
#include <cstdint>
#include <string>

enum DskVoiceKind : uint8_t { VOICE_IDLE = 0, VOICE_HIT = 1, VOICE_DEATH = 2 };

// Plays one line of the kind for the voice name. Every call takes one draw of the shared random
// generator (also for a death, which always plays index 0); nothing plays while the sound device
// is down, for an unknown kind or for a file that is not there.
void PlayCharacterVoice(const std::string& voiceName, uint8_t kind);
