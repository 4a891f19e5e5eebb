#pragma once
// One field list for both directions of a byte record. A record lists its fields once, in a member
//   template <class S> bool Fields(S& s) { return s(a, b, c); }
// and FieldWriter writes them while FieldReader reads them back in the same order, so a field can
// not be added to one direction only.
//
// The encodings: integers and enums little-endian in their own width, floats as their 32 bits, a
// bool as one byte (written 0 or 1, read as true when not 0), a string as a 32-bit length and its
// bytes, a point as x then y, an optional as a presence byte then the value, a vector as a 32-bit
// count then its items, and a type with its own Fields member as those fields. Other types join by
// specialising FieldCodec.
//
// A read stops at the first field that fails; nothing after it is read. A string's length and a
// vector's count are checked against the bytes left before anything is sized by them. A value read
// into an optional or a vector replaces the old one only once it was read whole.
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/file.h"

namespace Vyr {

// How one kind of field is written and read: static bool Write(File*, T&), static bool Read(File*,
// T&) and static uint64_t MinBytes(), the fewest bytes a value of it takes.
template <class T, class = void>
struct FieldCodec;

class FieldWriter {
 public:
  explicit FieldWriter(File* file) : file_(file) {}
  // Every field is written even after one failed: the bytes match a writer that ignores failures.
  template <class... T>
  bool operator()(T&... fields) {
    bool ok = true;
    ((ok = FieldCodec<std::remove_cv_t<T>>::Write(file_, const_cast<std::remove_cv_t<T>&>(fields)) && ok), ...);
    return ok;
  }
  File* GetFile() const { return file_; }

 private:
  File* file_;
};

class FieldReader {
 public:
  explicit FieldReader(File* file) : file_(file) {}
  template <class... T>
  bool operator()(T&... fields) {
    return (FieldCodec<T>::Read(file_, fields) && ...);
  }
  File* GetFile() const { return file_; }

 private:
  File* file_;
};

// Counts the fewest bytes a record's fields take, as a default-made record lists them: what a count
// of such records is checked against.
class FieldSizer {
 public:
  template <class... T>
  bool operator()(T&...) {
    ((bytes_ += FieldCodec<std::remove_cv_t<T>>::MinBytes()), ...);
    return true;
  }
  uint64_t Bytes() const { return bytes_; }

 private:
  uint64_t bytes_ = 0;
};

// Writes or reads a record's whole field list.
template <class R>
bool WriteFields(File* file, R& record) {
  FieldWriter out(file);
  return record.Fields(out);
}
template <class R>
bool ReadFields(File* file, R& record) {
  FieldReader in(file);
  return record.Fields(in);
}

namespace FieldDetail {
template <class T>
concept HasFields = requires(T& record, FieldWriter& out, FieldReader& in) {
  { record.Fields(out) } -> std::same_as<bool>;
  { record.Fields(in) } -> std::same_as<bool>;
};
}  // namespace FieldDetail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  using U = std::make_unsigned_t<T>;
  static bool Write(File* file, T& value) {
    uint8_t bytes[sizeof(T)];
    StoreLE<U>(bytes, static_cast<U>(value));
    return file->Write(bytes, sizeof bytes) == static_cast<int>(sizeof bytes);
  }
  static bool Read(File* file, T& value) {
    uint8_t bytes[sizeof(T)];
    if (file->Read(bytes, sizeof bytes) != static_cast<int>(sizeof bytes)) return false;
    value = static_cast<T>(LoadLE<U>(bytes));
    return true;
  }
  static uint64_t MinBytes() { return sizeof(T); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  using Raw = std::underlying_type_t<T>;
  static bool Write(File* file, T& value) {
    Raw raw = static_cast<Raw>(value);
    return FieldCodec<Raw>::Write(file, raw);
  }
  static bool Read(File* file, T& value) {
    Raw raw{};
    if (!FieldCodec<Raw>::Read(file, raw)) return false;
    value = static_cast<T>(raw);
    return true;
  }
  static uint64_t MinBytes() { return sizeof(Raw); }
};

template <>
struct FieldCodec<bool> {
  static bool Write(File* file, bool& value) {
    const uint8_t byte = value ? 1 : 0;
    return file->Write(&byte, 1) == 1;
  }
  static bool Read(File* file, bool& value) {
    uint8_t byte = 0;
    if (file->Read(&byte, 1) != 1) return false;
    value = byte != 0;
    return true;
  }
  static uint64_t MinBytes() { return 1; }
};

template <>
struct FieldCodec<float> {
  static bool Write(File* file, float& value) {
    auto bits = std::bit_cast<uint32_t>(value);
    return FieldCodec<uint32_t>::Write(file, bits);
  }
  static bool Read(File* file, float& value) {
    uint32_t bits = 0;
    if (!FieldCodec<uint32_t>::Read(file, bits)) return false;
    value = std::bit_cast<float>(bits);
    return true;
  }
  static uint64_t MinBytes() { return 4; }
};

template <>
struct FieldCodec<std::string> {
  static bool Write(File* file, std::string& value) { return file->WriteString(value); }
  // A length beyond the bytes left reads nothing more.
  static bool Read(File* file, std::string& value) {
    std::string text;
    if (!file->ReadString(text)) return false;
    value = std::move(text);
    return true;
  }
  static uint64_t MinBytes() { return 4; }
};

template <class T>
struct FieldCodec<Point2D<T>> {
  static bool Write(File* file, Point2D<T>& point) { return FieldWriter(file)(point.x, point.y); }
  static bool Read(File* file, Point2D<T>& point) { return FieldReader(file)(point.x, point.y); }
  static uint64_t MinBytes() { return 2 * FieldCodec<T>::MinBytes(); }
};

template <class T>
struct FieldCodec<std::optional<T>> {
  static bool Write(File* file, std::optional<T>& value) {
    bool present = value.has_value();
    bool ok = FieldCodec<bool>::Write(file, present);
    return present ? FieldCodec<T>::Write(file, *value) && ok : ok;
  }
  static bool Read(File* file, std::optional<T>& value) {
    bool present = false;
    if (!FieldCodec<bool>::Read(file, present)) return false;
    if (!present) {
      value.reset();
      return true;
    }
    std::optional<T> read;
    if (!FieldCodec<T>::Read(file, read.emplace())) return false;
    value = std::move(read);
    return true;
  }
  static uint64_t MinBytes() { return 1; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Write(File* file, std::vector<T>& items) {
    auto count = static_cast<uint32_t>(items.size());
    bool ok = FieldCodec<uint32_t>::Write(file, count);
    for (T& item : items) ok = FieldCodec<T>::Write(file, item) && ok;
    return ok;
  }
  // A count whose items could not be in the bytes left fails before anything is sized.
  static bool Read(File* file, std::vector<T>& items) {
    uint32_t count = 0;
    if (!FieldCodec<uint32_t>::Read(file, count) || !file->CountFits(count, FieldCodec<T>::MinBytes())) return false;
    std::vector<T> read(count);
    for (T& item : read)
      if (!FieldCodec<T>::Read(file, item)) return false;
    items = std::move(read);
    return true;
  }
  static uint64_t MinBytes() { return 4; }
};

template <class T>
  requires FieldDetail::HasFields<T>
struct FieldCodec<T> {
  static bool Write(File* file, T& record) { return WriteFields(file, record); }
  static bool Read(File* file, T& record) { return ReadFields(file, record); }
  static uint64_t MinBytes() {
    T probe{};
    FieldSizer sizer;
    probe.Fields(sizer);
    return sizer.Bytes();
  }
};

}  // namespace Vyr
