#pragma once
#include <cstdint>
#include <random>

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

}  // namespace Vyr
