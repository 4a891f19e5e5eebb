#include "engine/storage/random_engine.h"

namespace Vyr {

RandomEngine& SharedRandomEngine() {
  static RandomEngine engine(5489u);
  return engine;
}

namespace {
// Seeded during static initialisation, whichever unit asks first.
[[maybe_unused]] const bool kSharedEngineReady = (SharedRandomEngine(), true);
}  // namespace

}  // namespace Vyr
