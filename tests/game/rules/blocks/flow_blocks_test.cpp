// Group, Logic and ExecuteParent blocks: branches, repeats and loops, their records and checks.
#include <gtest/gtest.h>

#include "engine/core/property.h"
#include "game/rules/blocks/execute_parent_card_block.h"
#include "game/rules/blocks/group_card_block.h"
#include "game/rules/blocks/logic_card_block.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {
namespace {

using Calls = std::vector<std::string>;

// Base of the tests below. Trees are wired by hand from fresh blocks, and probes stand at the
// leaves so that the order of calls in ProbeBlock::Calls() shows which branch ran.
class FlowBlocksTest : public BlocksFixture {
 protected:
  // Returns the probe after insertion so that a test can still change its valid, add or
  // addChannel. With refuse set its Prepare fails, while Execute still runs and is recorded.
  ProbeBlock* Probe(Vyr::DynGroupHelper<Vyr::Object>* parent, Vyr::VyrGroup group, const std::string& name,
                    bool refuse = false) {
    auto* probe = new ProbeBlock(name, refuse);
    parent->InsertObject(probe, group, 1);
    return probe;
  }
};

TEST_F(FlowBlocksTest, LogicComparesTheScaledChannels) {
  DskCardContext context = Context();
  context.params->values[0] = 4;
  Vyr::StrongRef<DskLogicCardBlock> logic(new DskLogicCardBlock("logic"));
  EXPECT_EQ(logic->operand, DskLogicCardBlock::EQUAL);
  // value1 stays at its default 0, so the left side is channel 0, scaled before it is compared.
  logic->value1Multiplier = 0.5f;  // floor(4 x 0.5) = 2
  // With 2 on the left, operand 5 passes against 1 but not against 2, while 4 passes against both.
  // The last three rows use codes outside 0 to 5, which take the false branch even when both sides
  // are 2.
  struct Case {
    uint8_t operand;
    uint8_t value2;  // 8 reads 1, 9 reads 0, channel 1 holds 2
    bool verdict;
  } cases[] = {{5, 8, true},  {5, 1, false}, {4, 1, true},  {4, 8, true},  {3, 1, false}, {3, 9, true},
               {2, 1, true},  {2, 8, false}, {1, 1, true},  {1, 9, false}, {0, 8, false}, {0, 1, false},
               {6, 1, false}, {9, 8, false}, {255, 1, false}};
  // Equal to the scaled left side, so the rows with value2 1 test how each operand treats a tie.
  context.params->values[1] = 2;
  for (const Case& c : cases) {
    logic->operand = c.operand;
    logic->value2 = c.value2;
    EXPECT_EQ(logic->SelectGroup(context), c.verdict ? DskLogicCardBlock::BLOCKS_TRUE : DskLogicCardBlock::BLOCKS_FALSE)
        << "operand " << int(c.operand) << " value2 " << int(c.value2);
  }
  // A multiplier far out of range is held at the integer limit, not converted undefinedly.
  logic->operand = DskLogicCardBlock::GREATER;
  // 4 x 1e30 fits no integer. If the result came out as a negative number, GREATER than 1 would
  // fail and BLOCKS_FALSE would be selected.
  logic->value1Multiplier = 1e30f;
  logic->value2 = 8;
  EXPECT_EQ(logic->SelectGroup(context), DskLogicCardBlock::BLOCKS_TRUE);
}

TEST_F(FlowBlocksTest, LogicChoosesAfreshWhenItExecutes) {
  Vyr::StrongRef<DskLogicCardBlock> logic(new DskLogicCardBlock("logic"));
  logic->operand = DskLogicCardBlock::GREATER;
  logic->value2 = 9;  // channel 0 > 0
  Probe(logic.Get(), DskLogicCardBlock::BLOCKS_TRUE, "yes");
  Probe(logic.Get(), DskLogicCardBlock::BLOCKS_FALSE, "no");
  DskCardContext context = Context();
  context.params->values[0] = 3;
  EXPECT_TRUE(logic->Prepare(context, 0));
  // The context reaches the channels through a pointer, so this change is visible to the Execute
  // below. Prepare saw 3 > 0 and chose "yes"; now 0 > 0 is false, so a choice remembered from
  // Prepare would run the wrong branch.
  context.params->values[0] = 0;
  logic->Execute(context, std::nullopt);
  EXPECT_EQ(ProbeBlock::Calls(), (Calls{"yes prepare", "no execute"}));
}

TEST_F(FlowBlocksTest, AGroupStopsPreparingAtTheFirstRefusalAndTheCardCannotBePlayed) {
  auto* group = new DskGroupCardBlock("group");
  Probe(group, DskGroupCardBlock::BLOCKS, "first");
  Probe(group, DskGroupCardBlock::BLOCKS, "second", true);
  Probe(group, DskGroupCardBlock::BLOCKS, "third");
  // The group sits inside the card class so that the refusal has to travel from the probe through
  // the group to the card's own result.
  cardClass->InsertObject(group, DskCardClass::ON_PLAY, 1);
  EXPECT_FALSE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, Context(), 0));
  EXPECT_EQ(ProbeBlock::Calls(), (Calls{"first prepare", "second prepare"}));
  // Drops the prepare entries, so the next expectation sees the executes alone.
  ProbeBlock::Calls().clear();
  // Execute takes no account of an earlier refusal: all three children run, including the one that
  // refused. Keeping an unplayable card from executing is therefore up to the caller.
  group->Execute(Context(), std::nullopt);
  EXPECT_EQ(ProbeBlock::Calls(), (Calls{"first execute", "second execute", "third execute"}));
}

