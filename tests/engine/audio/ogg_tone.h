#pragma once
// Short tones encoded as Ogg Vorbis in memory, for tests that load sounds and streams.
#include <cstdint>
#include <string>

namespace VyrTest {

// A sine tone of `seconds` at `rate` Hz with `channels` channels (each channel a different pitch).
std::string MakeOggTone(int channels, int rate, float seconds, float frequency = 440.0f);

// The same file with another sample rate written into its identification header (and the first
// page's checksum made to match), as a hostile file could claim any rate.
std::string WithSampleRate(std::string ogg, uint32_t rate);

}  // namespace VyrTest
