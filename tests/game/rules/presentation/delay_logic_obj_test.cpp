// The delay logic object: runs a delay block's two child groups once its time is up.
#include <gtest/gtest.h>

#include "game/rules/blocks/delay_card_block.h"
#include "game/rules/blocks/delay_logic_obj.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using Runs = std::vector<std::string>;

// A delay block with one recording child in each of its two groups is waited on by a logic object
// in the arena. Wait hands the object over, and Arena::Update supplies the elapsed time. What ran
// is read back as "card:group" strings, so card 7 with both groups gives "7:0" then "7:1". The
// other tests take away the block or the hero during the wait and expect the object to finish
// without running a child.
class DelayLogicObjTest : public BattleTest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    arena->SetArenaReady(true);
    card = MakeCard(7);
    hero->piles->InsertObject(card.Get(), PILE_PLAYED, 1);
    block = new DskDelayCardBlock("delay");
    for (auto group : {DskDelayCardBlock::BLOCKS_COPY, DskDelayCardBlock::BLOCKS_INSTANCE}) {
      auto* child = new BattleTest::RecordingBlock();
      child->list = static_cast<int>(group);
      block->InsertObject(child, group, 1);
    }
  }
  void TearDown() override {
    block.Reset();
    card.Reset();
    BattleFixture::TearDown();
  }
  // The context points into the card's own params, so card has to outlive every object built from
  // it.
  DskCardContext Context() {
    DskCardContext context;
    context.dungeon = arena.Get();
    context.params = &card->Params();
    context.character = figure.Get();
    return context;
  }
  // The local reference ends on return, leaving the arena to keep the object alive. A test that
  // asks the object anything after it finishes must hold its own StrongRef, because the update
  // that ends it also takes it off the arena's list.
  DskDelayLogicObj* Wait(float delay) {
    Vyr::StrongRef<DskDelayLogicObj> waiting(new DskDelayLogicObj(block.Get(), Context(), std::nullopt, delay));
    arena->AddLogicObject(waiting.Get(), false);
    return waiting.Get();
  }

  Vyr::StrongRef<DskCardInstance> card;
  Vyr::StrongRef<DskDelayCardBlock> block;
};

TEST_F(DelayLogicObjTest, ANoDelayRunsBothGroupsAtTheFirstUpdateAndKeepsTheBattleBusyUntilThen) {
  Vyr::StrongRef<DskDelayLogicObj> waiting(Wait(0.0f));
  EXPECT_TRUE(arena->IsBusy());
  EXPECT_TRUE(BattleTest::RecordingBlock::Runs().empty());
  arena->Update(0.0f);
  EXPECT_EQ(BattleTest::RecordingBlock::Runs(), (Runs{"7:0", "7:1"}));
  EXPECT_TRUE(arena->GetLogicObjects(false).empty());
  EXPECT_FALSE(arena->IsBusy());
  EXPECT_TRUE(waiting->IsFinished(arena.Get()));
}

TEST_F(DelayLogicObjTest, ItHoldsThePlaysOfItsOwnCardOnly) {
  Wait(1.0f);
  EXPECT_TRUE(arena->IsCardContextInUse(Context()));
  Vyr::StrongRef<DskCardInstance> other = MakeCard(8);
  DskCardContext otherContext = Context();
  otherContext.params = &other->Params();
  EXPECT_FALSE(arena->IsCardContextInUse(otherContext));
}

TEST_F(DelayLogicObjTest, NothingRunsWhenTheBlockIsGoneButTheObjectEnds) {
  DskDelayLogicObj* first = Wait(0.5f);
  Vyr::StrongRef<DskDelayLogicObj> held(first);
  block.Reset();
  // 0.6 s passes the 0.5 s delay in one step, so the missing block is what keeps the children from
  // running.
  arena->Update(0.6f);
  EXPECT_TRUE(BattleTest::RecordingBlock::Runs().empty());
  EXPECT_TRUE(held->IsFinished(arena.Get()));
}

TEST_F(DelayLogicObjTest, NothingRunsWhenTheHeroLeftTheArena) {
  Vyr::StrongRef<DskDelayLogicObj> second(Wait(0.5f));
  arena->RemoveObject(figure.Get());
  // The capture has to exist before the update, since that is when the context is rebuilt and the
  // missing character is logged.
  VyrTest::LogCapture log;
  arena->Update(0.6f);
  EXPECT_TRUE(log.Contains("DskCardContextCache::CreateContext -> nullptr character"));
  EXPECT_TRUE(BattleTest::RecordingBlock::Runs().empty());
  EXPECT_TRUE(second->IsFinished(arena.Get()));
}

}  // namespace
