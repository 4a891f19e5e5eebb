// TurnEnd, Delay, Random and GlobalParam blocks, and the turn-end logic object they leave behind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/property.h"
#include "game/rules/blocks/delay_card_block.h"
#include "game/rules/blocks/global_param_card_block.h"
#include "game/rules/blocks/random_card_block.h"
#include "game/rules/blocks/turn_end_card_block.h"
#include "game/rules/blocks/turn_end_card_logic_obj.h"
#include "game/rules/blocks/delay_logic_obj.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {
namespace {

using Seen = std::vector<std::string>;

// Runs the timing and parameter blocks against a live arena and checks what they leave there:
// logic objects, log lines, memo entries and global params. ValueProbe children write "name=value"
// into a shared log, which shows both when a child ran and which channel value it saw. TurnEnd and
// Delay queue a logic object on Execute, and the tests then drive it through SetRound or Update.
// Random and GlobalParam act at once, in Prepare as well as in Execute.
class TimingBlocksTest : public BlocksFixture {
 protected:
  // The arena keeps two lists. TurnEnd objects wait in the background one and leave the arena
  // idle, while Delay objects wait in the other and keep it busy.
  size_t CountLogic(bool background) { return arena->GetLogicObjects(background).size(); }
};

// ---- TurnEnd ----

TEST_F(TimingBlocksTest, TurnEndRunsItsChildrenOnceAtTheFirstRoundChangeWithTheContextOfEachPlay) {
  // Each Execute leaves its own waiting object, so two plays of one block run the child twice. The
  // values 4 and 9 set at the plays are not kept: the child logs the 2 that the card holds when
  // the round changes.
  auto turnEnd = Numbered(new DskTurnEndCardBlock("later"));
  turnEnd->InsertObject(new ValueProbe("child", 0), 0, 1);
  DskCardContext context = Context();
  context.params->values[0] = 4;
  EXPECT_TRUE(turnEnd->Prepare(context, 0));
  turnEnd->Execute(context, Vyr::Point2D<float>{5.0f, 6.0f});
  context.params->values[0] = 9;
  turnEnd->Execute(context, std::nullopt);
  EXPECT_TRUE(ValueProbe::Log().empty());
  ASSERT_EQ(CountLogic(true), 2u);
  EXPECT_EQ(CountLogic(false), 0u);
  EXPECT_FALSE(arena->IsBusy());
  EXPECT_FALSE(arena->IsCardContextInUse(context));

  // The live card is rebuilt at the round change, so both see its value then.
  context.params->values[0] = 2;
  arena->SetRound(1);
  EXPECT_EQ(ValueProbe::Log(), (Seen{"child=2", "child=2"}));
  // A further round change must add nothing to the log, even though the finished objects are still
  // in the list.
  arena->SetRound(2);
  EXPECT_EQ(ValueProbe::Log().size(), 2u);
  for (const auto& object : arena->GetLogicObjects(true)) EXPECT_TRUE(object->IsFinished(arena.Get()));
  // Finished objects are removed by Update, not by the round change that finished them.
  arena->Update(0.01f);
  EXPECT_EQ(CountLogic(true), 0u);
}

TEST_F(TimingBlocksTest, TurnEndRunsNothingWhenItsBlockOrItsHeroIsGone) {
  auto turnEnd = Numbered(new DskTurnEndCardBlock("later"));
  turnEnd->InsertObject(new ValueProbe("child", 0), 0, 1);
  turnEnd->Execute(Context(), std::nullopt);
  // Drops the test's reference to the block. The waiting object does not keep the block alive, so
  // it has nothing to run and just finishes.
  turnEnd.Reset();
  arena->SetRound(1);
  EXPECT_TRUE(ValueProbe::Log().empty());
  ASSERT_EQ(CountLogic(true), 1u);
  EXPECT_TRUE(arena->GetLogicObjects(true)[0]->IsFinished(arena.Get()));

  auto second = Numbered(new DskTurnEndCardBlock("later"));
  second->InsertObject(new ValueProbe("child", 0), 0, 1);
  second->Execute(Context(), std::nullopt);
  arena->RemoveObject(figure.Get());
  // The capture has to exist before the round change, since the message is logged during it.
  VyrTest::LogCapture log;
  arena->SetRound(2);
  EXPECT_TRUE(log.Contains("DskCardContextCache::CreateContext -> nullptr character"));
  EXPECT_TRUE(ValueProbe::Log().empty());
  // The object of the first half is still in the list because no Update has run, so the second one
  // is found at the back.
  EXPECT_TRUE(arena->GetLogicObjects(true).back()->IsFinished(arena.Get()));
}

TEST_F(TimingBlocksTest, TurnEndWithoutChildrenFailsItsCheck) {
  Vyr::StrongRef<DskTurnEndCardBlock> turnEnd(new DskTurnEndCardBlock("empty"));
  VyrTest::LogCapture log;
  EXPECT_FALSE(turnEnd->Validate());
  EXPECT_TRUE(log.Contains("Card block empty (TurnEnd): no blocks to execute"));
  // One child is enough to turn the same block from failing to passing.
  turnEnd->InsertObject(new ValueProbe("child", 0), 0, 1);
  EXPECT_TRUE(turnEnd->Validate());
}

// ---- Delay ----

TEST_F(TimingBlocksTest, DelayRunsCopyChildrenWithTheValuesOfItsExecuteAndInstanceChildrenWithTheLiveOnes) {
  // The copy group runs with the channel values saved at Execute, here 3, and the instance group
  // with those the card holds when the time is up, here 8. The effect origin given to Execute is
  // handed on to the child.
  auto delay = Numbered(new DskDelayCardBlock("delay"));
  // Equal bounds leave nothing to chance, so the delay is exactly 0.5 s.
  delay->SetMinMaxDelay({0.5f, 0.5f});
  auto* copy = new ValueProbe("copy", 0);
  delay->InsertObject(copy, DskDelayCardBlock::BLOCKS_COPY, 1);
  delay->InsertObject(new ValueProbe("instance", 0), DskDelayCardBlock::BLOCKS_INSTANCE, 1);
  DskCardContext context = Context();
  context.params->values[0] = 3;
  ASSERT_TRUE(delay->Prepare(context, 0));
  delay->Execute(context, Vyr::Point2D<float>{1.0f, 2.0f});
  ASSERT_EQ(CountLogic(false), 1u);
  EXPECT_TRUE(arena->IsBusy());
  // Unlike with a turn-end block, the context counts as in use while the delay runs.
  EXPECT_TRUE(arena->IsCardContextInUse(context));
  context.params->values[0] = 8;

  arena->Update(0.3f);
  EXPECT_TRUE(ValueProbe::Log().empty());
  // The two steps add up to 0.6 s and pass the 0.5 s delay. The same Update runs the children and
  // removes the object, so the arena is idle again right after it.
  arena->Update(0.3f);
  EXPECT_EQ(ValueProbe::Log(), (Seen{"copy=3", "instance=8"}));
  ASSERT_EQ(copy->origins.size(), 1u);
  EXPECT_EQ(copy->origins[0], (Vyr::Point2D<float>{1.0f, 2.0f}));
  EXPECT_EQ(CountLogic(false), 0u);
  EXPECT_FALSE(arena->IsBusy());
}

TEST_F(TimingBlocksTest, DelayTimeRunsOnTheArenasScaledClock) {
  auto delay = Numbered(new DskDelayCardBlock("delay"));
  delay->SetMinMaxDelay({0.5f, 0.5f});
  delay->InsertObject(new ValueProbe("copy", 0), DskDelayCardBlock::BLOCKS_COPY, 1);
  arena->SetSpeedFactor(2.0f);
  delay->Execute(Context(), std::nullopt);
  // At speed factor 2 a step of 0.26 s counts as 0.52 s, just past the delay; unscaled it would
  // fall short. Prepare was not called, so Execute can also obtain the delay by itself.
  arena->Update(0.26f);
  EXPECT_EQ(ValueProbe::Log(), (Seen{"copy=0"}));
}

TEST_F(TimingBlocksTest, ExecuteReusesTheDelayPrepareDrewForTheSameKey) {
  auto delay = Numbered(new DskDelayCardBlock("delay"));
  // The range is wide so that a second draw would almost surely differ from the first and show up
  // in the comparisons.
  delay->SetMinMaxDelay({0.0f, 20.0f});
  DskCardContext context = Context();
  ASSERT_TRUE(delay->Prepare(context, 0));
  ASSERT_EQ(context.params->GetMemo(delay->GetId()).size(), 2u);
  // The memo grows by two entries per draw, and the second of them is the value. Delays are stored
  // as integers in units of 1e-8 s, so 0.5 s is 50000000.
  const int32_t stored = context.params->GetMemo(delay->GetId())[1];
  EXPECT_FLOAT_EQ(delay->GetDelay(context), static_cast<float>(stored / 1e8));
  // A second Prepare with the same key keeps the first draw.
  ASSERT_TRUE(delay->Prepare(context, 0));
  EXPECT_EQ(context.params->GetMemo(delay->GetId()).size(), 2u);
  delay->Execute(context, std::nullopt);
  auto* waiting = Vyr::Cast<DskDelayLogicObj>(arena->GetLogicObjects(false).back().Get());
  ASSERT_NE(waiting, nullptr);
  // No Update has run since Execute, so the remaining time is still the full delay.
  EXPECT_FLOAT_EQ(waiting->remaining, static_cast<float>(stored / 1e8));
}

// A maximum below the minimum is raised to it, so {2, 1} becomes {2, 2}. A pair with a negative or
// NaN part leaves the fresh block at {1, 1}, and {1, -3} shows that this check comes before the
// raising. Values above the cap are lowered to it, on both sides if needed.
TEST_F(TimingBlocksTest, DelaySetterOrdersCapsAndRefusesPairs) {
  struct Case {
    Vyr::Point2D<float> set;
    Vyr::Point2D<float> stored;
  } cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}},
      {{2.0f, 1.0f}, {2.0f, 2.0f}},
      {{-1.0f, 3.0f}, {1.0f, 1.0f}},
      {{1.0f, -3.0f}, {1.0f, 1.0f}},
      {{std::nanf(""), 3.0f}, {1.0f, 1.0f}},
      // The memo holds at most about 21.47 s.
      {{0.5f, 30.0f}, {0.5f, DskDelayCardBlock::kMaxDelay}},
      {{40.0f, 30.0f}, {DskDelayCardBlock::kMaxDelay, DskDelayCardBlock::kMaxDelay}},
  };
  for (const Case& c : cases) {
    Vyr::StrongRef<DskDelayCardBlock> delay(new DskDelayCardBlock("delay"));
    delay->SetMinMaxDelay(c.set);
    EXPECT_EQ(delay->minMaxDelay, c.stored) << c.set.x << "," << c.set.y;
  }
  // Through the property as an editor sets it.
  Vyr::StrongRef<DskDelayCardBlock> delay(new DskDelayCardBlock("delay"));
  Vyr::ValueProperty* property = DskDelayCardBlock::StaticClass()->FindValueProperty("Min-max delay");
  ASSERT_NE(property, nullptr);
  // Writes the property's own text back, so the text that GetText produces must be readable by
  // SetText without changing the pair.
  property->SetText(delay.Get(), property->GetText(delay.Get()));
  EXPECT_EQ(delay->minMaxDelay, (Vyr::Point2D<float>{1.0f, 1.0f}));
}

