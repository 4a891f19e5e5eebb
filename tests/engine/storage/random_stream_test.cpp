/*
 * Checks the random helpers for even spread and for repeatable results, and the stream serializer
 * for its byte layout and its limits. The random tests use fixed seeds and compare counts with a
 * tolerance. The serializer tests work on a file in memory, so the written bytes can be compared
 * one by one and damaged input can be typed in directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/stream_serializator.h"

namespace {

TEST(UniformBelowTest, ValuesStayBelowTheBoundAndSpreadEvenly) {
  Vyr::RandomEngine engine(42u);
  // A bound of 0 leaves no valid value; the function returns 0 for it instead of dividing by zero.
  EXPECT_EQ(Vyr::UniformBelow(engine, 0), 0u);
  EXPECT_EQ(Vyr::UniformBelow(engine, 1), 0u);
  std::map<uint32_t, int> counts;
  for (int i = 0; i < 30000; ++i) ++counts[Vyr::UniformBelow(engine, 3)];
  ASSERT_EQ(counts.size(), 3u);
  // The tolerance is about five standard deviations (near 82 for 30000 draws at one in three).
  for (auto& [value, count] : counts) EXPECT_NEAR(count, 10000, 400) << value;
}

TEST(UniformBelowTest, ABoundNearTwoToThe32RejectsTheTailInsteadOfFoldingIt) {
  // With a bound of 3 * 2^30 the values from 3 * 2^30 up are the biased tail; folded by modulo they
  // would make 0..2^30-1 twice as likely as the rest.
  Vyr::RandomEngine engine(7u);
  const uint32_t bound = 3u << 30;
  int low = 0;
  const int draws = 40000;
  for (int i = 0; i < draws; ++i)
    if (Vyr::UniformBelow(engine, bound) < (1u << 30)) ++low;
  // Folding would put 2 of the 4 equal quarters of the 32-bit range below 2^30 and give about 0.5,
  // far outside the tolerance around 1/3.
  EXPECT_NEAR(double(low) / draws, 1.0 / 3.0, 0.02);
}

TEST(ShuffleTest, EveryOrderOfThreeComesUpAndEqualSeedsGiveEqualOrders) {
  Vyr::RandomEngine engine(1u);
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> v = {0, 1, 2};
    Vyr::Shuffle(engine, v.begin(), v.end());
    ++seen[v];
  }
  // Three values have six orders, so 6000 shuffles should give each about 1000 times.
  ASSERT_EQ(seen.size(), 6u);
  for (auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);

  Vyr::RandomEngine a(99u), b(99u);
  std::vector<int> x(20), y(20);
  std::iota(x.begin(), x.end(), 0);
  std::iota(y.begin(), y.end(), 0);
  Vyr::Shuffle(a, x.begin(), x.end());
  Vyr::Shuffle(b, y.begin(), y.end());
  EXPECT_EQ(x, y);
  std::vector<int> empty;
  Vyr::Shuffle(a, empty.begin(), empty.end());
  EXPECT_TRUE(empty.empty());
}

TEST(StreamSerializatorTest, FieldsRoundTripLittleEndianAndReadsStopAtTheLimit) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  {
    Vyr::StreamSerializator out(file.Get(), false);
    uint16_t a = 0x1234;
    uint32_t b = 0xA1B2C3D4;
    uint64_t c = 0x0102030405060708ull;
    bool d = true;
    std::string e = "abc";
    ASSERT_TRUE(out.Serialize16(&a, 1) && out.Serialize32(&b, 1) && out.Serialize64(&c, 1) &&
                out.SerializeBools(&d, 1) && out.SerializeString(e));
  }
  // The fixed fields take 2 + 4 + 8 + 1 = 15 bytes; the string follows as a four-byte length and
  // its characters without a terminator.
  const std::vector<uint8_t> expected = {0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 8, 7, 6, 5, 4, 3, 2, 1, 1,
                                         3,    0,    0,    0,    'a',  'b',  'c'};
  EXPECT_EQ(file->Bytes(), expected);

  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator in(file.Get(), true);
  in.SetReadLimit(17);  // inside the string's length field
  uint16_t a = 0;
  uint32_t b = 0;
  uint64_t c = 0;
  bool d = false;
  ASSERT_TRUE(in.Serialize16(&a, 1) && in.Serialize32(&b, 1) && in.Serialize64(&c, 1) && in.SerializeBools(&d, 1));
  EXPECT_EQ(a, 0x1234);
  EXPECT_EQ(b, 0xA1B2C3D4u);
  EXPECT_EQ(c, 0x0102030405060708ull);
  EXPECT_TRUE(d);
  std::string e = "kept?";
  EXPECT_FALSE(in.SerializeString(e));
  in.SetReadLimit(-1);
  // The limit is lifted and the same string now reads whole, so the failed attempt must have left
  // the position at byte 15.
  EXPECT_TRUE(in.SerializeString(e));
  EXPECT_EQ(e, "abc");
  uint8_t more = 0;
  EXPECT_FALSE(in.SerializeBytes(&more, 1));
}

TEST(StreamSerializatorTest, AStringLongerThanTheBytesLeftReadsEmptyAndLeavesThePositionBeforeIt) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  // The length field claims 0x7FFFFFFF characters while one byte follows, so it must be checked
  // before memory is taken for the text.
  file->Bytes() = {0xFF, 0xFF, 0xFF, 0x7F, 'x'};
  Vyr::StreamSerializator in(file.Get(), true);
  std::string text = "old";
  EXPECT_FALSE(in.SerializeString(text));
  EXPECT_TRUE(text.empty());
  // A seek by 0 from the current place reports the position without moving it.
  EXPECT_EQ(file->Seek(0, Vyr::File::SEEK_FROM_CURRENT), 0);
}

}  // namespace
