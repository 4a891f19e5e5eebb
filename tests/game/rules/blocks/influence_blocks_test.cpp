// Influence push, count and modify blocks: counters from channels, who receives a pushed
// influence, counting by name and tag through the memo, and the counter operations.
#include <gtest/gtest.h>

#include "game/rules/blocks/count_influence_card_block.h"
#include "game/rules/blocks/influence_push_card_block.h"
#include "game/rules/blocks/modify_influence_card_block.h"
#include "tests/game/rules/blocks/influence_blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {
namespace {

using Strings = std::vector<std::string>;

// Runs the push, count and modify blocks on a hero's influence group and checks the results. A
// test writes input numbers into the played card's channels, runs Prepare or Execute with the
// context, then reads the groups, the channels, the memo, the captured log and the recorded
// effects. Blocks take most amounts by channel index, so a test has to fill the channel before it
// runs the block. Loops over cases share one group, one card and one static list of effects, so
// what an earlier case left is cleared or overwritten first.
class InfluenceBlocksTest : public InfluenceBlocksFixture {
 protected:
  void SetUp() override {
    InfluenceBlocksFixture::SetUp();
    // The two classes differ in where a push puts them: stamina goes to the hero's group and fog
    // to the battle's group. The 6 is stamina's default counter, which the first row of the
    // counter test expects back.
    AddClass("stamina", "BlocksTestFigureInfluence", 2, 6);
    AddClass("fog", "BlocksTestBattleInfluence", 2, 2);
  }

