// The move monster block: destination subsectors, the prepared output channel, the moves it
// starts and the lock that holds the card's context while a monster walks.
#include <gtest/gtest.h>

#include "engine/storage/random_engine.h"
#include "game/rules/blocks/move_context_lock_logic_obj.h"
#include "game/rules/blocks/move_monster_card_block.h"
#include "game/rules/monsters/monster_move_controller.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {
namespace {

using Strings = std::vector<std::string>;
using M = DskMoveMonsterCardBlock;

// Places monsters by position on a board of four sectors and checks which sector and ring the
// block sends them to. With the centre at (800, 800) and y growing downwards, (1300, 800) is
// sector 3 and (300, 800) is sector 1.
class MoveMonsterBlockTest : public BlocksFixture {
 protected:
  void SetUp() override {
    BlocksFixture::SetUp();
    // Four sectors around (800, 800): 0 below the centre, 1 left, 2 above, 3 right.
    arena->GetSpace().Init(4, arena.Get(), 7, 800.0f, 800.0f);
  }

  // Both effect slots are filled, so the spawn list tells whether the block reached a monster, the
  // source or both.
  Vyr::StrongRef<M> Block() {
    auto block = Numbered(new M("move"));
    block->InsertObject(new RecordingEffect("source"), M::EFFECTS_ON_SOURCE, 1);
    block->InsertObject(new RecordingEffect("target"), M::EFFECTS_ON_TARGET, 1);
    return block;
  }
};

TEST_F(MoveMonsterBlockTest, DestinationFollowsTheSectorAndRangeChoices) {
  // A row gives the monster's place, the block's choices and the expected destination. Ring 1 is
  // the outer ring, 0 the inner one, and 2 the centre. For "previous sector, other ring", the
  // monster at (799, 1300) is in sector 0, ring 1: one sector back wraps to 3, and the other ring
  // is 0.
  struct Case {
    const char* name;
    Vyr::Point2D<float> at;
    uint8_t sectorChoice, rangeChoice;
    uint8_t sourceFromChannel;
    int16_t channel;
    int32_t sector;
    uint8_t ring;
  } cases[] = {
      {"previous sector, other ring", {799, 1300}, M::SECTOR_PREVIOUS, M::RANGE_OTHER, 0, 0, 3, 0},
      {"next sector wraps", {1300, 800}, M::SECTOR_NEXT, M::RANGE_SAME, 0, 0, 0, 1},
      {"same place", {300, 800}, M::SECTOR_SAME, M::RANGE_SAME, 0, 0, 1, 1},
      {"inner ring source", {801, 600}, M::SECTOR_SAME, M::RANGE_OTHER, 0, 0, 2, 1},
      {"50 from the centre is ring 2", {801, 750}, M::SECTOR_SAME, M::RANGE_SAME, 0, 0, 2, 2},
      {"inner", {799, 1300}, M::SECTOR_SAME, M::RANGE_INNER, 0, 0, 0, 0},
      {"outer", {801, 600}, M::SECTOR_SAME, M::RANGE_OUTER, 0, 0, 2, 1},
      {"the hero's sector", {1300, 800}, M::SECTOR_OF_CHARACTER, M::RANGE_SAME, 0, 0, 1, 1},
      {"from the channel", {1300, 800}, M::SECTOR_FROM_CHANNEL, M::RANGE_FROM_CHANNEL, 0, 31, 3, 1},
      {"source 21 from the channel", {1300, 800}, M::SECTOR_SAME, M::RANGE_SAME, 1, 21, 2, 1},
      {"source -13 from the channel", {1300, 800}, M::SECTOR_SAME, M::RANGE_SAME, 1, -13, -1, uint8_t(-3)},
      {"unknown choices keep the source", {1300, 800}, 9, 9, 0, 0, 3, 1},
  };
  for (const Case& c : cases) {
    auto monster = AddMonster(200);
    monster->SetPos(c.at.x, c.at.y);
    auto block = Block();
    block->destinationSector = c.sectorChoice;
    block->destinationRange = c.rangeChoice;
    block->sourceFromChannel = c.sourceFromChannel;
    // Destination and source read the same channel, so one value serves both kinds of row and the
    // choices decide which reading counts.
    block->destinationChannel = 6;
    block->sourceChannel = 6;
    // A channel packs a destination as sector * 10 + ring: 31 is sector 3, ring 1. Unpacking
    // truncates towards zero, so -13 gives sector -1 and remainder -3, which the unsigned ring
    // holds as 253.
    played->Params().values[6] = c.channel;
    const M::Destination destination = block->GetDestination(Context(), monster.Get());
    EXPECT_EQ(destination.sector, c.sector) << c.name;
    EXPECT_EQ(destination.ring, c.ring) << c.name;
    // The id 200 is used again by the next row, so the monster has to leave both the arena and the
    // fixture's list.
    arena->RemoveObject(monster.Get());
    monsters.clear();
  }
}

TEST_F(MoveMonsterBlockTest, RandomRingTakesTheLowBitOfOneSharedDraw) {
  auto monster = AddMonster(200, 1300.0f, 800.0f);
  auto block = Block();
  block->destinationRange = M::RANGE_RANDOM;
  for (int i = 0; i < 8; ++i) {
    // The prediction is drawn from a copy, which leaves the shared engine untouched until the
    // block draws from it.
    Vyr::RandomEngine copy = Vyr::SharedRandomEngine();
    const uint8_t expected = static_cast<uint8_t>(copy.Next() & 1u);
    EXPECT_EQ(block->GetDestination(Context(), monster.Get()).ring, expected);
    Vyr::RandomEngine after = Vyr::SharedRandomEngine();
    // The copy has drawn once by now. If the block also drew once, both engines give the same next
    // number; a missing or extra draw would shift every later random result in the game. Drawing
    // from another copy keeps this check from advancing the shared engine.
    EXPECT_EQ(after.Next(), copy.Next());  // exactly one draw taken
  }
}

TEST_F(MoveMonsterBlockTest, PrepareWritesTheFirstLivingTargetsDestination) {
  auto dead = AddMonster(200, 1300.0f, 800.0f);
  dead->hitPoints = 0;
  auto alive = AddMonster(201, 300.0f, 800.0f);  // sector 1, ring 1
  auto block = Block();
  DskCardContext context = Context();
  // The hero and the dead monster come first to show that both are skipped and the living one
  // supplies the destination.
  context.targets = {figure.Get(), dead.Get(), alive.Get()};
  // A marker that the expected destination cannot equal, so an untouched channel can be told from
  // a written one.
  played->Params().values[5] = -7;
  EXPECT_TRUE(block->Prepare(context, 0));
  EXPECT_EQ(played->Params().values[5], -7);  // no output channel

  block->outputChannel = 5;
  EXPECT_TRUE(block->Prepare(context, 0));
  // Sector 1 and ring 1 are packed as 1 * 10 + 1 = 11, the form a later block can read back
  // through its own channel choice.
  EXPECT_EQ(played->Params().values[5], 11);

  context.targets = {figure.Get(), dead.Get()};
  played->Params().values[5] = -7;
  block->Prepare(context, 0);
  EXPECT_EQ(played->Params().values[5], -7);  // no living monster: nothing written

  // Indices past the channels would reach the card instance id: nothing is written.
  context.targets = {alive.Get()};
  block->outputChannel = 8;
  const int16_t id = played->Params().values[8];
  block->Prepare(context, 0);
  EXPECT_EQ(played->Params().values[8], id);
  // Into the cost a negative destination becomes 0.
  block->outputChannel = 3;
  block->destinationSector = M::SECTOR_FROM_CHANNEL;
  block->destinationChannel = 6;
  played->Params().values[6] = -13;  // sector -1, ring 1 of the monster: -9
  block->Prepare(context, 0);
  EXPECT_EQ(played->Params().values[3], 0);
}

TEST_F(MoveMonsterBlockTest, ExecuteMovesEachLivingMonsterAndLocksTheCardsContext) {
  auto monster = AddMonster(200, 1300.0f, 800.0f);
  auto dead = AddMonster(201, 300.0f, 800.0f);
  dead->hitPoints = 0;
  auto block = Block();
  block->destinationSector = M::SECTOR_NEXT;
  DskCardContext context = Context();
  context.targets = {figure.Get(), dead.Get(), monster.Get()};
  VyrTest::LogCapture log;
  block->Execute(context, std::nullopt);
  EXPECT_TRUE(log.Contains("DskMoveMonsterCardBlock::Execute -> target is not a monster"));
  // The hero and the dead monster get no effect. The source effect follows the targets and plays
  // once.
  EXPECT_EQ(RecordingEffect::Spawns(), (Strings{"target on #200", "source on #1"}));
  ASSERT_EQ(monster->queuedControllers.size(), 1u);
  EXPECT_NE(Vyr::Cast<DskMonsterMoveController>(monster->queuedControllers.front().Get()), nullptr);
  EXPECT_TRUE(dead->queuedControllers.empty());
  // The lock is a logic object on the board, one for the single monster that moves, and it is what
  // makes the arena report the card's context as in use.
  ASSERT_EQ(arena->GetLogicObjects(false).size(), 1u);
  EXPECT_NE(Vyr::Cast<DskMoveContextLockLogicObj>(arena->GetLogicObjects(false).front().Get()), nullptr);
  EXPECT_TRUE(arena->IsCardContextInUse(context));

  // A monster decided elsewhere moves there; the lock still holds the card here.
  auto guest = AddMonster(202, 300.0f, 800.0f);
  guest->authoritative = false;
  context.targets = {guest.Get()};
  block->Execute(context, std::nullopt);
  EXPECT_TRUE(guest->queuedControllers.empty());
  // The first lock is still there because the arena was not updated in between, so the second
  // makes two. It is created even though no move is queued here, which keeps the card's context
  // until the wait is over.
  EXPECT_EQ(arena->GetLogicObjects(false).size(), 2u);
}

TEST_F(MoveMonsterBlockTest, WithoutTargetsOnlyTheSourceEffectsPlay) {
  auto block = Block();
  block->Execute(Context(), std::nullopt);
  // Source effects do not depend on a monster being reached, unlike those of the apply effect
  // block. Without a monster there is also no lock.
  EXPECT_EQ(RecordingEffect::Spawns(), (Strings{"source on #1"}));
  EXPECT_TRUE(arena->GetLogicObjects(false).empty());
}

TEST_F(MoveMonsterBlockTest, LockHoldsWhileTheMoveRunsAndAtLeastHalfASecond) {
  auto monster = AddMonster(200, 1300.0f, 800.0f);
  DskCardContext context = Context();
  Vyr::StrongRef<DskMoveContextLockLogicObj> lock(new DskMoveContextLockLogicObj(context, monster.Get()));
  EXPECT_FALSE(lock->IsBusy());
  EXPECT_TRUE(lock->UsesCardContext(context));
  auto other = MakeCard(8);
  DskCardContext otherCard = Context();
  // The two contexts differ just in their params, so the params decide whether a lock belongs to a
  // card.
  otherCard.params = &other->Params();
  EXPECT_FALSE(lock->UsesCardContext(otherCard));

  // A short move: the wait decides.
  lock->Update(0.3f, arena.Get());
  EXPECT_FALSE(lock->IsFinished(arena.Get()));
  lock->Update(0.3f, arena.Get());
  EXPECT_TRUE(lock->IsFinished(arena.Get()));

  // A long move: held while a move controller waits or runs.
  Vyr::StrongRef<DskMonsterMoveController> move(DskMonsterMoveController::Create(
      0.5f, DskMonsterMoveController::STYLE_WALK, nullptr, {1300.0f, 800.0f}, {1200.0f, 800.0f}));
  monster->PushController(move.Get());
  EXPECT_FALSE(lock->IsFinished(arena.Get()));
  // The move goes from waiting to running by hand, as the battle does when its turn comes. The
  // lock has to look in both places, or it would let the context go as the move starts.
  monster->runningController = DskMultiplayerObj::ControllerRef(move.Get());
  monster->queuedControllers.clear();
  EXPECT_FALSE(lock->IsFinished(arena.Get()));
  monster->runningController.Reset();
  EXPECT_TRUE(lock->IsFinished(arena.Get()));

  // Taken off the board: done even while the wait runs.
  Vyr::StrongRef<DskMoveContextLockLogicObj> fresh(new DskMoveContextLockLogicObj(context, monster.Get()));
  // A new lock has waited 0 seconds, so the wait holds it although the monster has no move left.
  EXPECT_FALSE(fresh->IsFinished(arena.Get()));
  arena->RemoveObject(monster.Get());
  EXPECT_TRUE(fresh->IsFinished(arena.Get()));
  // A default lock has no monster to wait for and is finished at once, so it cannot hold a card
  // forever.
  Vyr::StrongRef<DskMoveContextLockLogicObj> empty(new DskMoveContextLockLogicObj());
  EXPECT_TRUE(empty->IsFinished(arena.Get()));
}

TEST_F(MoveMonsterBlockTest, RecordsReadEveryVersionAndRefuseNewerOnes) {
  Vyr::StrongRef<M> block(new M("move"));
  block->style = 2;
  block->SetSpeed(0.01f);
  // The setter lifts 0.01 to the lower bound 0.1, while 3.0 below passes unchanged and survives
  // the round trip.
  EXPECT_EQ(block->speed, 0.1f);
  block->SetSpeed(3.0f);
  block->destinationSector = 4;
  block->destinationRange = 5;
  block->destinationChannel = 6;
  block->sourceFromChannel = 1;
  block->sourceChannel = 7;
  block->outputChannel = 2;
  auto loaded = ContentTest::Adopt<M>(ContentTest::LoadTree(ContentTest::SaveTree(block.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->style, 2);
  EXPECT_EQ(loaded->speed, 3.0f);
  EXPECT_EQ(loaded->destinationSector, 4);
  EXPECT_EQ(loaded->destinationRange, 5);
  EXPECT_EQ(loaded->destinationChannel, 6);
  EXPECT_EQ(loaded->sourceFromChannel, 1);
  EXPECT_EQ(loaded->sourceChannel, 7);
  EXPECT_EQ(loaded->outputChannel, std::optional<uint8_t>(2));

  block->outputChannel.reset();
  auto without = ContentTest::Adopt<M>(ContentTest::LoadTree(ContentTest::SaveTree(block.Get())));
  ASSERT_TRUE(without);
  // An unset output channel must come back unset. Read as channel 0, it would make Prepare
  // overwrite that channel.
  EXPECT_FALSE(without->outputChannel.has_value());

  // Version 1 stops after the range; version 2 after the destination channel. Speeds pass the setter.
  auto first = ContentTest::Adopt<M>(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskMoveMonsterCardBlock", "m", [](ContentTest::FieldWriter& w) { w.Byte(1).Float(0.0f).Byte(1).Byte(2).Byte(3); })));
  ASSERT_TRUE(first);
  // The stored speed 0 becomes 0.1 on loading as well.
  EXPECT_EQ(first->speed, 0.1f);
  EXPECT_EQ(first->destinationRange, 3);
  // Fields that an old record lacks keep the block's defaults, here channel 4.
  EXPECT_EQ(first->destinationChannel, 4);
  auto second = ContentTest::Adopt<M>(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskMoveMonsterCardBlock", "m",
      [](ContentTest::FieldWriter& w) { w.Byte(2).Float(1.0f).Byte(1).Byte(2).Byte(3).Byte(5); })));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->destinationChannel, 5);
  // The fifth byte value reaches the destination channel, and the source channel, absent from
  // version 2, stays at its default 4.
  EXPECT_EQ(second->sourceChannel, 4);

  VyrTest::LogCapture log;
  // The record carries the later fields too, yet version 4 is refused outright instead of being
  // read as far as it is known.
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskMoveMonsterCardBlock", "m", [](ContentTest::FieldWriter& w) {
    w.Byte(4).Float(1.0f).Byte(1).Byte(2).Byte(3).Byte(5).Byte(0).Byte(4).Byte(0);
  })));
}

}  // namespace
}  // namespace BlocksTest