// At 1e8 units per second an int32_t ends at 2147483647, about 21.47 s. A delay of 100 s would
// need 1e10 and not fit, which is why the setter caps it first.
TEST_F(TimingBlocksTest, TheLongestDelayFitsTheMemoAndANegativeMemoValueMeansNoDelay) {
  auto delay = Numbered(new DskDelayCardBlock("delay"));
  delay->SetMinMaxDelay({100.0f, 100.0f});
  DskCardContext context = Context();
  ASSERT_TRUE(delay->Prepare(context, 0));
  const int32_t stored = context.params->GetMemo(delay->GetId())[1];
  EXPECT_GT(stored, 2140000000);
  EXPECT_NEAR(delay->GetDelay(context), DskDelayCardBlock::kMaxDelay, 0.001f);

  // A peer's memo says -5 s.
  context.params->GetMemo(delay->GetId())[1] = -500000000;
  EXPECT_EQ(delay->GetDelay(context), 0.0f);
}

TEST_F(TimingBlocksTest, DelayRecordsRoundTripAndRefuseOtherVersions) {
  Vyr::StrongRef<DskDelayCardBlock> delay(new DskDelayCardBlock("delay"));
  delay->SetMinMaxDelay({0.25f, 3.5f});
  // The inner block has no children and would fail its own check, yet it is saved and loaded:
  // reading a record does not depend on Validate.
  delay->InsertObject(new DskTurnEndCardBlock("inner"), DskDelayCardBlock::BLOCKS_INSTANCE, 1);
  auto loaded = ContentTest::Adopt<DskDelayCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(delay.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->minMaxDelay, (Vyr::Point2D<float>{0.25f, 3.5f}));
  EXPECT_EQ(loaded->Blocks(DskDelayCardBlock::BLOCKS_INSTANCE).Size(), 1u);

  // A stored pair passes the setter: out of order, too long.
  auto fixed = ContentTest::Adopt<DskDelayCardBlock>(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskDelayCardBlock", "d", [](ContentTest::FieldWriter& w) { w.Byte(1).Float(3.0f).Float(1e9f); })));
  ASSERT_TRUE(fixed);
  // The maximum of 1e9 read from the record is lowered to the cap, while the minimum of 3 stays.
  EXPECT_EQ(fixed->minMaxDelay, (Vyr::Point2D<float>{3.0f, DskDelayCardBlock::kMaxDelay}));

  VyrTest::LogCapture log;
  // The versions on both sides of 1 are refused, the older as well as the newer.
  for (uint8_t version : {0, 2})
    EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree(
        "DskDelayCardBlock", "d", [&](ContentTest::FieldWriter& w) { w.Byte(version).Float(1.0f).Float(1.0f); })));
}

