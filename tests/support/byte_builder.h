#pragma once
// Builds the little-endian bytes of a stored or wire form by hand, for tests that compare against or
// feed exact bytes. Derive with CRTP to add chainable helpers of a form's own.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace VyrTest {

template <class Self>
struct LittleEndianBytes {
  std::vector<uint8_t> data;

  Self& U8(uint8_t v) {
    data.push_back(v);
    return Chain();
  }
  Self& U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    return U8(static_cast<uint8_t>(v >> 8));
  }
  Self& U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    return U16(static_cast<uint16_t>(v >> 16));
  }
  Self& F32(float f) {
    uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    return U32(v);
  }
  // A 32-bit length, then the characters.
  Self& Str(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    data.insert(data.end(), s.begin(), s.end());
    return Chain();
  }
  Self& Raw(const std::vector<uint8_t>& bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return Chain();
  }

 private:
  Self& Chain() { return static_cast<Self&>(*this); }
};

struct ByteBuilder : LittleEndianBytes<ByteBuilder> {};

}  // namespace VyrTest
