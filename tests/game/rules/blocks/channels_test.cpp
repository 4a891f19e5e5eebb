// Channels, the memo, the context hash and the two-channel operation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/card_block_operation.h"
#include "tests/game/rules/blocks/blocks_fixture.h"

namespace {

// Selectors 0 to 7 read a channel, 9 gives the constant 0, and 8 and the numbers above 9 give 1.
TEST(CardChannels, SelectorsReadChannelsOrConstants) {
  DskCardParams params;
  for (int i = 0; i < DskCardParams::kValueCount; ++i) params.values[i] = int16_t(10 * (i + 1));
  // A channel that holds 0 must read as 0 and not fall back to the constant 1.
  params.values[3] = 0;
  struct Case {
    uint8_t selector;
    int16_t expected;
  } cases[] = {{0, 10}, {2, 30}, {3, 0}, {7, 80}, {8, 1}, {9, 0}, {10, 1}, {200, 1}, {255, 1}};
  for (const Case& c : cases) EXPECT_EQ(params.ReadChannel(c.selector), c.expected) << int(c.selector);
}

TEST(CardChannels, WritesReachChannelsZeroToSevenAndTheCostNeverGoesNegative) {
  DskCardParams params;
  // Slot 8 lies outside the writable channels. The 7 has to survive the attempt to write 99 there.
  params.values[8] = 7;
  params.WriteChannel(0, -5);
  params.WriteChannel(3, -4);
  params.WriteChannel(7, 12);
  params.WriteChannel(8, 99);
  params.WriteChannel(-1, 99);
  EXPECT_EQ(params.values[0], -5);
  EXPECT_EQ(params.values[3], 0);
  EXPECT_EQ(params.values[7], 12);
  EXPECT_EQ(params.values[8], 7);
}

// The memo is a flat list of key and value in turn, kept per block id. Here 11 leads to 3 and 12
// to -6. A search that looked at each entry would wrongly find the 3 as a key.
TEST(CardChannels, TheMemoFindsPairsAndAMissingKeyLogsAndGivesZero) {
  DskCardParams params;
  EXPECT_TRUE(params.GetMemo(4).empty());
  params.GetMemo(4) = {11, 3, 12, -6};
  EXPECT_EQ(params.GetMemoValue(4, 12), -6);
  VyrTest::LogCapture log;
  EXPECT_EQ(params.GetMemoValue(4, 3), 0);  // a value is not a key
  EXPECT_EQ(params.GetMemoValue(5, 11), 0);
  EXPECT_TRUE(log.Contains("Block 4 -> No value in cache for 3"));
  EXPECT_TRUE(log.Contains("Block 5 -> No value in cache for 11"));
}

// Values out of range stop at the type's limit, and a number that is not a number becomes 0.
// Fractions are cut towards zero, so -12.9 gives -12 and not -13.
TEST(CardChannels, ConversionsFromFloatSaturate) {
  EXPECT_EQ(DskSaturate<int16_t>(1e30), 32767);
  EXPECT_EQ(DskSaturate<int16_t>(-1e30), -32768);
  EXPECT_EQ(DskSaturate<int16_t>(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(DskSaturate<int32_t>(std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(DskSaturate<int16_t>(-12.9), -12);
}

class TestOperationBlock : public DskCardBlockOperationHelper<TestOperationBlock> {};

// With a = 5.5 and b = 7.25 the results are a alone 5, sum 12.75 to 12, difference -1.75 to -2,
// product 39.875 to 39 and quotient 0.76 to 0. The difference shows rounding down, not towards
// zero. Operation 9 is unknown and keeps a. The range comes last: not-a-number turns into 0 and is
// then raised to 3 by the range 3 to 10.
TEST(CardOperation, TwoChannelsCombineFloorAndClamp) {
  DskCardParams params;
  params.values[0] = 11;  // a = 11 x 0.5 = 5.5
  params.values[4] = 29;  // b = 29 x 0.25 = 7.25
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    uint8_t operation;
    short min, max;
    uint8_t channelB;
    float multiplierA;
    int16_t expected;
  } cases[] = {
      {0, -32768, 32767, 4, 0.5f, 5},    {1, -32768, 32767, 4, 0.5f, 12}, {2, -32768, 32767, 4, 0.5f, -2},
      {3, -32768, 32767, 4, 0.5f, 39},   {4, -32768, 32767, 4, 0.5f, 0},  {9, -32768, 32767, 4, 0.5f, 5},
      {4, -32768, 32767, 9, 0.5f, 5},    // division by a channel reading 0 keeps a
      {1, 0, 10, 4, 0.5f, 10},           {2, 0, 10, 4, 0.5f, 0},          {0, 0, 10, 4, 0.5f, 5},
      {0, -32768, 32767, 4, 1e30f, 32767}, {0, -32768, 32767, 4, -1e30f, -32768},
      {3, -32768, 32767, 4, inf, 32767}, {0, -32768, 32767, 4, nan, 0},   {0, 3, 10, 4, nan, 3},
  };
  for (const Case& c : cases) {
    TestOperationBlock block;
    block.operation = c.operation;
    block.range = {c.min, c.max};
    block.channelB = c.channelB;
    block.multiplierA = c.multiplierA;
    // The same in each row, so b is 7.25 wherever channel 4 is read.
    block.multiplierB = 0.25f;
    EXPECT_EQ(block.EvaluateOperation(params), c.expected)
        << "operation " << int(c.operation) << " range " << c.min << ".." << c.max << " multiplier " << c.multiplierA;
  }
}

TEST(CardOperation, DefaultsAreChannelZeroAgainstChannelFourOverTheWholeRange) {
  TestOperationBlock block;
  EXPECT_EQ(block.channelA, 0);
  EXPECT_EQ(block.channelB, 4);
  EXPECT_EQ(block.operation, 0);
  EXPECT_EQ(block.range, (Vyr::Point2D<short>{-32768, 32767}));
}

using ContextHashTest = BlocksTest::BlocksFixture;

// Each value is multiplied by the next prime, and the cost is skipped without using one up: value
// 4 takes 7, straight after value 2 took 5. Negative values wrap as unsigned numbers, and the sum
// comes to 208.
TEST_F(ContextHashTest, SeedZeroWithoutTargetsSumsTheValuesButTheCostFromPrimeTwo) {
  DskCardContext context = Context();
  int16_t* v = context.params->values;
  const int16_t values[9] = {3, -2, 5, 9, 4, 1, -7, 6, 7};
  std::copy(values, values + 9, v);
  const uint32_t expected = 2u * 3 + 3u * uint32_t(-2) + 5u * 5 + 7u * 4 + 11u * 1 + 13u * uint32_t(-7) + 17u * 6 + 19u * 7;
  EXPECT_EQ(DskBlockSupport::ContextHash(context, 0), expected);
  v[3] = 1234;  // the cost plays no part
  EXPECT_EQ(DskBlockSupport::ContextHash(context, 0), expected);
}

// Each item present takes the next prime, so a seed pushes the targets and values one prime along.
// Twice 0x80000001 wraps to 2, and the whole sum is 2 + 600 + 5 + 7 = 614.
TEST_F(ContextHashTest, ASeedAndTargetsComeFirstAndTheSumWraps) {
  DskCardContext context = Context();
  // Clears everything, so that only value 0 adds to the sum.
  std::fill(context.params->values, context.params->values + 9, 0);
  context.params->values[0] = 1;
  auto monster = AddMonster(200);
  context.targets = {monster.Get(), figure.Get()};
  // 2 x seed, then target 200 x 3, target 1 x 5, then value 0 x 7.
  EXPECT_EQ(DskBlockSupport::ContextHash(context, 0x80000001u), 2u * 0x80000001u + 200u * 3 + 1u * 5 + 7u);
  // Without a seed the targets start at prime 2.
  EXPECT_EQ(DskBlockSupport::ContextHash(context, 0), 200u * 2 + 1u * 3 + 5u);
  // The order of the targets counts. Swapped, the sum is 2 + 600 + 5 = 607 where it was 400 + 3 +
  // 5 = 408.
  std::swap(context.targets[0], context.targets[1]);
  EXPECT_NE(DskBlockSupport::ContextHash(context, 0), 200u * 2 + 1u * 3 + 5u);
}

}  // namespace