// ---- Random ----

TEST_F(TimingBlocksTest, RandomDrawsInItsRangeIntoTheTargetChannel) {
  auto random = Numbered(new DskRandomCardBlock("random"));
  DskCardContext context = Context();
  // Defaults: [1, 1] into channel 6.
  EXPECT_TRUE(random->Prepare(context, 0));
  EXPECT_EQ(context.params->values[6], 1);

  // [0, 1]: both values come up over many keys.
  random->minChannel = DskCardParams::kSelectZero;
  random->targetChannel = 3;
  std::set<int16_t> seen;
  for (int key = 0; key < 64; ++key) {
    // Changing channel 0 gives each pass a new key. With the same key the block would return its
    // remembered value and the set could never hold both.
    context.params->values[0] = static_cast<int16_t>(key);
    random->Execute(context, std::nullopt);
    seen.insert(context.params->values[3]);
  }
  EXPECT_EQ(seen, (std::set<int16_t>{0, 1}));

  // hi < lo: an error and 0, remembered for the key like any value.
  random->minChannel = 1;
  random->maxChannel = 2;
  context.params->values[1] = 5;
  context.params->values[2] = 4;
  random->targetChannel = 7;
  // 9 is there to be overwritten: finding 0 afterwards proves that the failed draw still writes
  // its channel.
  context.params->values[7] = 9;
  // The earlier draws have already filled the memo, so the check compares its growth and not its
  // size. One remembered value adds two entries.
  const size_t before = context.params->GetMemo(random->GetId()).size();
  VyrTest::LogCapture log;
  random->Execute(context, std::nullopt);
  EXPECT_TRUE(log.Contains("DskRandomCardBlock::Execute -> invalid range [5, 4]"));
  EXPECT_EQ(context.params->values[7], 0);
  EXPECT_EQ(context.params->GetMemo(random->GetId()).size(), before + 2);
}

