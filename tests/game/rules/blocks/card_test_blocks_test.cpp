// CardCount, CheckCardType, CanBePlayed and CantPlay: branches and whether the card can be played.
#include <gtest/gtest.h>

#include "engine/core/property.h"
#include "game/rules/blocks/can_be_played_card_block.h"
#include "game/rules/blocks/cant_play_card_block.h"
#include "game/rules/blocks/card_count_card_block.h"
#include "game/rules/blocks/check_card_type_card_block.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {
namespace {

using Calls = std::vector<std::string>;

// The card count block decides in Prepare and keeps the count under its own id. Execute reads it
// back and takes the branch from that. The probes in the two branches log each call by name to a
// shared list, which shows the branch and the pass.
class CardTestBlocksTest : public BlocksFixture {
 protected:
  Vyr::StrongRef<DskCardCountCardBlock> Count() {
    auto count = Numbered(new DskCardCountCardBlock("count"));
    count->InsertObject(new ProbeBlock("true"), DskCardCountCardBlock::BLOCKS_TRUE, 1);
    count->InsertObject(new ProbeBlock("false"), DskCardCountCardBlock::BLOCKS_FALSE, 1);
    // Ids are given out once both branches are filled. The block needs its own id, as the count is
    // stored under it.
    int32_t counter = 1;
    count->AssignIds(counter);
    return count;
  }
  // The branch a prepare-then-execute pass took.
  std::string Branch(DskCardCountCardBlock* count, const DskCardContext& context) {
    // Calls left over from an earlier use would make the exact comparison below fail.
    ProbeBlock::Calls().clear();
    count->Prepare(context, 0);
    count->Execute(context, std::nullopt);
    if (ProbeBlock::Calls() == Calls{"true prepare", "true execute"}) return "true";
    if (ProbeBlock::Calls() == Calls{"false prepare", "false execute"}) return "false";
    return "mixed";
  }
};

// Both ends of the range belong to it. Selector 8 reads as 1 and 9 as 0, so max 8 with multiplier
// 3 gives the range 1 to 3: three cards pass and four do not. Min multiplier 0 with max 9 gives 0
// to 0, which an empty hand meets. With min 3 and max 1 no count can fit, and the ends are not
// swapped.
TEST_F(CardTestBlocksTest, CardCountBranchesOnTheFilteredCountInRange) {
  struct Case {
    int hand;
    float minMultiplier;
    uint8_t maxValue;
    float maxMultiplier;
    const char* branch;
  } cases[] = {
      // Defaults: exactly one card of the hand.
      {0, 1.0f, 8, 1.0f, "false"},
      {1, 1.0f, 8, 1.0f, "true"},
      {2, 1.0f, 8, 1.0f, "false"},
      {2, 1.0f, 8, 3.0f, "true"},
      {3, 1.0f, 8, 3.0f, "true"},
      {4, 1.0f, 8, 3.0f, "false"},
      {0, 0.0f, 9, 1.0f, "true"},
      // Max below min: never true.
      {2, 3.0f, 8, 1.0f, "false"},
      {3, 3.0f, 8, 1.0f, "false"},
  };
  for (const Case& c : cases) {
    for (DskCardInstance* card : hero->piles->Pile(PILE_HAND)) hero->piles->RemoveObject(card);
    // Leaves exactly the number of hand cards that the row asks for, as the cards of the previous
    // row are gone.
    Fill(c.hand, 0, 100);
    auto count = Count();
    EXPECT_EQ(count->sourcePile, DskCardFilter::SOURCE_HAND);
    count->minMultiplier = c.minMultiplier;
    count->maxValue = c.maxValue;
    count->maxMultiplier = c.maxMultiplier;
    EXPECT_EQ(Branch(count.Get(), Context()), c.branch)
        << c.hand << " cards, min x" << c.minMultiplier << ", max " << int(c.maxValue) << " x" << c.maxMultiplier;
  }
}

// A peer that does not run the hero cannot rely on its own piles. One card is in the hand and
// would give "true", yet the answer is "false" until a count is stored.
TEST_F(CardTestBlocksTest, CardCountOnAPeerUsesTheCachedCount) {
  Fill(1, 0, 100);
  auto count = Count();
  figure->authoritative = false;
  DskCardContext context = Context();
  EXPECT_EQ(Branch(count.Get(), context), "false");  // nothing cached: 0
  // A stored 1 lies in the default range of 1 to 1.
  context.params->SetCachedValue(count->GetId(), 1);
  EXPECT_EQ(Branch(count.Get(), context), "true");
  // Execute never counts, even where the hero is run.
  figure->authoritative = true;
  // The hand still holds one card, which is in range, while 5 is not. Taking the false branch
  // therefore shows that the stored number was used and the hand was not counted.
  context.params->SetCachedValue(count->GetId(), 5);
  ProbeBlock::Calls().clear();
  count->Execute(context, std::nullopt);
  EXPECT_EQ(ProbeBlock::Calls(), (Calls{"false execute"}));
}

TEST_F(CardTestBlocksTest, CardCountWritesTheCountIntoItsOutputChannel) {
  auto count = Count();
  DskCardContext context = Context();
  // A value other than 0, so that the write of an empty hand's count can be seen.
  context.params->values[3] = 4;
  count->outputChannel = DskCardParams::kCostChannel;
  count->Prepare(context, 0);
  // A count of 0 is written like any other number and replaces the 4.
  EXPECT_EQ(context.params->values[3], 0);
  Fill(2, 0, 100);
  count->outputChannel = 5;
  count->Prepare(context, 0);
  EXPECT_EQ(context.params->values[5], 2);
  // Beyond the channels nothing is written.
  int16_t before[DskCardParams::kValueCount];
  // Keeps a copy of the whole array, so that a write to any slot would show and not only one to
  // the channels named here.
  std::copy(std::begin(context.params->values), std::end(context.params->values), before);
  // Slot 8 exists in the array and holds the card's instance id, so a write there would change
  // which card this is.
  count->outputChannel = 8;
  count->Execute(context, std::nullopt);
  // Far past the array's end, where a write would land in other memory.
  count->outputChannel = 255;
  count->Prepare(context, 0);
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(context.params->values)));
}

