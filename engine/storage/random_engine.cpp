#include "engine/storage/random_engine.h"

namespace Vyr {

RandomEngine& SharedRandomEngine() {
  static RandomEngine engine(5489u);
  return engine;
}

RandomEngine& VisualRandomEngine() {
  static RandomEngine engine(5489u);
  return engine;
}

uint32_t UniformBelow(RandomEngine& engine, uint32_t bound) {
  if (bound == 0) return 0;
  // The largest multiple of the bound that fits 2^32; draws at or above it are biased.
  const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % bound);
  for (;;) {
    uint32_t draw = engine.Next();
    if (draw < limit) return draw % bound;
  }
}

namespace {
// Seeded during static initialisation, whichever unit asks first.
[[maybe_unused]] const bool kSharedEngineReady = (SharedRandomEngine(), VisualRandomEngine(), true);
}  // namespace

}  // namespace Vyr
