#pragma once
// Field helpers for the tileset records: each reads while the serializer loads and writes otherwise.
#include <cstdint>
#include <cstring>

#include "engine/core/geometry.h"
#include "engine/core/object_serializator.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/stream_serializator.h"

namespace EmwTileRecord {

inline bool U8(Vyr::ObjectSerializator* s, uint8_t& v) { return s->SerializeBytes(&v, 1); }
inline bool I8(Vyr::ObjectSerializator* s, int8_t& v) { return s->SerializeBytes(&v, 1); }
inline bool Bool(Vyr::ObjectSerializator* s, bool& v) { return s->SerializeBools(&v, 1); }
inline bool U16(Vyr::ObjectSerializator* s, uint16_t& v) { return s->Serialize16(&v, 1); }
inline bool U32(Vyr::ObjectSerializator* s, uint32_t& v) { return s->Serialize32(&v, 1); }
inline bool I32(Vyr::ObjectSerializator* s, int32_t& v) { return s->Serialize32(reinterpret_cast<uint32_t*>(&v), 1); }
inline bool F32(Vyr::ObjectSerializator* s, float& v) { return Vyr::SerializeFloats(s, {&v}); }
inline bool Colour(Vyr::ObjectSerializator* s, Vyr::Color& v) { return s->Serialize32(&v.argb, 1); }
inline bool Point(Vyr::ObjectSerializator* s, Vyr::Point2D<int32_t>& p) { return I32(s, p.x) && I32(s, p.y); }
inline bool PointF(Vyr::ObjectSerializator* s, Vyr::Point2D<float>& p) { return F32(s, p.x) && F32(s, p.y); }

// The version byte: written as `current`; read, it must lie in [lowest, current].
inline bool Version(Vyr::ObjectSerializator* s, uint8_t current, uint8_t lowest, uint8_t& version) {
  version = current;
  return U8(s, version) && version >= lowest && version <= current;
}

// Counts read from a file are never trusted beyond the bytes a read may still consume.
using Vyr::BytesLeft;
using Vyr::CountFits;

// An object reference: written as the object's id (0 for none); read, the slot is filled once the
// whole tree is loaded. The serializer reports a read of "none" as a failure, so only a stream too
// short for the id fails here.
inline bool Ref(Vyr::ObjectSerializator* s, Vyr::Object* written, Vyr::Object*& slot) {
  if (!s->IsLoading()) return s->WriteObjectRef(written);
  if (BytesLeft(s) < 4) return false;
  s->ReadObjectRef(&slot);
  return true;
}

}  // namespace EmwTileRecord
