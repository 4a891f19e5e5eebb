#include "engine/core/object_serializator.h"

#include <cmath>
#include <cstring>

#include "engine/core/class_registry.h"

namespace Vyr {

VYR_CLASS(ObjectSerializator, RefObj)

bool SerializeFloats(ObjectSerializator* serializator, std::initializer_list<float*> values) {
  for (float* value : values) {
    uint32_t word;
    std::memcpy(&word, value, sizeof word);
    if (!serializator->Serialize32(&word, 1)) return false;
    std::memcpy(value, &word, sizeof word);
  }
  return true;
}

bool SerializeFiniteFloats(ObjectSerializator* serializator, std::initializer_list<float*> values) {
  for (float* value : values)
    if (!SerializeFloats(serializator, {value}) || (serializator->IsLoading() && !std::isfinite(*value))) return false;
  return true;
}

}  // namespace Vyr
