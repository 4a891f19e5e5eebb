#pragma once
// The random engines: the shared one the game decides with, the visual one, and a uniform draw below a bound.
#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

namespace Vyr {

// The Mersenne twister with the mt11213b parameter set.
using Mt11213b = std::mersenne_twister_engine<uint32_t, 32, 351, 175, 19, 0xccab8ee7, 11, 0xffffffff, 7, 0x31b6ab00,
                                              15, 0xffe50000, 17, 1812433253>;

class RandomEngine : public Mt11213b {
 public:
  using Mt11213b::Mt11213b;
  uint32_t Next() { return (*this)(); }
};

// The engine shared by the main thread's shuffles and picks, seeded with 5489 until the engine runner
// seeds it at start. Other threads keep engines of their own.
RandomEngine& SharedRandomEngine();

// The main thread's engine of what is only seen or heard: particles, flicker, shakes, blinks, sound
// variants. Those draw as often as frames come, and frames follow the machine's speed; were they to
// draw from the shared engine, a slower frame would change the next shuffle. Nothing the game decides
// (and nothing it waits on to decide) may draw from it. Seeded with 5489 until a battle's start seeds
// it from the arena's seed.
RandomEngine& VisualRandomEngine();

// A value drawn uniformly from 0..bound-1 out of 32-bit draws; draws in the tail that would favour
// the low values are rejected and drawn again. A bound of 0 gives 0 without drawing.
uint32_t UniformBelow(RandomEngine& engine, uint32_t bound);

// The forward shuffle: element i, for i from 1 to n - 1, swaps with element j drawn uniformly from
// 0..i.
template <class RandomIt>
void Shuffle(RandomEngine& engine, RandomIt first, RandomIt last) {
  auto n = std::distance(first, last);
  for (decltype(n) i = 1; i < n; ++i) {
    auto j = UniformBelow(engine, static_cast<uint32_t>(i + 1));
    using std::swap;
    swap(first[i], first[j]);
  }
}

}  // namespace Vyr
