// The card modification block and the logic object that undoes its change.
#include <gtest/gtest.h>

#include "engine/core/property.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/blocks/modify_card_card_block.h"
#include "game/rules/blocks/restore_card_param_logic_obj.h"
#include "game/rules/blocks/delay_card_block.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {
namespace {

// Checks a block that changes one channel of a card and the logic object that later takes the
// change back. Execute computes and clamps the new value, writes it and, with restoreAfterPlay,
// leaves an undo in the arena that holds the old and the new value. The undo acts once, at the
// next round or at the play of its own card, and is then marked finished; the next arena update
// removes it. It doesn't keep the changed card alive, so its parameters can be gone by then.
class ModifyCardTest : public BlocksFixture {
 protected:
  // The value is a channel index too, so 1 reads the operand from channel 1. With 8 the operand is
  // the constant 1, which the multiplier then scales.
  Vyr::StrongRef<DskModifyCardCardBlock> Modify(uint8_t channel, uint8_t operation, uint8_t value) {
    auto modify = Numbered(new DskModifyCardCardBlock("modify"));
    modify->channel = channel;
    modify->operation = operation;
    modify->value = value;
    return modify;
  }
  // The undo objects are found with the argument true; with false, the list is empty in a later
  // test while an undo still exists.
  std::vector<DskRestoreCardParamLogicObj*> Restores() {
    std::vector<DskRestoreCardParamLogicObj*> found;
    for (const auto& object : arena->GetLogicObjects(true))
      if (auto* restore = Vyr::Cast<DskRestoreCardParamLogicObj>(object.Get())) found.push_back(restore);
    return found;
  }
  // Sends only the event of a play. The card's blocks don't run, so any change of a channel comes
  // from an undo.
  void PlayEvent(DskCardInstance* card) {
    DskEventPlayCard play(nullptr, card, Context(), false);
    arena->ProcessEvent(&play);
  }
};

// Operations 0 to 4 set, add, subtract, multiply and divide; others, and a division by 0, keep the
// old value. Fractions are rounded down: -7 / 2 gives -4, and 5 + 5 * 0.5 = 7.5 gives 7. Clamping
// comes before the cut to 16 bits, so 60000 with a maximum of 32767 stays 32767, while 900000000
// without a limit becomes -5888.
TEST_F(ModifyCardTest, OperationsClampAndWriteTheChannel) {
  struct Case {
    uint8_t channel;
    uint8_t operation;
    int16_t old;
    int16_t operand;  // in channel 1
    float multiplier;
    int32_t min, max;
    int16_t result;
  } cases[] = {
      {0, 0, 5, 2, 1.0f, INT32_MIN, INT32_MAX, 2},
      {0, 1, 5, 2, 1.0f, INT32_MIN, INT32_MAX, 7},
      {0, 2, 5, 2, 1.0f, INT32_MIN, INT32_MAX, 3},
      {0, 3, 5, 2, 1.0f, INT32_MIN, INT32_MAX, 10},
      {0, 4, 7, 2, 1.0f, INT32_MIN, INT32_MAX, 3},
      {0, 4, -7, 2, 1.0f, INT32_MIN, INT32_MAX, -4},
      {0, 4, 7, 0, 1.0f, INT32_MIN, INT32_MAX, 7},
      {0, 9, 7, 2, 1.0f, INT32_MIN, INT32_MAX, 7},
      {0, 1, 5, 5, 0.5f, INT32_MIN, INT32_MAX, 7},
      {0, 1, 3, 2, 1.0f, 0, 3, 3},
      {0, 2, 3, 9, 1.0f, -2, 10, -2},
      // The clamped value keeps its low 16 bits.
      {0, 3, 30000, 30000, 1.0f, INT32_MIN, INT32_MAX, static_cast<int16_t>(900000000 & 0xFFFF)},
      {0, 1, 30000, 30000, 1.0f, INT32_MIN, 32767, 32767},
      // The cost never goes below 0.
      {3, 2, 1, 3, 1.0f, INT32_MIN, INT32_MAX, 0},
  };
  for (const Case& c : cases) {
    auto modify = Modify(c.channel, c.operation, 1);
    modify->valueMultiplier = c.multiplier;
    modify->minValue = c.min;
    modify->maxValue = c.max;
    DskCardContext context = Context();
    // The operand sits in channel 1 and no row changes that channel, so the two writes don't
    // disturb each other.
    context.params->values[c.channel] = c.old;
    context.params->values[1] = c.operand;
    modify->Execute(context, std::nullopt);
    EXPECT_EQ(context.params->values[c.channel], c.result)
        << "operation " << int(c.operation) << " on " << c.old << " with " << c.operand << " x" << c.multiplier;
  }
}

// Index 8 lies past the channels and holds the card's id. Since nothing is written, there is
// nothing to take back, and no undo appears although restoreAfterPlay is on.
TEST_F(ModifyCardTest, AChannelBeyondTheSevenChannelsIsNeverWritten) {
  auto modify = Modify(8, 0, 9);
  modify->restoreAfterPlay = true;
  DskCardContext context = Context();
  const int16_t id = context.params->values[8];
  modify->Execute(context, std::nullopt);
  EXPECT_EQ(context.params->values[8], id);
  EXPECT_TRUE(Restores().empty());
}

// The bounds are set through their properties because these keep min <= max; writing the fields
// directly, as the other tests do, doesn't. A minimum of 10 over a maximum of 5 pulls the maximum
// up to 10, while -8 under -3 moves the minimum alone.
TEST_F(ModifyCardTest, SettingABoundPastTheOtherMovesBoth) {
  Vyr::StrongRef<DskModifyCardCardBlock> modify(new DskModifyCardCardBlock("modify"));
  Vyr::ValueProperty* min = DskModifyCardCardBlock::StaticClass()->FindValueProperty("Min value");
  Vyr::ValueProperty* max = DskModifyCardCardBlock::StaticClass()->FindValueProperty("Max value");
  ASSERT_TRUE(min && max);
  max->SetText(modify.Get(), "5");
  min->SetText(modify.Get(), "10");
  EXPECT_EQ(modify->minValue, 10);
  EXPECT_EQ(modify->maxValue, 10);
  max->SetText(modify.Get(), "-3");
  EXPECT_EQ(modify->minValue, -3);
  EXPECT_EQ(modify->maxValue, -3);
  min->SetText(modify.Get(), "-8");
  EXPECT_EQ(modify->minValue, -8);
  EXPECT_EQ(modify->maxValue, -3);
}

// The change happens in Prepare and again in Execute: 0 becomes 2 and then 4. The undo covers only
// the second step, from 2 to 4.
TEST_F(ModifyCardTest, APlayChangesTwiceAndLeavesOneUndoFromExecuteOnly) {
  auto modify = Modify(0, DskModifyCardCardBlock::ADD, 1);
  modify->restoreAfterPlay = true;
  cardClass->InsertObject(modify.Get(), DskCardClass::ON_PLAY, 1);
  DskCardContext context = Context();
  context.params->values[1] = 2;
  // Preview frames and playability checks leave nothing behind.
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 1));
  // The three prepares above have already run the block, so the channel starts again from 0 to
  // show what a single Prepare adds.
  context.params->values[0] = 0;
  ASSERT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 0));
  EXPECT_EQ(context.params->values[0], 2);
  EXPECT_TRUE(Restores().empty());
  modify->Execute(context, std::nullopt);
  EXPECT_EQ(context.params->values[0], 4);
  ASSERT_EQ(Restores().size(), 1u);
  EXPECT_EQ(Restores()[0]->oldValue, 2);
  EXPECT_EQ(Restores()[0]->newValue, 4);

  // "Execute only": Prepare leaves the block alone.
  modify->executeOnly = true;
  ASSERT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 0));
  EXPECT_EQ(context.params->values[0], 4);
}