TEST_F(CardTestBlocksTest, CardCountChecksItsFilterAndLocksTheFixedCostOutsideTheCostModesThatReadIt) {
  auto count = Count();
  EXPECT_TRUE(count->Validate());
  // With all four flags off the block is reported as a content error, with its name in the
  // message.
  count->allowType0 = count->allowType1 = count->allowType2 = count->allowType3 = false;
  VyrTest::LogCapture log;
  EXPECT_FALSE(count->Validate());
  EXPECT_TRUE(log.Contains("Card block count (card count): all types of cards are filtered out"));

  // The block recognises the property by its name, so one built by hand here serves as well as a
  // registered one.
  Vyr::StrongRef<Vyr::ValueProperty> fixedCost(new Vyr::GetSetMemberProp<DskCardCountCardBlock, int16_t>(
      DskCardCountCardBlock::kFixedCostProperty, 0, [](DskCardCountCardBlock& b) { return b.fixedCost; }));
  Vyr::StrongRef<Vyr::ValueProperty> other(new Vyr::GetSetMemberProp<DskCardCountCardBlock, uint8_t>(
      "Source pile", 0, [](DskCardCountCardBlock& b) { return b.sourcePile; }));
  // The bounds reach past the known modes. Only 3, 4 and 5 compare against the fixed cost, so 0 to
  // 2 and also 6 and 7 must lock it.
  for (uint8_t mode = 0; mode <= 7; ++mode) {
    count->costMode = mode;
    const bool readsFixedCost = mode >= 3 && mode <= 5;
    // 0x10 stands for flags that were set before. They must be kept, and the lock only adds bit
    // 0x01, which gives 0x11.
    EXPECT_EQ(count->AdjustPropertyFlags(0x10, fixedCost.Get()), readsFixedCost ? 0x10u : 0x11u) << int(mode);
    // Another property of the same block keeps its flags whatever the mode is.
    EXPECT_EQ(count->AdjustPropertyFlags(0x10, other.Get()), 0x10u);
  }
}

// The two blocks are opposites in effect. One prepares its children but turns their refusal into
// consent, and the other refuses by itself.
TEST_F(CardTestBlocksTest, CantPlayAndCanBePlayedDecidePlayability) {
  auto* canBePlayed = new DskCanBePlayedCardBlock("maybe");
  canBePlayed->InsertObject(new ProbeBlock("refuser", true), DskCanBePlayedCardBlock::BLOCKS, 1);
  canBePlayed->InsertObject(new ProbeBlock("after"), DskCanBePlayedCardBlock::BLOCKS, 1);
  cardClass->InsertObject(canBePlayed, DskCardClass::ON_PLAY, 1);
  EXPECT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, Context(), 0));
  // The second child is prepared although the first one refused.
  EXPECT_EQ(ProbeBlock::Calls(), (Calls{"refuser prepare", "after prepare"}));
  canBePlayed->Execute(Context(), std::nullopt);
  // Still the two calls from Prepare, so Execute has run no child.
  EXPECT_EQ(ProbeBlock::Calls().size(), 2u);

  cardClass->InsertObject(new DskCantPlayCardBlock("never"), DskCardClass::ON_PLAY, 1);
  // One refusing block is enough to refuse the play, even beside a block that agrees.
  EXPECT_FALSE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, Context(), 0));
  Vyr::StrongRef<DskCantPlayCardBlock> never(new DskCantPlayCardBlock("never"));
  // Refuses with an empty context too, so the answer does not depend on a card or a hero.
  EXPECT_FALSE(never->Prepare(DskCardContext(), 0));
}

