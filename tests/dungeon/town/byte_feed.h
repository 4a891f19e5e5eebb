#pragma once
// A reading serializer over a few bytes, for the version checks of object records.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object_serializator.h"

namespace TownTest {

// A reading serializer over a few bytes: the first is the record's version, every read after the
// bytes run out gives zeros.
class ByteFeed : public Vyr::ObjectSerializator {
 public:
  explicit ByteFeed(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  bool AddChild(Vyr::Object*, Vyr::VyrGroup) override { return true; }
  void DetachChildList() override {}
  bool IsLoading() override { return true; }
  uint8_t GetVersion() override { return 1; }
  Vyr::File* GetFile() override { return nullptr; }
  bool SerializeBytes(void* buffer, uint32_t count) override { return Take(buffer, count); }
  bool SerializeBools(bool* values, uint32_t n) override { return Take(values, n); }
  bool Serialize16(uint16_t* values, uint32_t n) override { return Take(values, n * 2); }
  bool Serialize32(uint32_t* values, uint32_t n) override { return Take(values, n * 4); }
  bool Serialize64(uint64_t* values, uint32_t n) override { return Take(values, n * 8); }
  bool SerializeString(std::string& value) override {
    value.clear();
    return true;
  }
  bool WriteObjectRef(Vyr::Object*) override { return false; }
  bool ReadObjectRef(Vyr::Object** slot) override {
    *slot = nullptr;
    return false;
  }

 private:
  bool Take(void* out, uint32_t count) {
    auto* bytes = static_cast<uint8_t*>(out);
    for (uint32_t i = 0; i < count; ++i) bytes[i] = at_ < bytes_.size() ? bytes_[at_++] : 0;
    return true;
  }
  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
};

}  // namespace TownTest
