/*
 * Transfers one class's unlock progress through a versioned record in which later versions only
 * append fields.
 */
#include "game/rules/content/class_unlock_record.h"

#include "engine/core/object_serializator.h"
#include "game/rules/content/content_record.h"

bool DskClassUnlockRecord::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  // The first two values follow every version's byte, version 0 included.
  bool ok = DskRecord::SerializeU32(s, companionScore) && DskRecord::SerializeU32(s, experience);
  // A version 1 record ends before this field, so winCount and classUnlocked keep their values.
  if (ok && version >= 2) ok = DskRecord::SerializeU32(s, winCount);
  if (ok && version >= 3) ok = DskRecord::SerializeBool(s, classUnlocked);
  return ok;
}