TEST_F(FlowBlocksTest, AGroupValidatesWhenEveryChildDoes) {
  Vyr::StrongRef<DskGroupCardBlock> group(new DskGroupCardBlock("group"));
  // An empty group is valid, since no child can fail.
  EXPECT_TRUE(group->Validate());
  ProbeBlock* first = Probe(group.Get(), DskGroupCardBlock::BLOCKS, "first");
  Probe(group.Get(), DskGroupCardBlock::BLOCKS, "second");
  EXPECT_TRUE(group->Validate());
  first->valid = false;
  EXPECT_FALSE(group->Validate());
}

TEST_F(FlowBlocksTest, ExecuteParentFindsTheCardBlockLevelsUp) {
  auto* outer = new DskGroupCardBlock("outer");
  auto* logic = new DskLogicCardBlock("logic");
  auto* repeat = new DskExecuteParentCardBlock("repeat");
  logic->InsertObject(repeat, DskLogicCardBlock::BLOCKS_TRUE, 1);
  outer->InsertObject(logic, DskGroupCardBlock::BLOCKS, 1);
  cardClass->InsertObject(outer, DskCardClass::ON_PLAY, 1);
  struct Case {
    uint32_t level;
    // Levels count upwards from the block itself: repeat, logic, outer, then the card class. Level
    // 3 lands on the card class, which is no block, and so gives null. The largest level must run
    // off the top of the chain and give null too, without wrapping round.
    DskCardBlockBase* target;
  } cases[] = {{0, nullptr}, {1, logic}, {2, outer}, {3, nullptr}, {0xFFFFFFFFu, nullptr}};
  for (const Case& c : cases) {
    repeat->parentLevel = c.level;
    EXPECT_EQ(repeat->FindTarget(), c.target) << c.level;
  }
}

TEST_F(FlowBlocksTest, WithoutATargetExecuteParentMakesTheCardUnplayableAndDoesNothing) {
  auto* repeat = new DskExecuteParentCardBlock("repeat");
  // The default parent level is 1, and here the direct parent is the card class, so no block is
  // found.
  cardClass->InsertObject(repeat, DskCardClass::ON_PLAY, 1);
  EXPECT_FALSE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, Context(), 0));
  // There is nothing to compare here; the call only has to return without following a null target.
  repeat->Execute(Context(), std::nullopt);
  // Level 0 finds nothing either instead of repeating itself for ever, and the check says why.
  repeat->parentLevel = 0;
  EXPECT_FALSE(repeat->Prepare(Context(), 0));
  // This local capture hides the fixture's log member, which the name test below reads instead.
  VyrTest::LogCapture log;
  EXPECT_FALSE(repeat->Validate());
  EXPECT_TRUE(log.Contains("DskExecuteParentCardBlock::Validate -> 'repeat': parent level 0 would repeat the block itself"));
}

TEST_F(FlowBlocksTest, ExecuteParentNamesMustBePlainIdentifiers) {
  Vyr::StrongRef<DskExecuteParentCardBlock> repeat(new DskExecuteParentCardBlock("repeat_2"));
  EXPECT_TRUE(repeat->Validate());
  // One name fails for its space, the other for being empty; "repeat_2" above shows that digits
  // and underscores pass.
  for (const char* name : {"repeat again", ""}) {
    repeat->SetName(name);
    EXPECT_FALSE(repeat->Validate()) << name;
  }
  // The root's log: the shared name check writes there.
  EXPECT_TRUE(log->Contains(
      "Object 'repeat again': Name can only consist of alphanumeric characters or '_' and cannot be empty!"));
}

