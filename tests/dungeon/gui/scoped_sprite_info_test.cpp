// Sprite codes and the scopes that change an inline-image table for one drawing.
#include "dungeon/gui/scoped_sprite_info.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite_info_array.h"
#include "tests/support/fresh_root.h"

namespace {

using Offsets = std::vector<std::pair<float, float>>;

// Checks how sprite codes decode to record indices, and that the two scopes change a shared table
// only until they end. SetUp gives each of 80 records its own scale and offsets, so a write to the
// wrong record shows up. The scope tests take a snapshot of the table, open a scope in an inner
// block so that its destructor runs there, and compare again afterwards. The log tells which codes
// were skipped.
class ScopedSpriteInfoTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    table = new Vyr::SpriteInfoArray;
    // 80 records take in index 74, the first one that needs a leading z, and leave 149 (zz1)
    // outside.
    table->Resize(80);
    // Record 5, for example, gets scale 1.05 and offsets 5 and -5.
    for (uint32_t i = 0; i < table->GetCount(); ++i) {
      (*table)[i].scale = 1.0f + 0.01f * static_cast<float>(i);
      (*table)[i].offsetX = static_cast<float>(i);
      (*table)[i].offsetY = -static_cast<float>(i);
    }
  }
  void TearDown() override {
    table.Reset();
    FreshRootTest::TearDown();
  }
  std::vector<float> Scales() const {
    std::vector<float> out;
    for (uint32_t i = 0; i < table->GetCount(); ++i) out.push_back((*table)[i].scale);
    return out;
  }
  Offsets OffsetsOf() const {
    Offsets out;
    for (uint32_t i = 0; i < table->GetCount(); ++i) out.emplace_back((*table)[i].offsetX, (*table)[i].offsetY);
    return out;
  }

  Vyr::StrongRef<Vyr::SpriteInfoArray> table;
};

