#include "engine/render/embedded_resources.h"

namespace Vyr {

// Generated at build time from resources/effects.
extern const unsigned char kEffectResource[];
extern const size_t kEffectResourceSize;

bool FindEmbeddedResource(int id, const void** data, size_t* size) {
  if (id != kEffectResourceId) return false;
  *data = kEffectResource;
  *size = kEffectResourceSize;
  return true;
}

}  // namespace Vyr