// outer: [count (adds 1 to channel 0), logic: channel 0 < 5 ? [repeat outer] : [done]]
class LoopTest : public FlowBlocksTest {
 protected:
  // The base SetUp comes first because it provides cardClass and Context(), which the rest relies
  // on.
  void SetUp() override {
    FlowBlocksTest::SetUp();
    outer = new DskGroupCardBlock("outer");
    // Inserted ahead of the logic block, so each pass adds first and compares afterwards. That
    // order makes the loop end after exactly 5 passes.
    count = Probe(outer, DskGroupCardBlock::BLOCKS, "count");
    count->addChannel = 0;
    count->add = 1;
    auto* logic = new DskLogicCardBlock("logic");
    logic->operand = DskLogicCardBlock::LESS;
    // This is channel 5, not the constant 5; the channel is filled with the limit below.
    logic->value2 = 5;
    repeat = new DskExecuteParentCardBlock("repeat");
    // Level 1 would be the logic block, which would compare again without counting; level 2 is
    // outer, so the whole body repeats.
    repeat->parentLevel = 2;
    logic->InsertObject(repeat, DskLogicCardBlock::BLOCKS_TRUE, 1);
    Probe(logic, DskLogicCardBlock::BLOCKS_FALSE, "done");
    outer->InsertObject(logic, DskGroupCardBlock::BLOCKS, 1);
    cardClass->InsertObject(outer, DskCardClass::ON_PLAY, 1);
    // Kept as a member so that a test can read the channels back after the card has run with them.
    context = Context();
    context.params->values[0] = 0;
    context.params->values[5] = 5;
  }
  size_t CountOf(const std::string& call) {
    return size_t(std::count(ProbeBlock::Calls().begin(), ProbeBlock::Calls().end(), call));
  }
  DskGroupCardBlock* outer = nullptr;
  ProbeBlock* count = nullptr;
  DskExecuteParentCardBlock* repeat = nullptr;
  DskCardContext context;
};

TEST_F(LoopTest, ALoopRunsUntilItsChannelSelectsTheExit) {
  repeat->executeCanBePlayed = false;  // playability does not run the loop
  ASSERT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 0));
  // Channel 0 goes 1, 2, 3, 4 and repeats each time; at 5 the test 5 < 5 is false and "done" runs
  // once. Prepare must leave the channel at 0, or fewer passes would be counted.
  cardClass->ExecuteCardBlocks(DskCardClass::ON_PLAY, context, std::nullopt);
  EXPECT_EQ(context.params->values[0], 5);
  EXPECT_EQ(CountOf("count execute"), 5u);
  EXPECT_EQ(CountOf("done execute"), 1u);
  EXPECT_EQ(CountOf("count prepare"), 1u);
}

TEST_F(LoopTest, WithoutPlayabilityOnlyTheAuthoritativeMachineRepeats) {
  repeat->executeCanBePlayed = false;
  // The single pass raises channel 0 to 1, and 1 < 5 selects the repeat block, which then does
  // nothing on this machine. That is why "done" is not reached either.
  figure->authoritative = false;
  cardClass->ExecuteCardBlocks(DskCardClass::ON_PLAY, context, std::nullopt);
  EXPECT_EQ(context.params->values[0], 1);
  EXPECT_EQ(CountOf("count execute"), 1u);
  EXPECT_EQ(CountOf("done execute"), 0u);
}

TEST_F(LoopTest, ALoopThatNeverEndsStopsAtTheNestingLimit) {
  count->add = 0;  // channel 0 stays below 5
  VyrTest::LogCapture log;
  // executeCanBePlayed is on by default, so Prepare follows the loop as well, and reaching the
  // limit makes the card unplayable.
  EXPECT_FALSE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 0));
  // The first pass is not nested, so a limit of 200 gives 1 + 200 = 201 calls.
  EXPECT_EQ(CountOf("count prepare"), size_t(DskExecuteParentCardBlock::kMaxNesting) + 1);
  // Counted as exactly one, so the message must not be written again while the nested calls
  // return.
  EXPECT_EQ(log.Count("DskExecuteParentCardBlock::Prepare -> 'repeat' repeated 200 times nested, loop stopped"), 1u);
  cardClass->ExecuteCardBlocks(DskCardClass::ON_PLAY, context, std::nullopt);
  EXPECT_EQ(CountOf("count execute"), size_t(DskExecuteParentCardBlock::kMaxNesting) + 1);
  EXPECT_EQ(log.Count("DskExecuteParentCardBlock::Execute -> 'repeat' repeated 200 times nested, loop stopped"), 1u);
  // The limit is a depth, not a count: the next play starts from nothing.
  count->add = 1;
  // CountOf looks at the whole record, so the 201 executes from before have to go first.
  ProbeBlock::Calls().clear();
  repeat->executeCanBePlayed = false;
  // Channel 0 is still 0 because nothing was added so far. If the depth were not taken back as the
  // calls return, this play would stop short of 5 passes.
  cardClass->ExecuteCardBlocks(DskCardClass::ON_PLAY, context, std::nullopt);
  EXPECT_EQ(CountOf("count execute"), 5u);
}