// Prepare gives back the answer of the branch it took. The false branch holds a refusing child, so
// a wrong type ends in false and a right one in true.
TEST_F(CardTestBlocksTest, CheckCardTypeBranchesOnThePlayedCardsType) {
  auto check = Numbered(new DskCheckCardTypeCardBlock("type"));
  check->InsertObject(new ProbeBlock("true"), DskCheckCardTypeCardBlock::BLOCKS_TRUE, 1);
  check->InsertObject(new ProbeBlock("false", true), DskCheckCardTypeCardBlock::BLOCKS_FALSE, 1);
  cardClass->type = 2;
  check->cardType = 2;
  EXPECT_TRUE(check->Prepare(Context(), 0));
  check->Execute(Context(), std::nullopt);
  check->cardType = 1;
  EXPECT_FALSE(check->Prepare(Context(), 0));
  DskCardContext classless = Context();
  // The type wanted is 2 again, which the card's class has. Without a class to ask, the block
  // takes the false branch.
  classless.cardClass = nullptr;
  check->cardType = 2;
  check->Execute(classless, std::nullopt);
  // The list was not cleared, so it shows all four calls in order, the last of them from the
  // context without a class.
  EXPECT_EQ(ProbeBlock::Calls(), (Calls{"true prepare", "true execute", "false prepare", "false execute"}));
}

// The values are set apart from the defaults where it matters, so that a field lost or swapped in
// storage would show.
TEST_F(CardTestBlocksTest, RecordsRoundTripAndRefuseNewerVersions) {
  Vyr::StrongRef<DskCardCountCardBlock> count(new DskCardCountCardBlock("count"));
  count->sourcePile = 5;
  count->minValue = 1;
  count->minMultiplier = 0.5f;
  count->maxValue = 2;
  count->maxMultiplier = 3.0f;
  count->outputChannel = 6;
  count->costMode = DskCardFilter::COST_FIXED;
  count->fixedCost = 2;
  auto loaded = ContentTest::Adopt<DskCardCountCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(count.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->sourcePile, 5);
  EXPECT_EQ(loaded->minValue, 1);
  EXPECT_EQ(loaded->minMultiplier, 0.5f);
  EXPECT_EQ(loaded->maxValue, 2);
  EXPECT_EQ(loaded->maxMultiplier, 3.0f);
  EXPECT_EQ(loaded->outputChannel, std::optional<uint8_t>(6));
  EXPECT_EQ(loaded->costMode, DskCardFilter::COST_FIXED);
  EXPECT_EQ(loaded->fixedCost, 2);
  // No output channel is a state of its own and must come back as such, not as channel 0.
  count->outputChannel.reset();
  loaded = ContentTest::Adopt<DskCardCountCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(count.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->outputChannel.has_value());

  Vyr::StrongRef<DskCheckCardTypeCardBlock> check(new DskCheckCardTypeCardBlock("type"));
  check->cardType = 3;
  auto checkLoaded = ContentTest::Adopt<DskCheckCardTypeCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(check.Get())));
  ASSERT_TRUE(checkLoaded);
  EXPECT_EQ(checkLoaded->cardType, 3);

  // The Cant Play record is empty: the tree holds no byte for it.
  Vyr::StrongRef<DskCantPlayCardBlock> never(new DskCantPlayCardBlock("never"));
  const std::vector<uint8_t> saved = ContentTest::SaveTree(never.Get());
  // Compares whole trees, so an extra byte written by the block would make the two differ.
  EXPECT_EQ(saved, ContentTest::OneRecordTree("DskCantPlayCardBlock", "never", [](ContentTest::FieldWriter&) {}));
  // A record without content must still load into a block.
  EXPECT_TRUE(ContentTest::Adopt<DskCantPlayCardBlock>(ContentTest::LoadTree(saved)));

  VyrTest::LogCapture log;
  // Version 4 in front, which the card count block refuses.
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskCardCountCardBlock", "c", [](ContentTest::FieldWriter& w) {
    w.Byte(4).Byte(2).Byte(8).Float(1.0f).Byte(8).Float(1.0f).Byte(0);
  })));
  // Here the version byte is the entire record.
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskCanBePlayedCardBlock", "c", [](ContentTest::FieldWriter& w) { w.Byte(2); })));
}

}  // namespace
}  // namespace BlocksTest
