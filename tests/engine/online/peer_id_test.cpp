/*
 * Tests how peer ids are stored, converted, checked and ordered. In the plain form a number takes
 * eight bytes, a text follows its four-byte length and an empty id writes nothing. That form does
 * not store the kind, so ReadPeerId goes by the kind of the id passed in. The versioned form of
 * SerializePeerId puts a four-byte kind in front.
 */
#include "engine/online/peer_id.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/stream_serializator.h"

namespace {

using Vyr::VariantId;

std::vector<uint8_t> Written(const VariantId& id) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  // Success is expected for every id, even the empty one that leaves the file without bytes.
  EXPECT_TRUE(Vyr::WritePeerId(id, file.Get()));
  return file->Bytes();
}

TEST(PeerIdTest, NumbersRoundTripInEightBytesAndTextsCarryTheirLength) {
  for (uint64_t value : {uint64_t{1}, uint64_t{76561197960287930ull}, ~uint64_t{0}}) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    ASSERT_TRUE(Vyr::WritePeerId(VariantId(value), file.Get()));
    EXPECT_EQ(file->Bytes().size(), 8u);
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    // A numeric id to start from, which makes ReadPeerId expect eight bytes.
    VariantId read = Vyr::NoPeerId();
    EXPECT_TRUE(Vyr::ReadPeerId(read, file.Get()));
    EXPECT_EQ(read, VariantId(value));
    // The read must stop right behind the id, or a field following it would be read from the wrong
    // place.
    EXPECT_EQ(file->Seek(0, Vyr::File::SEEK_FROM_CURRENT), 8);
  }
  EXPECT_EQ(Written(VariantId(std::string("abc"))), (std::vector<uint8_t>{3, 0, 0, 0, 'a', 'b', 'c'}));
  EXPECT_TRUE(Written(VariantId()).empty());
}

TEST(PeerIdTest, ShortStreamsReadAsZeroBytesOrAnEmptyText) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes() = {0x05, 0x01};
  VariantId number = Vyr::NoPeerId();
  EXPECT_FALSE(Vyr::ReadPeerId(number, file.Get()));
  // The bytes that are there count as the low ones and the rest as zero: 05 01 gives 0x0105. The
  // id is overwritten although the read reports failure.
  EXPECT_EQ(number, VariantId(uint64_t{0x0105}));

  // The length claims 0x7FFFFFFF bytes with only one behind it. The read has to fail and leave an
  // empty text, not the old "x" or the partial "a".
  file->Bytes() = {0xFF, 0xFF, 0xFF, 0x7F, 'a'};
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  VariantId text(std::string("x"));
  EXPECT_FALSE(Vyr::ReadPeerId(text, file.Get()));
  EXPECT_EQ(text, VariantId(std::string()));
}

TEST(PeerIdTest, ValidityTextsNumbersAndOrder) {
  EXPECT_FALSE(Vyr::PeerIdIsValid(VariantId(uint64_t{0})));
  EXPECT_FALSE(Vyr::PeerIdIsValid(VariantId(std::string())));
  EXPECT_FALSE(Vyr::PeerIdIsValid(VariantId()));
  EXPECT_TRUE(Vyr::PeerIdIsValid(VariantId(uint64_t{7})));
  EXPECT_FALSE(Vyr::PeerIdIsValid(Vyr::NoPeerId()));

  EXPECT_EQ(Vyr::PeerIdToString(VariantId(uint64_t{120})), "120");
  // Leading digits are enough and the rest is ignored; a text that does not start with a digit
  // gives no number.
  EXPECT_EQ(Vyr::PeerIdToNumber(VariantId(std::string("123abc"))), 123u);
  EXPECT_EQ(Vyr::PeerIdToNumber(VariantId(std::string("a1"))), std::nullopt);
  EXPECT_EQ(Vyr::PeerIdToNumber(VariantId(std::string())), std::nullopt);
  // This is 2^64, one more than fits, and gives nothing instead of wrapping to 0; the next line is
  // the largest value that fits.
  EXPECT_EQ(Vyr::PeerIdToNumber(VariantId(std::string("18446744073709551616"))), std::nullopt);
  EXPECT_EQ(Vyr::PeerIdToNumber(VariantId(std::string("18446744073709551615"))), ~uint64_t{0});

  std::vector<VariantId> ids = {VariantId(std::string("b")), VariantId(uint64_t{5}), VariantId(),
                                VariantId(uint64_t{3}), VariantId(std::string("a"))};
  std::sort(ids.begin(), ids.end());
  // The empty id sorts first, then numbers by value, then texts.
  EXPECT_EQ(ids, (std::vector<VariantId>{VariantId(), VariantId(uint64_t{3}), VariantId(uint64_t{5}),
                                         VariantId(std::string("a")), VariantId(std::string("b"))}));
  // The kind takes part in the comparison, so a number never equals its own text form.
  EXPECT_NE(VariantId(uint64_t{0}), VariantId(std::string("0")));
}

// Versioned peer-id fields: bare 64-bit ids up to the threshold, a kind and the value after it.
TEST(PeerIdTest, VersionedFieldsReadBareIdsUpToTheThresholdAndKindsAfterIt) {
  struct Case {
    const char* name;
    uint8_t version;
    std::vector<uint8_t> bytes;
    bool ok;
    VariantId expected;
    size_t consumed;
  };
  const VariantId before(uint64_t{99});
  // The threshold is 2, the last argument of SerializePeerId. Version 2 reads 8 bare bytes,
  // version 3 reads 4 for the kind and 8 for the number, 12 in all. A text takes 4 + 4 + 2 = 10
  // bytes and leaves the id as it was.
  const std::vector<Case> cases = {
      {"bare id at the threshold", 2, {7, 0, 0, 0, 0, 0, 0, 0}, true, VariantId(uint64_t{7}), 8},
      {"bare id below it", 0, {1, 1, 0, 0, 0, 0, 0, 0}, true, VariantId(uint64_t{257}), 8},
      {"kind 0 after it", 3, {0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0}, true, VariantId(uint64_t{9}), 12},
      {"text kind is read past", 4, {1, 0, 0, 0, 2, 0, 0, 0, 'h', 'i'}, true, before, 10},
      {"unknown kind fails", 4, {5, 0, 0, 0, 1, 2, 3, 4}, false, before, 4},
      {"short id fails", 2, {1, 2, 3}, false, before, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Bytes() = c.bytes;
    Vyr::StreamSerializator in(file.Get(), true);
    VariantId id = before;
    EXPECT_EQ(Vyr::SerializePeerId(&in, id, c.version, 2), c.ok);
    if (c.ok) {
      EXPECT_EQ(id, c.expected);
      EXPECT_EQ(size_t(file->Seek(0, Vyr::File::SEEK_FROM_CURRENT)), c.consumed);
    }
  }

  // Writing always carries the kind, whatever the version.
  for (const VariantId& id : {VariantId(uint64_t{5}), VariantId(std::string("ab")), VariantId()}) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    Vyr::StreamSerializator out(file.Get(), false);
    VariantId copy = id;
    ASSERT_TRUE(Vyr::SerializePeerId(&out, copy, 0, 2));
    // Whatever is not a text, the empty id included, is written as kind 0 with an eight-byte
    // number.
    std::vector<uint8_t> expected =
        id.GetKind() == VariantId::KIND_TEXT ? std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'}
                                             : std::vector<uint8_t>{0, 0, 0, 0, uint8_t(id.GetNumber()), 0, 0, 0,
                                                                    0, 0, 0, 0};
    EXPECT_EQ(file->Bytes(), expected);
  }
}

}  // namespace