// The key covers the targets and the channels except the cost channel. A block that writes a
// channel belonging to the key changes the key for its own next call, so Execute then draws again
// instead of repeating Prepare's value.
TEST_F(TimingBlocksTest, RandomKeepsItsValueWhileTheKeyIsUnchanged) {
  auto monster = AddMonster(0);
  auto other = AddMonster(0);
  auto random = Numbered(new DskRandomCardBlock("random"));
  random->maxChannel = 1;
  DskCardContext context = Context();
  // Sets the range to [1, 30000], wide enough that an unwanted second draw would hardly give the
  // same number.
  context.params->values[1] = 30000;
  context.targets = {monster.Get()};
  // Being a reference, this follows the memo as it grows. After the clear further down the test
  // calls GetMemo again and no longer uses it.
  const std::vector<int32_t>& memo = context.params->GetMemo(random->GetId());

  // The cost channel is not part of the key: Execute finds Prepare's value.
  random->targetChannel = DskCardParams::kCostChannel;
  random->Prepare(context, 0);
  const int16_t drawn = context.params->values[3];
  random->Execute(context, std::nullopt);
  EXPECT_EQ(context.params->values[3], drawn);
  EXPECT_EQ(memo.size(), 2u);

  // Another target set is another key: a new draw.
  context.targets = {other.Get()};
  random->Execute(context, std::nullopt);
  EXPECT_EQ(memo.size(), 4u);

  // Writing channel 6 changes the key Execute computes: it draws again.
  context.params->memo.clear();
  random->targetChannel = 6;
  // -1 lies outside [1, 30000], so Prepare is certain to change channel 6 and with it the key. Two
  // keys with two entries each make the 4 below.
  context.params->values[6] = -1;
  random->Prepare(context, 0);
  random->Execute(context, std::nullopt);
  EXPECT_EQ(context.params->GetMemo(random->GetId()).size(), 4u);
}