// The last character counts from '0' by character code, so ':' is 10 and 'y' is 73, and each z
// before it adds 74: zy is 74 + 73 = 147, zz1 is 148 + 1 = 149. A z only carries, so it cannot end
// a code, and nothing may follow the final character. '/' and '{' lie just outside the accepted
// range.
TEST(SpriteCode, DecodesLeadingZsAndOneCharacterFromZeroToY) {
  struct Case {
    const char* code;
    std::optional<uint32_t> index;
  };
  const Case cases[] = {
      {"5", 5u},    {"0", 0u},          {"y", 73u},         {":", 10u},         {"@", 16u},
      {"z0", 74u},  {"zy", 147u},       {"zz1", 149u},      {"z", std::nullopt}, {"zz", std::nullopt},
      {"", std::nullopt}, {"12", std::nullopt}, {"0z", std::nullopt}, {"z1z", std::nullopt},
      {"/", std::nullopt}, {"{", std::nullopt}, {"z ", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(DecodeSpriteCharId(c.code), c.index);
  }
}

TEST_F(ScopedSpriteInfoTest, ARecordScaledTwiceGetsBackItsScaleFromBeforeTheScope) {
  const std::vector<float> before = Scales();
  {
    ScopedSpriteInfoScale scope(table.Get());
    scope.Scale(std::vector<uint32_t>{2, 5}, 2.0f);
    // Scale sets the value and does not multiply: record 2 goes from 1.02 to 2 and then to 3, not
    // 6. The scope has to keep the 1.02, since saving again here would bring back 2.
    scope.Scale(std::vector<uint32_t>{2}, 3.0f);
    EXPECT_EQ((*table)[2].scale, 3.0f);
    EXPECT_EQ((*table)[5].scale, 2.0f);
    EXPECT_EQ((*table)[3].scale, before[3]);
  }
  EXPECT_EQ(Scales(), before);
  EXPECT_FALSE(log->Contains("ScopedSpriteInfoScale"));
}

TEST_F(ScopedSpriteInfoTest, ScalingByCodeSkipsCodesThatNameNoRecordWithAWarning) {
  const std::vector<float> before = Scales();
  {
    ScopedSpriteInfoScale scope(table.Get());
    scope.Scale(std::vector<std::string_view>{"z0", "9", "z", "zz1", ""}, 1.35f);
    std::vector<float> expected = before;
    // The factor replaces the old scale here too, so both records end up at exactly 1.35.
    expected[74] = expected[9] = 1.35f;
    EXPECT_EQ(Scales(), expected);
  }
  EXPECT_EQ(Scales(), before);
  // A lone z does not decode; zz1 decodes to 149, past the table's 80 records.
  for (const char* line : {"ScopedSpriteInfoScale -> Cannot convert z to idx",
                           "ScopedSpriteInfoScale -> Cannot convert zz1 to idx",
                           "ScopedSpriteInfoScale -> Cannot convert  to idx"})
    EXPECT_TRUE(log->Contains(line)) << line;
}

TEST_F(ScopedSpriteInfoTest, IndicesOutsideTheTableAreSkippedWithAWarning) {
  const std::vector<float> before = Scales();
  {
    ScopedSpriteInfoScale scope(table.Get());
    // 80 is the first index past the end and 79 the last valid one. The bad indices come first, so
    // this also shows that they are skipped without ending the call.
    scope.Scale(std::vector<uint32_t>{80, 0xFFFFFFFFu, 79}, 4.0f);
    EXPECT_EQ((*table)[79].scale, 4.0f);
  }
  EXPECT_EQ(Scales(), before);
  EXPECT_TRUE(log->Contains("ScopedSpriteInfoScale -> Cannot convert 80 to idx"));
  EXPECT_TRUE(log->Contains("ScopedSpriteInfoScale -> Cannot convert 4294967295 to idx"));
}

TEST_F(ScopedSpriteInfoTest, AScopeWithoutItsTableChangesNothing) {
  const std::vector<float> before = Scales();
  {
    // A default-made scope has no table, so Scale has nothing to write to and the destructor
    // nothing to restore.
    ScopedSpriteInfoScale scope;
    scope.Scale(std::vector<uint32_t>{1}, 4.0f);
  }
  EXPECT_EQ(Scales(), before);
}

TEST_F(ScopedSpriteInfoTest, AnOffsetScopeMovesTheRecordsOnceRememberedAndRestoresThem) {
  const Offsets before = OffsetsOf();
  {
    // Record 3 is moved by 2.5 for each mention, from 3 to 8, and must return to 3 and not to the
    // 5.5 it had between the two moves.
    ScopedSpriteInfoOffset scope({"3", "z0", "3", "zzz", "q"}, table.Get(), 2.5f, -1.0f);
    Offsets expected = before;
    expected[3] = {3.0f + 5.0f, -3.0f - 2.0f};  // named twice: moved twice
    expected[74] = {74.0f + 2.5f, -74.0f - 1.0f};
    expected[65] = {65.0f + 2.5f, -65.0f - 1.0f};  // "q"
    EXPECT_EQ(OffsetsOf(), expected);
  }
  EXPECT_EQ(OffsetsOf(), before);
  EXPECT_TRUE(log->Contains("ScopedSpriteInfoOffset -> Cannot convert zzz to idx"));
  EXPECT_FALSE(log->Contains("logic error"));
}

TEST_F(ScopedSpriteInfoTest, AnOffsetScopeWithNoMoveOrNoTableDoesNothingAndLogsNothing) {
  const Offsets before = OffsetsOf();
  {
    // A zero move or a null table ends the work before any code is reported: z and zz1 would
    // otherwise leave warnings in the log.
    ScopedSpriteInfoOffset still({"3", "z", "zz1"}, table.Get(), 0.0f, 0.0f);
    ScopedSpriteInfoOffset nowhere({"3", "z"}, nullptr, 4.0f, 4.0f);
    EXPECT_EQ(OffsetsOf(), before);
  }
  EXPECT_EQ(OffsetsOf(), before);
  EXPECT_FALSE(log->Contains("ScopedSpriteInfoOffset"));
}

TEST_F(ScopedSpriteInfoTest, ATableGoneOrShrunkBeforeTheScopeEndsIsNotWrittenPast) {
  {
    ScopedSpriteInfoScale scale(table.Get());
    ScopedSpriteInfoOffset offset({"5", "z0"}, table.Get(), 1.0f, 1.0f);
    scale.Scale(std::vector<uint32_t>{5, 74}, 2.0f);
    // The scopes do not keep the table alive. Nothing is expected after this line in the block;
    // the test is that both destructors run without using the destroyed table.
    table.Reset();  // the last reference: the table is destroyed
  }
  // This table does not get the values from SetUp, so its records start at the defaults, scale 1
  // and offsets 0.
  table = new Vyr::SpriteInfoArray;
  table->Resize(80);
  {
    ScopedSpriteInfoScale scale(table.Get());
    ScopedSpriteInfoOffset offset({"5", "z0"}, table.Get(), 1.0f, 1.0f);
    scale.Scale(std::vector<uint32_t>{5, 74}, 2.0f);
    table->Resize(10);  // fresh default records, 74 no longer among them
    (*table)[5].scale = 0.5f;
  }
  ASSERT_EQ(table->GetCount(), 10u);
  // Record 5 was there before and after: it gets the values from before the scope.
  EXPECT_EQ((*table)[5].scale, 1.0f);
  EXPECT_EQ((*table)[5].offsetX, 0.0f);
}

}  // namespace
