/*
 * Reads or writes plain fields over a File, with the loading flag choosing the direction. The
 * number and bool methods go through SerializeBytes, which checks BytesLeft before a read, so a
 * field that does not fit fails without consuming bytes. Numbers are stored lowest byte first,
 * whatever the machine's byte order.
 */
#include "engine/storage/stream_serializator.h"

#include <algorithm>
#include <cstdint>

#include "engine/storage/file.h"
#include "engine/storage/basic_serializator.h"

namespace Vyr {

int64_t StreamSerializator::BytesLeft() {
  if (!file_) return 0;
  int64_t left = file_->BytesLeft();
  // The limit is an absolute position, so the current one is subtracted: limit 100 at position 90
  // leaves 10 even if the file holds 50 more. A position past the limit counts as 0, not as a
  // negative amount.
  if (limit_ >= 0) left = std::min(left, std::max<int64_t>(0, limit_ - file_->Seek(0, File::SEEK_FROM_CURRENT)));
  return left;
}

int64_t BytesLeft(ObjectSerializator* s) {
  if (!s) return 0;
  // These two types answer for themselves, so a read limit counts; for others the file's remaining
  // bytes decide.
  if (dynamic_cast<StreamSerializator*>(s) || dynamic_cast<BasicSerializator*>(s)) return s->BytesLeft();
  File* file = s->GetFile();
  return file ? file->BytesLeft() : INT64_MAX;
}

bool CountFits(ObjectSerializator* s, uint64_t count, uint64_t entryBytes) {
  return EntriesFit(BytesLeft(s), count, entryBytes);
}

bool StreamSerializator::SerializeBytes(void* buffer, uint32_t count) {
  if (!file_) return false;
  if (count == 0) return true;
  if (!loading_) return file_->Write(buffer, int(count)) == int(count);
  if (int64_t(count) > BytesLeft()) return false;
  return file_->Read(buffer, int(count)) == int(count);
}

bool StreamSerializator::SerializeBools(bool* values, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t byte = values[i] ? 1 : 0;
    if (!SerializeBytes(&byte, 1)) return false;
    // When loading, any non-zero byte becomes true; when saving, this puts the same value back.
    values[i] = byte != 0;
  }
  return true;
}

bool StreamSerializator::Serialize16(uint16_t* values, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    // 0x1234 is stored as 34 12. When loading, SerializeBytes replaces these bytes before the
    // value is rebuilt from them.
    uint8_t b[2] = {uint8_t(values[i]), uint8_t(values[i] >> 8)};
    if (!SerializeBytes(b, 2)) return false;
    values[i] = uint16_t(b[0] | (b[1] << 8));
  }
  return true;
}

bool StreamSerializator::Serialize32(uint32_t* values, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t b[4];
    for (int k = 0; k < 4; ++k) b[k] = uint8_t(values[i] >> (8 * k));
    if (!SerializeBytes(b, 4)) return false;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= uint32_t(b[k]) << (8 * k);
    values[i] = v;
  }
  return true;
}

bool StreamSerializator::Serialize64(uint64_t* values, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t b[8];
    for (int k = 0; k < 8; ++k) b[k] = uint8_t(values[i] >> (8 * k));
    if (!SerializeBytes(b, 8)) return false;
    uint64_t v = 0;
    // The cast comes before the shift because a byte promoted to int could not be shifted by up to
    // 56 bits.
    for (int k = 0; k < 8; ++k) v |= uint64_t(b[k]) << (8 * k);
    values[i] = v;
  }
  return true;
}

bool StreamSerializator::SerializeString(std::string& value) {
  if (!file_) return false;
  if (!loading_) return file_->WriteString(value);
  uint32_t length = 0;
  if (!Serialize32(&length, 1)) return false;
  // Checked before the string is sized, so a length of 4 billion in a short stream allocates
  // nothing. The seek takes back the four length bytes.
  if (int64_t(length) > BytesLeft()) {
    file_->Seek(-4, File::SEEK_FROM_CURRENT);
    value.clear();
    return false;
  }
  value.assign(length, '\0');
  return length == 0 || file_->Read(value.data(), int(length)) == int(length);
}

bool StreamSerializator::ReadObjectRef(Object** slot) {
  if (slot) *slot = nullptr;
  return false;
}

}  // namespace Vyr
