#pragma once
// The ramp of the scenes' music and ambient loops: a stream's gain moves toward its target, rising
// slowly while nearly silent (0.05 a second below 0.1), then at 0.34 a second, and falling at 0.34.
namespace Vyr {
class SoundStream;
}

void EmwMoveStreamGain(Vyr::SoundStream* stream, float target, float dt);
