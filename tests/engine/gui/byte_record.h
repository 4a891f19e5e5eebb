/*
 * Runs an object's Serialize against a plain byte vector, in one direction fixed at construction.
 * Writing appends to bytes; reading copies from position and moves it on, and a read past the end
 * fails without moving it. The two functions at the end wrap one pass each way.
 */
#pragma once
// One object's record written to or read from plain bytes, without the object-tree framing, so that
// a test can build a record of any version byte by byte.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/object_serializator.h"
#include "tests/support/byte_builder.h"

namespace RecordTest {

class ByteRecord : public Vyr::ObjectSerializator {
 public:
  explicit ByteRecord(bool loading) : loading_(loading) {}
  bool AddChild(Vyr::Object*, Vyr::VyrGroup) override { return true; }
  void DetachChildList() override {}
  bool IsLoading() override { return loading_; }
  uint8_t GetVersion() override { return 1; }
  Vyr::File* GetFile() override { return nullptr; }
  bool SerializeBytes(void* buffer, uint32_t count) override { return Raw(buffer, count); }
  // Takes one byte for each value. On reading, any byte other than 0 becomes true.
  bool SerializeBools(bool* values, uint32_t n) override {
    for (uint32_t i = 0; i < n; ++i) {
      uint8_t b = values[i] ? 1 : 0;
      if (!Raw(&b, 1)) return false;
      values[i] = b != 0;
    }
    return true;
  }
  // The number calls copy memory as it stands, so values take the byte order of the machine
  // running the test.
  bool Serialize16(uint16_t* values, uint32_t n) override { return Raw(values, 2 * n); }
  bool Serialize32(uint32_t* values, uint32_t n) override { return Raw(values, 4 * n); }
  bool Serialize64(uint64_t* values, uint32_t n) override { return Raw(values, 8 * n); }
  // Four bytes of length, then the characters with no terminator: "ok" takes 6 bytes. A length
  // beyond the bytes left is refused before the string is touched, though position has then moved
  // past the length.
  bool SerializeString(std::string& value) override {
    uint32_t length = static_cast<uint32_t>(value.size());
    if (!Raw(&length, 4)) return false;
    if (!loading_) return Raw(value.data(), length);
    if (length > bytes.size() - position) return false;
    value.assign(reinterpret_cast<const char*>(bytes.data() + position), length);
    position += length;
    return true;
  }
  bool WriteObjectRef(Vyr::Object*) override { return false; }
  bool ReadObjectRef(Vyr::Object**) override { return false; }

  std::vector<uint8_t> bytes;
  size_t position = 0;

 private:
  // Comparing with the bytes left, not adding n to position, keeps a huge n from wrapping around.
  bool Raw(void* p, size_t n) {
    if (!loading_) {
      auto* b = static_cast<const uint8_t*>(p);
      bytes.insert(bytes.end(), b, b + n);
      return true;
    }
    if (n > bytes.size() - position) return false;
    std::memcpy(p, bytes.data() + position, n);
    position += n;
    return true;
  }
  bool loading_;
};

// The bytes the object writes.
inline std::vector<uint8_t> WrittenRecord(Vyr::Object* object) {
  Vyr::StrongRef<ByteRecord> writer(new ByteRecord(false));
  object->Serialize(writer.Get());
  return writer->bytes;
}

// Reads the bytes into the object; false when its reader refused them.
inline bool ReadRecord(Vyr::Object* object, const std::vector<uint8_t>& bytes, size_t* consumed = nullptr) {
  Vyr::StrongRef<ByteRecord> reader(new ByteRecord(true));
  reader->bytes = bytes;
  bool ok = object->Serialize(reader.Get());
  // Set on failure too, so a test can see how far the reader got or whether bytes were left over.
  if (consumed) *consumed = reader->position;
  return ok;
}

}  // namespace RecordTest
