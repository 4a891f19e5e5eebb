/*
 * Checks a field codec in which a struct names its members once, in Fields(), and both writing and
 * reading follow that list. Sample() and SampleBytes() give the same record as a value and as
 * bytes built by hand, so the writer is compared with a layout it did not produce itself. Read()
 * fills a record that already holds old contents, which lets a refused read show what it replaced.
 */
#include "engine/storage/field_stream.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/vector_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Shade : int32_t { kNone = 0, kDeep = -2 };

struct Item {
  uint16_t id = 0;
  std::string tag;

  template <class S>
  bool Fields(S& s) {
    return s(id, tag);
  }
  bool operator==(const Item&) const = default;
};

struct Record {
  uint8_t kind = 0;
  bool flag = false;
  int16_t delta = 0;
  uint32_t id = 0;
  float speed = 0.0f;
  Shade shade = Shade::kNone;
  std::string name;
  Vyr::Point2D<float> at;
  std::optional<uint32_t> extra;
  std::vector<Item> items;

  template <class S>
  bool Fields(S& s) {
    // The argument order is the byte order, so moving a member here breaks the bytes that
    // SampleHead() spells out.
    return s(kind, flag, delta, id, speed, shade, name, at, extra, items);
  }
  bool operator==(const Record&) const = default;
};

using Bytes = std::vector<uint8_t>;

struct ByteBuilder {
  Bytes bytes;
  ByteBuilder& Raw(std::initializer_list<uint8_t> list) {
    bytes.insert(bytes.end(), list);
    return *this;
  }
  // Writes the lowest byte first on any host: 0x01020304 becomes 04 03 02 01.
  ByteBuilder& U32(uint32_t v) {
    return Raw({uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
  }
  // The length counts bytes and no terminator follows, so an empty text is four zero bytes.
  ByteBuilder& Text(const std::string& text) {
    U32(uint32_t(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
};

Record Sample() {
  Record r;
  r.kind = 7;
  r.flag = true;
  r.delta = -3;
  r.id = 0x01020304;
  r.speed = 1.5f;
  r.shade = Shade::kDeep;
  r.name = "ab";
  r.at = {2.0f, -1.0f};
  r.extra = 9;
  r.items = {{5, "x"}, {6, ""}};
  return r;
}

// Everything before the item list of Sample().
ByteBuilder SampleHead() {
  ByteBuilder b;
  // 0xFD 0xFF is -3 in 16 bits, 00 00 C0 3F is 1.5f, and 0xFFFFFFFE is the -2 of Shade::kDeep.
  b.Raw({7, 1, 0xFD, 0xFF}).U32(0x01020304).Raw({0x00, 0x00, 0xC0, 0x3F}).U32(0xFFFFFFFE).Text("ab");
  // The point is 2.0f then -1.0f. The 1 says that the optional holds a value, here the 9 after it.
  b.Raw({0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x80, 0xBF}).Raw({1}).U32(9);
  return b;
}

Bytes SampleBytes() {
  ByteBuilder b = SampleHead();
  b.U32(2).Raw({5, 0}).Text("x").Raw({6, 0}).Text("");
  return b.bytes;
}

// A record whose fields all differ from Sample()'s, so a refused read shows what it changed.
Record Untouched() {
  Record r;
  r.name = "old";
  r.items = {{1, "kept"}};
  return r;
}

Bytes Write(Record record) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  EXPECT_TRUE(Vyr::WriteFields(file.Get(), record));
  return file->Bytes();
}

struct ReadResult {
  bool ok;
  Record record;
  int position;
};

ReadResult Read(const Bytes& bytes) {
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(bytes.data(), int(bytes.size()), nullptr));
  ReadResult result{false, Untouched(), 0};
  result.ok = Vyr::ReadFields(file.Get(), result.record);
  result.position = file->Seek(0, Vyr::File::SEEK_FROM_CURRENT);
  return result;
}

TEST(FieldCodec, WritesEachKindInItsByteFormAndReadsItBack) {
  EXPECT_EQ(Write(Sample()), SampleBytes());

  Bytes trailing = SampleBytes();
  // One byte more than the record needs: the reader must stop at 52 of 53.
  trailing.push_back(0xAA);
  ReadResult read = Read(trailing);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.record, Sample());
  EXPECT_EQ(read.position, int(SampleBytes().size())) << "the reader took a byte past its fields";

  Record empty;
  ReadResult again = Read(Write(empty));
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.record, empty) << "an absent optional and an empty list read back as such";
}

TEST(FieldCodec, RefusesShortAndOversizedInputWithoutReplacingWhatItHolds) {
  struct Case {
    const char* what;
    Bytes bytes;
    bool ok;
  };
  const Bytes whole = SampleBytes();
  // An item takes at least 6 bytes, two for the id and four for the tag's length. A count of 3
  // would need 18 bytes where 13 follow and is refused; a count of 2 with exactly 12 bytes
  // following is accepted.
  std::vector<Case> cases = {
      {"the whole record", whole, true},
      {"a name longer than the bytes left", ByteBuilder{}.Raw({7, 1, 0xFD, 0xFF}).U32(1).U32(0).U32(0).U32(40).bytes,
       false},
      {"an item count beyond the bytes left", ByteBuilder(SampleHead()).U32(3).Raw({5, 0}).Text("x").Raw({6, 0}).Text("").bytes,
       false},
      {"an item count no stream could hold", ByteBuilder(SampleHead()).U32(0xFFFFFFFF).bytes, false},
      {"an item count the bytes just hold", ByteBuilder(SampleHead()).U32(2).Raw({5, 0}).Text("").Raw({6, 0}).Text("").bytes,
       true},
  };
  // Every cut of the whole record, at each field and inside each.
  for (size_t size = 0; size < whole.size(); ++size)
    cases.push_back({"a cut record", Bytes(whole.begin(), whole.begin() + long(size)), false});

  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.what << ", " << c.bytes.size() << " bytes");
    ReadResult read = Read(c.bytes);
    EXPECT_EQ(read.ok, c.ok);
    EXPECT_LE(read.position, int(c.bytes.size()));
    if (c.ok) continue;
    EXPECT_EQ(read.record.items, Untouched().items) << "a list is replaced only once read whole";
    // The name comes before the list, so a cut after the name leaves "ab" and an earlier one
    // leaves "old".
    EXPECT_TRUE(read.record.name == "old" || read.record.name == "ab") << "a text is replaced only once read whole";
  }
}

}  // namespace
