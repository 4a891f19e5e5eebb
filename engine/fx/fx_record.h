#pragma once
// Field helpers for effect records: each reads while the serializer loads and writes otherwise.
#include <cstdint>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/object_serializator.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr::FxRecord {

inline bool U8(ObjectSerializator* s, uint8_t& v) { return s->SerializeBytes(&v, 1); }
inline bool Bool(ObjectSerializator* s, bool& v) { return s->SerializeBools(&v, 1); }
inline bool I16(ObjectSerializator* s, int16_t& v) { return s->Serialize16(reinterpret_cast<uint16_t*>(&v), 1); }
inline bool U32(ObjectSerializator* s, uint32_t& v) { return s->Serialize32(&v, 1); }
inline bool F32(ObjectSerializator* s, float& v) { return SerializeFloats(s, {&v}); }
inline bool Pair(ObjectSerializator* s, Point2D<float>& p) { return F32(s, p.x) && F32(s, p.y); }

// A version byte written as `current`; read, it must be exactly `current`.
inline bool ExactVersion(ObjectSerializator* s, uint8_t current) {
  uint8_t version = current;
  return U8(s, version) && version == current;
}

}  // namespace Vyr::FxRecord
