#pragma once
// Short tones encoded as Ogg Vorbis in memory, for tests that load sounds and streams.
#include <string>

namespace VyrTest {

// A sine tone of `seconds` at `rate` Hz with `channels` channels (each channel a different pitch).
std::string MakeOggTone(int channels, int rate, float seconds, float frequency = 440.0f);

}  // namespace VyrTest
