#pragma once
// Draws of the board: from the shared random generator what the battle decides, from the visual one
// what is only seen or heard.
#include <cstdint>

#include "engine/storage/random_engine.h"

namespace EmwRandom {

inline uint32_t Next() { return Vyr::SharedRandomEngine().Next(); }
// Uniform in [0, 1): the next value times 2^-32, in double precision.
inline double Uniform() { return static_cast<double>(Next()) * (1.0 / 4294967296.0); }
// The same from a generator of its own, as builds and populators draw.
inline double Uniform(Vyr::RandomEngine& random) { return static_cast<double>(random.Next()) * (1.0 / 4294967296.0); }

// Effects, sounds, shakes and flicker: they draw as often as frames come.
inline uint32_t VisualNext() { return Vyr::VisualRandomEngine().Next(); }
inline double VisualUniform() { return Uniform(Vyr::VisualRandomEngine()); }

}  // namespace EmwRandom