  // Gives the block one recording effect for the source and one for the target. The list of spawns
  // then shows how far Execute came: "source" alone means that it stopped before it reached a
  // receiver.
  Vyr::StrongRef<DskInfluencePushCardBlock> PushBlock(const std::string& influence) {
    auto block = Numbered(new DskInfluencePushCardBlock("push"));
    block->influence = influence;
    block->InsertObject(new RecordingEffect("source"), DskInfluencePushCardBlock::EFFECTS_ON_SOURCE, 1);
    block->InsertObject(new RecordingEffect("target"), DskInfluencePushCardBlock::EFFECTS_ON_TARGET, 1);
    return block;
  }
};

// The counter is either the class default or floor(channel value * multiplier). Rounding goes
// down, not toward zero, which only the row with the negative channel can show.
TEST_F(InfluenceBlocksTest, PushedCounterComesFromTheClassOrTheScaledChannel) {
  struct Case {
    bool useDefault;
    int16_t channel;
    float multiplier;
    int32_t counter;
  } cases[] = {
      {true, 3, 1.5f, 6},    // the class's default counter
      {false, 3, 1.5f, 4},   // floor(4.5)
      {false, 3, -2.0f, 0},  // the setter stores 0 for a multiplier at or below 0
      {false, -3, 1.5f, -5}, // floor(-4.5)
  };
  for (const Case& c : cases) {
    // Marking alone leaves the influences in the list; RemoveFinished takes them out. The group
    // has to be empty here, or the size check and front() below would see the push of an earlier
    // case.
    for (DskInfluenceInstanceBase* old : HeroGroup()->Influences()) old->MarkForRemoval();
    HeroGroup()->RemoveFinished(nullptr);
    auto block = PushBlock("stamina");
    block->linkReceivers = DskInfluencePushCardBlock::LINK_CHARACTER;
    block->useDefaultCounter = c.useDefault;
    // This is the index of the channel to read, not an amount: the block multiplies values[5],
    // which is filled two lines further down.
    block->count = 5;
    // The setter is used because the third row depends on its clamp: -2.0 is stored as 0, and 3 *
    // 0 gives the expected counter 0.
    block->SetCounterMultiplier(c.multiplier);
    played->Params().values[5] = c.channel;
    block->Execute(Context(), std::nullopt);
    // An ASSERT, since front() on an empty list would be undefined behaviour.
    ASSERT_EQ(HeroGroup()->Influences().size(), 1u) << c.channel << " " << c.multiplier;
    DskInfluenceInstanceBase* pushed = HeroGroup()->Influences().front();
    EXPECT_EQ(pushed->GetCounter(), c.counter) << c.channel << " " << c.multiplier;
    EXPECT_EQ(pushed->GetLinkedCharacterId(), figure->id);
  }
}

// Link value 0 picks the playing hero, 1 the first entry of the context's targets and 2 nobody.
// The expected spawns also fix the order of the steps: the source effect comes first in all rows,
// the target effect needs a receiver, and the check that the receiver is a character comes after
// it. That is why the monster row has both effects but no influence.
TEST_F(InfluenceBlocksTest, PushReceiverDecidesWhereTheInfluenceGoes) {
  auto monster = AddMonster(200, 600.0f, 400.0f);
  struct Case {
    const char* name;
    uint8_t link;
    std::vector<DskMultiplayerObj*> targets;
    size_t heroInfluences;
    Strings spawns;
    const char* error;
  } cases[] = {
      {"hero as the single target", 1, {figure.Get()}, 1, {"source on #1", "target on #1"}, nullptr},
      {"the playing hero", 0, {}, 1, {"source on #1", "target on #1"}, nullptr},
      // The monster gets its screen origin and effects, but a figure influence only lives on heroes.
      {"monster", 1, {monster.Get()}, 0, {"source on #1", "target on #200"},
       "Receiver of non-global influence is not a character!"},
      {"no target", 1, {}, 0, {"source on #1"}, "Expected exactly 1 target"},
      {"two targets: the first", 1, {figure.Get(), monster.Get()}, 1, {"source on #1", "target on #1"},
       "Expected exactly 1 target"},
      {"nobody", 2, {figure.Get()}, 0, {"source on #1"}, "Receiver of non-global influence is null"},
  };
  for (const Case& c : cases) {
    for (DskInfluenceInstanceBase* old : HeroGroup()->Influences()) old->MarkForRemoval();
    HeroGroup()->RemoveFinished(nullptr);
    // The list of spawns is static and keeps growing, so without this a row would also see the
    // effects of the rows before it.
    RecordingEffect::Spawns().clear();
    auto block = PushBlock("stamina");
    block->linkReceivers = c.link;
    DskCardContext context = Context();
    context.targets = c.targets;
    // Created anew for each row, so an error line from one row can't satisfy the check of a later
    // one.
    VyrTest::LogCapture log;
    block->Execute(context, std::nullopt);
    EXPECT_EQ(HeroGroup()->Influences().size(), c.heroInfluences) << c.name;
    EXPECT_EQ(RecordingEffect::Spawns(), c.spawns) << c.name;
    if (c.error) {
      EXPECT_TRUE(log.Contains(c.error)) << c.name;
    }
  }
}

// Checks where a push lands in the list, which anchor point it gets and in which order its effects
// appear.
TEST_F(InfluenceBlocksTest, PushPlacesPositionsAndAnnouncesTheNewInfluence) {
  // Front and back would look the same in an empty group, so something has to be there already.
  Push("fog", 1, 0, false);  // an older influence in the hero's group
  auto block = PushBlock("stamina");
  block->linkReceivers = DskInfluencePushCardBlock::LINK_CHARACTER;
  // 0 inserts at the front. The default is 1, as the record test shows, so this has to be set.
  block->targetPos = 0;
  block->defaultEffect = 1;  // "mark"
  // The anchor is computed during Execute and compared with a WorldToScreen call made afterwards,
  // so the view must be set before the push and stay the same until the check.
  arena->viewLeft = 0;
  arena->viewRight = 800;
  arena->viewTop = 0;
  arena->viewBottom = 600;
  block->Execute(Context(), std::nullopt);
  ASSERT_EQ(Names(HeroGroup()), (Strings{"stamina", "fog"}));  // in front
  DskInfluenceInstanceBase* pushed = HeroGroup()->Influences().front();
  ASSERT_TRUE(pushed->HasAnchorPoint());
  const Vyr::Point2D<float> screen = arena->WorldToScreen(figure->x, figure->y);
  EXPECT_FLOAT_EQ(pushed->GetAnchorPoint().x, screen.x);
  // The anchor lies 50 units above the hero's own screen position; x is taken over unchanged.
  EXPECT_FLOAT_EQ(pushed->GetAnchorPoint().y, screen.y - 50.0f);
  EXPECT_EQ(RecordingEffect::Spawns(), (Strings{"source on #1", "target on #1", "mark on #1"}));

  // A figure this machine does not decide: its own machine adds the influence.
  figure->authoritative = false;
  block->Execute(Context(), std::nullopt);
  // Still the stamina and the fog from before. Without the authority check, a third influence
  // would be here.
  EXPECT_EQ(HeroGroup()->Influences().size(), 2u);
}

// A battle-wide influence is tied to the server role and not to a figure's authority. The same
// block runs twice, first as a client and then as the server, and only the second run adds
// anything.
TEST_F(InfluenceBlocksTest, GlobalInfluenceIsAddedOnlyByTheServer) {
  auto block = PushBlock("fog");
  // With this link value a stamina push fails for want of a receiver, so the success below depends
  // on the class being global.
  block->linkReceivers = 2;  // nobody: a battle-wide influence needs no receiver
  arena->SetServer(false);
  block->Execute(Context(), std::nullopt);
  EXPECT_TRUE(BattleGroup()->Influences().empty());
  // The source effect still plays on a client; only the influence itself is held back.
  EXPECT_EQ(RecordingEffect::Spawns(), (Strings{"source on #1"}));

  arena->SetServer(true);
  block->Execute(Context(), std::nullopt);
  EXPECT_EQ(Names(BattleGroup()), (Strings{"fog"}));
  EXPECT_TRUE(HeroGroup()->Influences().empty());
}

// An unknown name is found out after the source effect has played but before the target effect, so
// Execute leaves one spawn and no influence. Validate reports the same mistake without running the
// block.
TEST_F(InfluenceBlocksTest, PushOfAnUnknownClassCreatesNothingAndFailsValidation) {
  auto block = PushBlock("nothing_like_it");
  block->linkReceivers = DskInfluencePushCardBlock::LINK_CHARACTER;
  VyrTest::LogCapture log;
  block->Execute(Context(), std::nullopt);
  EXPECT_TRUE(log.Contains("no influence named 'nothing_like_it'"));
  EXPECT_EQ(RecordingEffect::Spawns(), (Strings{"source on #1"}));
  EXPECT_TRUE(HeroGroup()->Influences().empty());
  EXPECT_FALSE(block->Validate());
  EXPECT_TRUE(log.Contains("Influence nothing_like_it not found in InfluenceManager"));
  // Only the name changes, so the earlier failure of Validate was due to the name and nothing else
  // in the block.
  block->influence = "stamina";
  EXPECT_TRUE(block->Validate());
}

// Mode 0 matches the class name and mode 1 the tag; count mode 0 adds up counters and 1 counts
// influences. For the tag "part" on the hero this gives 2 + 5 = 7 as a sum and 2 as a number.
// Stamina has no such tag, and the gear with counter 9 is left out because it is linked to the
// monster, which is also why the monsters row gives 9.
TEST_F(InfluenceBlocksTest, CountByNameOrTagSumsOrCountsTheReceiversInfluences) {
  AddClass("gear", "BlocksTestFigureInfluence", 2, 1, "part");
  AddClass("bolt", "BlocksTestFigureInfluence", 2, 1, "part");
  auto monster = AddMonster(200);
  Push("gear", 2);
  Push("bolt", 5);
  Push("stamina", 4);
  Push("gear", 9, monster->id);  // linked to another figure
  struct Case {
    uint8_t mode;
    const char* text;
    uint8_t countMode;
    uint8_t receivers;
    int16_t value;
  } cases[] = {
      {1, "part", 0, RECEIVERS_SELF, 7},
      {1, "part", 1, RECEIVERS_SELF, 2},
      {0, "gear", 0, RECEIVERS_SELF, 2},
      {0, "gear", 1, RECEIVERS_TARGETS, 0},  // no targets: receiver 0
      {1, "part", 0, RECEIVERS_MONSTERS, 9},
      {0, "gear", 5, RECEIVERS_SELF, 0},     // an unknown count mode counts nothing
      {2, "gear", 0, RECEIVERS_SELF, 0},     // an unknown mode counts nothing
  };
  for (const Case& c : cases) {
    auto block = Numbered(new DskCountInfluenceCardBlock("count"));
    block->mode = c.mode;
    block->influenceIdOrTag = c.text;
    block->countMode = c.countMode;
    block->receivers = c.receivers;
    block->channel = 6;
    // -99 is the expected value of no row, so a channel still holding it can't pass, not even
    // where 0 is expected.
    played->Params().values[6] = -99;
    // Drops the memo, so a count noted for an earlier case can't be taken over by this one.
    played->Params().ResetWorkingValues();
    // Prepare alone must already fill the channel; Execute isn't called in this test.
    EXPECT_TRUE(block->Prepare(Context(), 0));
    EXPECT_EQ(played->Params().values[6], c.value) << c.text << " mode " << int(c.mode) << " " << int(c.countMode);
  }
}

// The memo ties the two phases together: Prepare notes a pair of receiver id and count under the
// block's id, and Execute writes the noted count. Blocks that run in between may change the
// influence without changing the number the play was prepared with.
TEST_F(InfluenceBlocksTest, CountExecuteWritesWhatPrepareCounted) {
  Push("stamina", 3);
  auto block = Numbered(new DskCountInfluenceCardBlock("count"));
  block->channel = 5;
  DskCardContext context = Context();
  EXPECT_TRUE(block->Prepare(context, 0));
  EXPECT_EQ(played->Params().GetMemo(block->GetId()), (std::vector<int32_t>{int32_t(figure->id), 3}));
  // The counter changes between prepare and execute: execute keeps the prepared count.
  HeroGroup()->Influences().front()->SetCounter(8);
  // Prepare has already written 3 here. Zeroing the channel makes sure that the 3 below is written
  // by Execute.
  played->Params().values[5] = 0;
  block->Execute(context, std::nullopt);
  EXPECT_EQ(played->Params().values[5], 3);
  // A second prepare in the same pass keeps the first memo entry.
  block->Prepare(context, 0);
  // Two numbers are one pair, so the second Prepare neither added a pair nor replaced the first
  // with the counter 8 that holds by now.
  EXPECT_EQ(played->Params().GetMemo(block->GetId()).size(), 2u);
  // Without a memo entry execute counts afresh.
  played->Params().ResetWorkingValues();
  block->Execute(context, std::nullopt);
  EXPECT_EQ(played->Params().values[5], 8);
}

// Channel 3 is the cost and can't go below 0, so a count of -2 is written as 0, while the memo
// keeps the raw -2. The clamp belongs to the write, not to the count.
TEST_F(InfluenceBlocksTest, CountIntoCostOrPastTheChannelsKeepsTheRawValueInTheMemo) {
  AddClass("debt", "BlocksTestFigureInfluence");
  Push("debt", -2);
  auto block = Numbered(new DskCountInfluenceCardBlock("count"));
  block->influenceIdOrTag = "debt";
  block->channel = 3;
  played->Params().values[3] = 5;
  block->Prepare(Context(), 0);
  EXPECT_EQ(played->Params().values[3], 0);
  EXPECT_EQ(played->Params().GetMemo(block->GetId()), (std::vector<int32_t>{int32_t(figure->id), -2}));

  // Channel indices above 7 would reach the card instance id: nothing is written.
  block->channel = 8;
  played->Params().ResetWorkingValues();
  // The id is read after the reset and compared after both phases, since Prepare and Execute each
  // write to the channel and each have to respect the limit.
  const int16_t id = played->Params().values[8];
  block->Prepare(Context(), 0);
  block->Execute(Context(), std::nullopt);
  EXPECT_EQ(played->Params().values[8], id);
}

// The mode decides whether the text is looked up as a name or as a tag, and the receivers must
// stand for a single figure. Validate is stricter than the run itself: RECEIVERS_MONSTERS fails
// here, yet Prepare in the counting test sums the monster's influences with it.
TEST_F(InfluenceBlocksTest, CountValidationNamesWhatIsWrong) {
  AddClass("gear", "BlocksTestFigureInfluence", 2, 1, "part");
  struct Case {
    uint8_t mode;
    const char* text;
    uint8_t receivers;
    bool valid;
    const char* line;
  } cases[] = {
      {0, "gear", RECEIVERS_SELF, true, nullptr},
      {0, "cog", RECEIVERS_SELF, false, "DskCountInfluenceCardBlock (count) -> No influence: cog"},
      {1, "part", RECEIVERS_TARGETS, true, nullptr},
      {1, "rust", RECEIVERS_SELF, false, "DskCountInfluenceCardBlock (count) -> No influence with tag: rust"},
      {4, "gear", RECEIVERS_SELF, false, "DskCountInfluenceCardBlock (count) -> Unknown select mode: 4"},
      {0, "gear", RECEIVERS_MONSTERS, false, "Wrong receivers, can target only single targets"},
      {0, "gear", RECEIVERS_EVERYONE, false, "Wrong receivers, can target only single targets"},
  };
  for (const Case& c : cases) {
    Vyr::StrongRef<DskCountInfluenceCardBlock> block(new DskCountInfluenceCardBlock("count"));
    block->mode = c.mode;
    block->influenceIdOrTag = c.text;
    block->receivers = c.receivers;
    VyrTest::LogCapture log;
    EXPECT_EQ(block->Validate(), c.valid) << c.text;
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
  }
}

// Operations 0 to 4 add, subtract, multiply, divide and set, and the result is then clamped to the
// final range. In the last row 30000 * 30000 = 900000000 has to be held in a wide type until the
// clamp turns it into 32767; cut to 16 bits first, it would be -5888.
TEST_F(InfluenceBlocksTest, ModifyAppliesTheMasterOperationAndTheFinalRange) {
  struct Case {
    uint8_t operation;
    int32_t counter;
    int16_t amount;
    Vyr::Point2D<short> range;
    int32_t result;
  } cases[] = {
      {0, 4, 3, {-32768, 32767}, 7},
      {1, 4, 3, {-32768, 32767}, 1},
      {2, 4, 3, {-32768, 32767}, 12},
      {3, 7, 2, {-32768, 32767}, 3},
      {3, -7, 2, {-32768, 32767}, -3},  // toward zero
      {3, 7, 0, {-32768, 32767}, 7},    // a division by 0 keeps the counter
      {3, 7, 0, {0, 5}, 5},             // ... then clamped
      {4, 7, 9, {0, 5}, 5},
      {4, 7, -9, {0, 5}, 0},
      {9, 4, 3, {-32768, 32767}, 7},    // unknown operations add
      {2, 30000, 30000, {-32768, 32767}, 32767},  // no overflow on the way
  };
  DskInfluenceInstanceBase* stamina = Push("stamina");
  for (const Case& c : cases) {
    auto block = Numbered(new DskModifyInfluenceCardBlock("modify"));
    block->masterOperation = c.operation;
    block->SetFinalRange(c.range);
    // Only channel A is set. With the other operands at their defaults the amount is exactly
    // values[4], so 4 and 3 give 7, 1 and 12.
    block->channelA = 4;
    played->Params().values[4] = c.amount;
    // All rows work on the same influence, so the counter is set again to wipe out the result of
    // the row before.
    stamina->SetCounter(c.counter);
    block->Execute(Context(), std::nullopt);
    EXPECT_EQ(stamina->GetCounter(), c.result)
        << "operation " << int(c.operation) << " counter " << c.counter << " amount " << c.amount;
  }
}

// Prepare answers whether the card can be played and Execute whether this machine may change the
// counter. A missing influence blocks the play only while checkCanBePlayed is on; an influence run
// by another machine passes Prepare but is left alone by Execute.
TEST_F(InfluenceBlocksTest, ModifyRefusesWithoutTheInfluenceAndLeavesOtherMachinesInfluencesAlone) {
  auto block = Numbered(new DskModifyInfluenceCardBlock("modify"));
  block->influenceName = "stamina";
  EXPECT_FALSE(block->Prepare(Context(), 0));
  block->checkCanBePlayed = false;
  EXPECT_TRUE(block->Prepare(Context(), 0));
  VyrTest::LogCapture log;
  block->Execute(Context(), std::nullopt);
  EXPECT_TRUE(log.Contains("DskModifyInfluenceCardBlock::Execute -> Influence stamina for linked id 1 not found"));

  block->checkCanBePlayed = true;
  DskInfluenceInstanceBase* stamina = Push("stamina", 2);
  EXPECT_TRUE(block->Prepare(Context(), 0));
  played->Params().values[0] = 9;
  stamina->SetExecutedLocally(false);  // another player's influence
  block->Execute(Context(), std::nullopt);
  EXPECT_EQ(stamina->GetCounter(), 2);
  stamina->SetExecutedLocally(true);
  block->Execute(Context(), std::nullopt);
  // The default operation replaces the counter: 2 becomes 9, where adding would give 11.
  EXPECT_EQ(stamina->GetCounter(), 9);

  // Receivers with none: nothing; with several, the first, and an error line.
  block->receivers = RECEIVERS_TARGETS;
  // An empty target list doesn't block the play, although checkCanBePlayed is on and a missing
  // influence would.
  EXPECT_TRUE(block->Prepare(Context(), 0));
  DskCardContext both = Context();
  both.targets = {figure.Get(), AddMonster(200).Get()};
  played->Params().values[0] = 11;
  // The capture has been open since the first Execute, so older lines are dropped before the next
  // check.
  log.Clear();
  block->Execute(both, std::nullopt);
  EXPECT_EQ(stamina->GetCounter(), 11);
  EXPECT_TRUE(log.Contains("DskModifyInfluenceCardBlock::Execute -> Should have single target"));
}

// A new block is valid as it stands. Each of the two mistakes is made alone, with the receivers
// put right before the name is spoiled, and must log exactly one line, which gives the 2 at the
// end.
TEST_F(InfluenceBlocksTest, ModifyValidationChecksTheClassAndTheReceivers) {
  Vyr::StrongRef<DskModifyInfluenceCardBlock> block(new DskModifyInfluenceCardBlock("modify"));
  EXPECT_TRUE(block->Validate());
  VyrTest::LogCapture log;
  block->receivers = RECEIVERS_MONSTERS;
  EXPECT_FALSE(block->Validate());
  block->receivers = RECEIVERS_TARGETS;
  block->influenceName = "nothing";
  EXPECT_FALSE(block->Validate());
  EXPECT_EQ(log.Lines().size(), 2u);
}

// Saves a block as a tree, loads it back and compares the fields, then feeds in hand-written
// records to test versions that SaveTree wouldn't write. A new field needs a new version and a
// default for older records, as the position has.
TEST_F(InfluenceBlocksTest, RecordsRoundTripAndRefuseNewerVersions) {
  Vyr::StrongRef<DskInfluencePushCardBlock> push(new DskInfluencePushCardBlock("push"));
  push->influence = "fog";
  push->useDefaultCounter = false;
  push->SetCounterMultiplier(2.5f);
  push->linkReceivers = 0;
  push->count = 6;
  push->defaultEffect = 3;
  push->targetPos = 0;
  auto loaded = ContentTest::Adopt<DskInfluencePushCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(push.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->influence, "fog");
  EXPECT_FALSE(loaded->useDefaultCounter);
  EXPECT_EQ(loaded->counterMultiplier, 2.5f);
  EXPECT_EQ(loaded->linkReceivers, 0);
  EXPECT_EQ(loaded->count, 6);
  EXPECT_EQ(loaded->defaultEffect, 3);
  EXPECT_EQ(loaded->targetPos, 0);

  // Version 1 has no position (the default stays); a stored multiplier passes the setter.
  auto old = ContentTest::Adopt<DskInfluencePushCardBlock>(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskInfluencePushCardBlock", "p", [](ContentTest::FieldWriter& w) {
        w.Byte(1).Text("fog").Byte(0).Float(-3.0f).Byte(1).Byte(4).Byte(0);
      })));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->counterMultiplier, 0.0f);
  EXPECT_EQ(old->targetPos, 1);

  Vyr::StrongRef<DskModifyInfluenceCardBlock> modify(new DskModifyInfluenceCardBlock("modify"));
  // The bounds are given the wrong way round. The setter puts them in order, so {-4, 9} is what
  // gets saved and loaded.
  modify->SetFinalRange({9, -4});
  modify->channelB = 6;
  modify->multiplierA = 0.5f;
  modify->range = {-10, 10};
  auto reloaded =
      ContentTest::Adopt<DskModifyInfluenceCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(modify.Get())));
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->finalRange, (Vyr::Point2D<short>{-4, 9}));
  EXPECT_EQ(reloaded->channelB, 6);
  EXPECT_EQ(reloaded->multiplierA, 0.5f);
  EXPECT_EQ(reloaded->range, (Vyr::Point2D<short>{-10, 10}));

  Vyr::StrongRef<DskCountInfluenceCardBlock> count(new DskCountInfluenceCardBlock("count"));
  count->includeGlobals = true;
  count->influenceIdOrTag = "part";
  count->countMode = 1;
  auto counted = ContentTest::Adopt<DskCountInfluenceCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(count.Get())));
  ASSERT_TRUE(counted);
  EXPECT_TRUE(counted->includeGlobals);
  EXPECT_EQ(counted->influenceIdOrTag, "part");
  EXPECT_EQ(counted->countMode, 1);

  VyrTest::LogCapture log;
  // This record carries the last byte that version 1 lacks, but states version 3, which the push
  // block refuses.
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskInfluencePushCardBlock", "p", [](ContentTest::FieldWriter& w) {
    w.Byte(3).Text("fog").Byte(0).Float(1.0f).Byte(1).Byte(4).Byte(0).Byte(1);
  })));
  // The count block refuses the versions on both sides of 1. The round trip above loads, so the
  // version SaveTree writes is neither of these.
  for (uint8_t version : {0, 2})
    EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskCountInfluenceCardBlock", "c", [&](ContentTest::FieldWriter& w) {
      w.Byte(version).Byte(0).Byte(0).Text("x").Byte(0).Byte(4).Byte(0);
    })));
}

}  // namespace
}  // namespace BlocksTest