TEST_F(FlowBlocksTest, RecordsRoundTripAndRefuseOtherVersions) {
  Vyr::StrongRef<DskLogicCardBlock> logic(new DskLogicCardBlock("logic"));
  // Each value saved here differs from its default, so a field left out of the record cannot pass
  // unnoticed.
  logic->operand = 4;
  logic->value1 = 7;
  logic->value1Multiplier = 2.5f;
  logic->value2 = 9;
  logic->value2Multiplier = -1.0f;
  auto* repeat = new DskExecuteParentCardBlock("repeat");
  repeat->parentLevel = 3;
  repeat->executeCanBePlayed = false;
  logic->InsertObject(repeat, DskLogicCardBlock::BLOCKS_FALSE, 1);
  logic->InsertObject(new DskGroupCardBlock("group"), DskLogicCardBlock::BLOCKS_TRUE, 1);
  auto loaded = ContentTest::Adopt<DskLogicCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(logic.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->operand, 4);
  EXPECT_EQ(loaded->value1, 7);
  EXPECT_EQ(loaded->value1Multiplier, 2.5f);
  EXPECT_EQ(loaded->value2, 9);
  EXPECT_EQ(loaded->value2Multiplier, -1.0f);
  ASSERT_EQ(loaded->Blocks(DskLogicCardBlock::BLOCKS_FALSE).Size(), 1u);
  // The cast gives null for another type, so this also checks that the child came back as the
  // right class in the right branch.
  auto* loadedRepeat = Vyr::Cast<DskExecuteParentCardBlock>(loaded->Blocks(DskLogicCardBlock::BLOCKS_FALSE).Members()[0]);
  ASSERT_NE(loadedRepeat, nullptr);
  EXPECT_EQ(loadedRepeat->parentLevel, 3u);
  EXPECT_FALSE(loadedRepeat->executeCanBePlayed);
  ASSERT_EQ(loaded->Blocks(DskLogicCardBlock::BLOCKS_TRUE).Size(), 1u);

  VyrTest::LogCapture log;
  // The version is the first byte of a record; 0 and 2 lie on either side of the accepted 1.
  for (uint8_t version : {0, 2}) {
    EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskGroupCardBlock", "g", [&](ContentTest::FieldWriter& w) {
      w.Byte(version);
    })));
    EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskExecuteParentCardBlock", "e", [&](ContentTest::FieldWriter& w) {
      w.Byte(version).U32(1).Byte(1);
    })));
  }
  // The counterpart to the refusals: the same group record with version 1 loads, so the version
  // byte alone made the difference.
  auto group = ContentTest::Adopt<DskGroupCardBlock>(
      ContentTest::LoadTree(ContentTest::OneRecordTree("DskGroupCardBlock", "g", [](ContentTest::FieldWriter& w) { w.Byte(1); })));
  EXPECT_TRUE(group);
}

TEST_F(FlowBlocksTest, PropertiesCarryTheirDisplayNamesAndDefaults) {
  Vyr::StrongRef<DskLogicCardBlock> logic(new DskLogicCardBlock("logic"));
  Vyr::StrongRef<DskExecuteParentCardBlock> repeat(new DskExecuteParentCardBlock("repeat"));
  // Properties are looked up by display name, spaces included, and compared as text: floats show
  // three decimals, a true flag reads "1", and the operand's "2" is EQUAL.
  const std::pair<Vyr::Object*, std::pair<const char*, const char*>> expected[] = {
      {logic.Get(), {"Operand", "2"}},          {logic.Get(), {"Value1", "0"}},
      {logic.Get(), {"Value1 multiplier", "1.000"}}, {logic.Get(), {"Value2", "0"}},
      {logic.Get(), {"Value2 multiplier", "1.000"}}, {repeat.Get(), {"Parent level", "1"}},
      {repeat.Get(), {"Execute can be played", "1"}}};
  for (const auto& [object, property] : expected) {
    Vyr::ValueProperty* found = object->GetClass()->FindValueProperty(property.first);
    // Must be an ASSERT, since the next line dereferences the result.
    ASSERT_NE(found, nullptr) << property.first;
    EXPECT_EQ(found->GetText(object), property.second) << property.first;
  }
}

}  // namespace
}  // namespace BlocksTest
