/*
 * Stores an optional number as a presence flag, followed by the number only when there is one.
 */
#include "game/rules/run/endless.h"

#include <cstdint>
#include <optional>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"

namespace DskEndlessShared {

bool SerializeOptional(Vyr::ObjectSerializator* s, std::optional<int32_t>& value) {
  bool present = value.has_value();
  if (!DskRecord::SerializeBool(s, present)) return false;
  if (!present) {
    // A loaded absence clears any older value.
    if (s->IsLoading()) value.reset();
    return true;
  }
  // The 0 is a placeholder that loading overwrites.
  int32_t v = value.value_or(0);
  if (!DskRecord::SerializeI32(s, v)) return false;
  value = v;
  return true;
}

}  // namespace DskEndlessShared
