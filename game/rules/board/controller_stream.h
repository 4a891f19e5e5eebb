#pragma once
// The field encodings of the figure controllers' co-op payloads and figure states: little-endian
// integers and floats, bytes, and flags as one byte (written 0 or 1, read as true when not 0).
#include <cstdint>
#include <cstring>

#include "engine/storage/file.h"

namespace DskControllerStream {

inline void WriteU32(Vyr::File* stream, uint32_t value) { stream->WriteU32Array(&value, 1); }
inline void WriteI32(Vyr::File* stream, int32_t value) { WriteU32(stream, static_cast<uint32_t>(value)); }
inline void WriteFloat(Vyr::File* stream, float value) {
  uint32_t raw;
  std::memcpy(&raw, &value, 4);
  WriteU32(stream, raw);
}
inline void WriteByte(Vyr::File* stream, uint8_t value) { stream->Write(&value, 1); }
inline void WriteFlag(Vyr::File* stream, bool value) {
  const uint8_t byte = value ? 1 : 0;
  stream->Write(&byte, 1);
}

inline bool ReadU32(Vyr::File* stream, uint32_t& value) { return stream->ReadU32Array(&value, 1) == 1; }
inline bool ReadI32(Vyr::File* stream, int32_t& value) {
  uint32_t raw = 0;
  if (!ReadU32(stream, raw)) return false;
  value = static_cast<int32_t>(raw);
  return true;
}
inline bool ReadFloat(Vyr::File* stream, float& value) {
  uint32_t raw = 0;
  if (!ReadU32(stream, raw)) return false;
  std::memcpy(&value, &raw, 4);
  return true;
}
inline bool ReadByte(Vyr::File* stream, uint8_t& value) { return stream->Read(&value, 1) == 1; }
inline bool ReadFlag(Vyr::File* stream, bool& value) {
  uint8_t byte = 0;
  if (stream->Read(&byte, 1) != 1) return false;
  value = byte != 0;
  return true;
}

}  // namespace DskControllerStream
