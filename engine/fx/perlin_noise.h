#pragma once
// Three-dimensional gradient noise for effects.

namespace Vyr {

// Gradient noise over three coordinates in about [-1, 1]: 0 on every lattice point and periodic with
// period 256 on each axis. A coordinate that is not finite gives 0.
float PerlinNoise3D(float x, float y, float z);

}  // namespace Vyr