// The undo subtracts its own difference and doesn't write the old value back: 1 + 1 * 2 = 3 is a
// difference of 2, so the 5 found later becomes 3 and the 2 added by someone else remains.
TEST_F(ModifyCardTest, TheUndoIsADifferenceAppliedAtTheNextRound) {
  auto modify = Modify(0, DskModifyCardCardBlock::ADD, 8);  // + 1
  modify->valueMultiplier = 2.0f;
  modify->restoreAfterPlay = true;
  DskCardContext context = Context();
  context.params->values[0] = 1;
  modify->Execute(context, std::nullopt);
  EXPECT_EQ(context.params->values[0], 3);
  context.params->values[0] = 5;  // another block added 2 meanwhile
  VyrTest::LogCapture log;
  arena->SetRound(1);
  EXPECT_TRUE(log.Contains("DskRestoreCardParamLogicObj::ProcessEvent -> unexpected value (5 instead of 3)"));
  EXPECT_EQ(context.params->values[0], 3);
  ASSERT_EQ(Restores().size(), 1u);
  EXPECT_TRUE(Restores()[0]->finished);
  // The finished object is still in the arena, because only Update clears it out. A second round
  // must not subtract again, which would give 1.
  arena->SetRound(2);
  EXPECT_EQ(context.params->values[0], 3);
  arena->Update(0.01f);
  EXPECT_TRUE(Restores().empty());
}

// Between rounds an undo can also be set off by a play, but only by that of the card it changed.
TEST_F(ModifyCardTest, TheUndoWaitsForThePlayOfItsOwnCard) {
  Vyr::StrongRef<DskCardInstance> other = MakeCard(9);
  hero->piles->InsertObject(other.Get(), PILE_HAND, 1);
  auto modify = Modify(3, DskModifyCardCardBlock::SUBTRACT, 8);
  modify->restoreAfterPlay = true;
  DskCardContext context = Context();
  context.params->values[3] = 0;
  // Nothing to undo: the cost stayed 0.
  modify->Execute(context, std::nullopt);
  EXPECT_TRUE(Restores().empty());
  context.params->values[3] = 2;
  modify->Execute(context, std::nullopt);
  EXPECT_EQ(context.params->values[3], 1);
  context.params->values[3] = 0;  // the cost fell to 0 since
  VyrTest::LogCapture log;
  PlayEvent(other.Get());
  EXPECT_FALSE(Restores()[0]->finished);
  EXPECT_EQ(context.params->values[3], 0);
  PlayEvent(played.Get());
  EXPECT_TRUE(Restores()[0]->finished);
  // The difference of 1 is added to the current cost of 0; writing the old value back would give
  // 2.
  EXPECT_EQ(context.params->values[3], 1);
}