// The numbers stored for each block differ from one another where two fields share a type, so
// swapped fields would be noticed as well as lost ones.
TEST_F(TimingBlocksTest, RandomAndGlobalParamRecordsRoundTrip) {
  Vyr::StrongRef<DskRandomCardBlock> random(new DskRandomCardBlock("random"));
  random->minChannel = 2;
  random->minMultiplier = 0.5f;
  random->maxChannel = 3;
  random->maxMultiplier = 4.0f;
  random->targetChannel = 7;
  auto loaded = ContentTest::Adopt<DskRandomCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(random.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->minChannel, 2);
  EXPECT_EQ(loaded->minMultiplier, 0.5f);
  EXPECT_EQ(loaded->maxChannel, 3);
  EXPECT_EQ(loaded->maxMultiplier, 4.0f);
  EXPECT_EQ(loaded->targetChannel, 7);

  Vyr::StrongRef<DskGlobalParamCardBlock> global(new DskGlobalParamCardBlock("global"));
  global->globalParam = "combo";
  global->channel = 2;
  global->direction = 1;
  auto reloaded = ContentTest::Adopt<DskGlobalParamCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(global.Get())));
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->globalParam, "combo");
  EXPECT_EQ(reloaded->channel, 2);
  EXPECT_EQ(reloaded->direction, 1);

  VyrTest::LogCapture log;
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskRandomCardBlock", "r", [](ContentTest::FieldWriter& w) {
    // The record has its channels and multipliers in place, but a leading version byte of 2 is
    // enough for it to be refused.
    w.Byte(2).Byte(8).Float(1.0f).Byte(8).Float(1.0f).Byte(6);
  })));
}

// ---- GlobalParam ----

TEST_F(TimingBlocksTest, AGlobalParamIsReadableLaterInTheSameFrameOnly) {
  auto writer = Numbered(new DskGlobalParamCardBlock("writer"));
  writer->globalParam = "combo";
  writer->channel = 0;
  // Direction 1 copies the channel into the global param. The reader below keeps the default
  // direction, which copies the param into its channel.
  writer->direction = 1;
  auto reader = Numbered(new DskGlobalParamCardBlock("reader"));
  reader->globalParam = "combo";
  reader->channel = 5;

  DskCardContext context = Context();
  context.params->values[0] = -3;
  // Prepare already writes.
  EXPECT_TRUE(writer->Prepare(context, 0));
  // The param is unsigned and holds the 16 bits of the channel: -3 becomes 65536 - 3 = 65533 =
  // 0xFFFD. The reader turns it back into -3, so the sign survives the trip.
  EXPECT_EQ(arena->GetGlobalParams().at("combo"), 0xFFFDu);
  DskCardContext other = Context();
  // A second card gives the reader channels of its own, so the -3 can only have reached it through
  // the arena.
  Vyr::StrongRef<DskCardInstance> otherCard = MakeCard(8);
  other.params = &otherCard->Params();
  reader->Execute(other, std::nullopt);
  EXPECT_EQ(other.params->values[5], -3);

  // Update ends the frame and drops the global params.
  arena->Update(0.01f);
  other.params->values[5] = 11;
  VyrTest::LogCapture log;
  // A missing param does not refuse the play: Prepare returns true, logs the message and leaves
  // the 11 in the channel.
  EXPECT_TRUE(reader->Prepare(other, 0));
  EXPECT_TRUE(log.Contains("DskGlobalParamCardBlock::Execute -> param 'combo' is not set"));
  EXPECT_EQ(other.params->values[5], 11);
}

TEST_F(TimingBlocksTest, AGlobalParamBlockNeedsAName) {
  auto unnamed = Numbered(new DskGlobalParamCardBlock("nameless"));
  VyrTest::LogCapture log;
  EXPECT_FALSE(unnamed->Validate());
  EXPECT_TRUE(log.Contains("Object 'nameless': Name of the global param cannot be empty!"));
  // Without a name it does nothing at all.
  DskCardContext context = Context();
  context.params->values[6] = 4;
  // The channel keeps its 4 and no entry appears under an empty name.
  unnamed->Execute(context, std::nullopt);
  EXPECT_EQ(context.params->values[6], 4);
  EXPECT_TRUE(arena->GetGlobalParams().empty());
  // The name is the one thing that was missing, so the same block now passes.
  unnamed->globalParam = "x";
  EXPECT_TRUE(unnamed->Validate());
}

}  // namespace
}  // namespace BlocksTest
