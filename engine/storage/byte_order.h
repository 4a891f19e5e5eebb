#pragma once
// Unsigned integers in the files' byte order, little-endian, whatever the machine's order is.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Vyr {

template <class T>
T LoadLE(const uint8_t* bytes) {
  static_assert(std::is_unsigned_v<T>);
  T value = 0;
  for (size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>(value | static_cast<T>(bytes[i]) << (8 * i));
  return value;
}

template <class T>
void StoreLE(uint8_t* bytes, T value) {
  static_assert(std::is_unsigned_v<T>);
  for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace Vyr