// Shows that the undo looks up its parameters when asked and gets nullptr once the card is gone.
// It then finishes without writing.
TEST_F(ModifyCardTest, AnUndoWhoseCardIsGoneDoesNothing) {
  Vyr::StrongRef<DskCardInstance> card = MakeCard(50);
  hero->piles->InsertObject(card.Get(), PILE_HAND, 1);
  auto modify = Modify(0, DskModifyCardCardBlock::SET, 8);
  modify->restoreAfterPlay = true;
  DskCardContext context = Context();
  context.params = &card->Params();
  modify->Execute(context, std::nullopt);
  ASSERT_EQ(Restores().size(), 1u);
  EXPECT_EQ(Restores()[0]->GetParams(), &card->Params());
  hero->piles->RemoveObject(card.Get());
  // The pile and this reference both hold the card, so both have to let go before it is destroyed.
  card.Reset();
  EXPECT_EQ(Restores()[0]->GetParams(), nullptr);
  arena->SetRound(1);
  EXPECT_TRUE(Restores()[0]->finished);
}

// The delay runs its blocks on a copy of the parameters that lives in its logic object. The undo
// is tied to that object, so it can't act once the delay has ended.
TEST_F(ModifyCardTest, AChangedContextCopyIsUndoneOnlyWhileItsLogicObjectLives) {
  auto delay = Numbered(new DskDelayCardBlock("delay"));
  delay->SetMinMaxDelay({0.0f, 0.0f});
  auto* modify = new DskModifyCardCardBlock("modify");
  modify->operation = DskModifyCardCardBlock::SET;
  modify->value = 8;
  modify->restoreAfterPlay = true;
  delay->InsertObject(modify, DskDelayCardBlock::BLOCKS_COPY, 1);
  delay->Execute(Context(), std::nullopt);
  // The delay is 0, so this one update runs the copied block and also removes the delay's object.
  arena->Update(0.01f);
  // The delay changed its own copy, left an undo bound to itself, and is gone.
  ASSERT_EQ(Restores().size(), 1u);
  EXPECT_TRUE(arena->GetLogicObjects(false).empty());
  EXPECT_EQ(Restores()[0]->GetParams(), nullptr);
  arena->SetRound(1);
  EXPECT_TRUE(Restores()[0]->finished);

  // A block nobody owns gets no undo.
  DskCardParams loose;
  DskCardContext context = Context();
  context.params = &loose;
  VyrTest::LogCapture log;
  // The value is written all the same: 1, the constant behind value 8. Only the undo is left out,
  // so the count below is still the one finished undo, which no update has cleared yet.
  modify->Execute(context, std::nullopt);
  EXPECT_EQ(loose.values[0], 1);
  EXPECT_TRUE(log.Contains("the changed card has no owner, no restore"));
  EXPECT_EQ(Restores().size(), 1u);
}

TEST_F(ModifyCardTest, RecordsRoundTripAndRefuseOtherVersions) {
  Vyr::StrongRef<DskModifyCardCardBlock> modify(new DskModifyCardCardBlock("modify"));
  modify->channel = 3;
  modify->operation = 4;
  modify->value = 9;
  modify->valueMultiplier = -2.0f;
  modify->minValue = -7;
  // Doesn't fit in 16 bits, so it comes back intact only if the bounds are stored in full width.
  modify->maxValue = 70000;
  modify->executeOnly = true;
  modify->restoreAfterPlay = true;
  auto loaded = ContentTest::Adopt<DskModifyCardCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(modify.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->channel, 3);
  EXPECT_EQ(loaded->operation, 4);
  EXPECT_EQ(loaded->value, 9);
  EXPECT_EQ(loaded->valueMultiplier, -2.0f);
  EXPECT_EQ(loaded->minValue, -7);
  EXPECT_EQ(loaded->maxValue, 70000);
  EXPECT_TRUE(loaded->executeOnly);
  EXPECT_TRUE(loaded->restoreAfterPlay);
  VyrTest::LogCapture log;
  for (uint8_t version : {0, 2})
    EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskModifyCardCardBlock", "m", [&](ContentTest::FieldWriter& w) {
      w.Byte(version).Byte(0).Byte(0).Byte(0).Float(1.0f).U32(0).U32(5).Byte(0).Byte(0);
    })));
}

}  // namespace
}  // namespace BlocksTest
