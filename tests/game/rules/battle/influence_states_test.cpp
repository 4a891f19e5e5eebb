// The influence phases: every influence of every group in order, each over its frames; the state
// that follows each phase; and what the end of the heroes' turn does to the monsters.
#include <climits>

#include "game/rules/battle/influence_battle_state_base.h"
#include "game/rules/battle/influence_battle_state_single.h"
#include "game/rules/battle/transition_round_battle_state.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/battle/player_turn_states.h"
#include "game/rules/monsters/monster_block_controller.h"
#include "tests/game/rules/battle/turn_flow_fixture.h"

namespace TurnFlowTest {
namespace {

using Vyr::StrongRef;

// Each test puts the controller straight into one influence phase and then runs frames, or
// replaces the state, so no earlier phase has to be played first.
class InfluenceStateTest : public TurnFlowFixture {
 protected:
  void Enter(int32_t phase) { controller->SetState(new DskInfluenceBattleStateSingle(phase)); }
  // Collects the amounts of the block controllers still waiting in the monster's queue, in queue
  // order. It reads what was queued, not the monster's block, which these tests leave unapplied,
  // and it passes over controllers of other types.
  std::vector<int32_t> BlockChanges(DskMonsterObj* m) {
    std::vector<int32_t> changes;
    for (auto& queued : m->queuedControllers)
      if (auto* block = Vyr::Cast<DskMonsterBlockController>(queued.Get())) changes.push_back(block->change);
    return changes;
  }
};

TEST_F(InfluenceStateTest, InfluencesRunOneAfterAnotherInGroupOrder) {
  // The second argument puts the influence in the global group, which runs before the hero's group
  // that holds the other two.
  Push("slow", true)->stepsToFinish = 2;
  Push("first");
  Push("second");
  Enter(0);
  // Seven entries fit in five frames because an influence begins in the frame in which the one
  // before it takes its last step: begin, step, step and begin, step and begin, step. The state
  // changes in that fifth frame too, so after four frames the phase is still running.
  const std::vector<std::string> expected = {"slow:begin 0",  "slow:step 0",   "slow:step 0", "first:begin 0",
                                             "first:step 0", "second:begin 0", "second:step 0"};
  for (int frame = 0; frame < 4; ++frame) Frame();
  EXPECT_EQ(StateName(), "DskInfluenceBattleStateSingle");
  Frame();
  EXPECT_EQ(FlowInfluence::Log(), expected);
  EXPECT_EQ(StateName(), "DskPlayerTurnBattleStateSingle");
}

// The influence belongs to the hero, so the global group ahead of it is empty. Its begin still
// comes in the first frame, which shows that passing an empty group costs no frame.
TEST_F(InfluenceStateTest, EmptyGroupsAreSkippedInTheSameFrame) {
  Push("only");
  Enter(2);
  Frame();
  EXPECT_EQ(FlowInfluence::Log(), (std::vector<std::string>{"only:begin 2"}));
  Frame();
  EXPECT_EQ(StateName(), "DskTransitionRoundBattleState");
}

TEST_F(InfluenceStateTest, EachPhaseLeadsToItsState) {
  struct Case {
    int32_t phase;
    bool playerSide;
    const char* next;
    uint8_t side, kind;
  };
  // Side and kind are compared only when the next state is a transition, so the zeros in the row
  // of phase 0 are fillers.
  const Case cases[] = {
      {0, true, "DskPlayerTurnBattleStateSingle", 0, 0},
      {1, true, "DskTransitionRoundBattleState", SIDE_PLAYERS, TRANSITION_MONSTER_TURN},
      {2, false, "DskTransitionRoundBattleState", SIDE_MONSTERS, TRANSITION_MONSTER_PREPARE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    // The monster's block reset of an earlier phase would keep the board busy.
    monster->queuedControllers.clear();
    Enter(c.phase);
    EXPECT_EQ(controller->GetState()->IsPlayerSide(), c.playerSide);
    Frame();
    ASSERT_EQ(StateName(), c.next);
    if (auto* transition = Vyr::Cast<DskTransitionRoundBattleState>(controller->GetState())) {
      EXPECT_EQ(transition->side, c.side);
      EXPECT_EQ(transition->kind, c.kind);
    }
  }
}

// The influence needs two frames, one to begin and one to step. The other two frames pass with the
// board busy, and a phase that started its last influence over again would add entries to the log
// there.
TEST_F(InfluenceStateTest, TheLastInfluenceWaitsForAnIdleBoardWithoutRunningAgain) {
  Push("last");
  StrongRef<BusyObject> busy(new BusyObject);
  arena->AddLogicObject(busy.Get(), false);
  Enter(1);
  for (int frame = 0; frame < 4; ++frame) Frame();
  EXPECT_EQ(StateName(), "DskInfluenceBattleStateSingle");
  EXPECT_EQ(FlowInfluence::Log(), (std::vector<std::string>{"last:begin 1", "last:step 1"}));
  busy->busy = false;
  Frame();
  EXPECT_EQ(StateName(), "DskTransitionRoundBattleState");
}

TEST_F(InfluenceStateTest, TheHeroesTurnEndTakesMonsterBlockUnlessAGlobalStoneSkinKeepsIt) {
  struct Case {
    const char* what;
    int32_t phase;
    int stoneSkin;  // 0 none, 1 a hero's, 2 global
    std::vector<int32_t> changes;
  };
  // The monster has 5 block, so -5 takes all of it. The last two rows have no stone skin and still
  // expect no change, which ties the loss to phase 1.
  const Case cases[] = {
      {"after the heroes' turn", 1, 0, {-5}},
      {"a hero's stone skin", 1, 1, {-5}},
      {"a global stone skin", 1, 2, {}},
      {"before the heroes' turn", 0, 0, {}},
      {"after the monsters' turn", 2, 0, {}},
  };
  StrongRef<DskMonsterObj> dead;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole fixture is rebuilt for each case, since a stone skin or a queued controller left
    // from the case before would change the result.
    TearDown();
    SetUp();
    dead = DskMonsterObj::CreateOn(*arena, 0, 0);
    // A monster without hit points keeps its 3 block, and no controller is queued for it even
    // where the living one loses its block.
    dead->hitPoints = 0;
    dead->block = 3;
    monster->hitPoints = 10;
    monster->block = 5;
    if (c.stoneSkin) Push(DskInfluenceBattleStateBase::kKeepMonsterBlockInfluence, c.stoneSkin == 2);
    Enter(c.phase);
    // Replacing the state with null ends the phase without running a frame, so the queued changes
    // come from the state being entered and left, not from an update.
    controller->SetState(nullptr);
    EXPECT_EQ(BlockChanges(monster.Get()), c.changes);
    EXPECT_TRUE(BlockChanges(dead.Get()).empty());
  }
  dead.Reset();
}

TEST_F(InfluenceStateTest, StunCountersAdvanceAfterTheHeroesTurn) {
  struct Case {
    int32_t before, after;
    bool refreshed;
  };
  // The counter goes up by one and stops at INT32_MAX instead of overflowing. The intent is
  // refreshed only on the step from 1 to 2.
  const Case cases[] = {
      {0, 1, false},
      {1, 2, true},
      {5, 6, false},
      {INT32_MAX, INT32_MAX, false},
  };
  monster->hitPoints = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    monster->turnsSinceStun = c.before;
    // The same monster serves all the cases, so refreshes are measured as a difference from this
    // value.
    const uint32_t refreshes = monster->intentRefreshCount;
    Push(DskInfluenceBattleStateBase::kKeepMonsterBlockInfluence, true);  // counters advance anyway
    Enter(1);
    controller->SetState(nullptr);
    EXPECT_EQ(monster->turnsSinceStun, c.after);
    EXPECT_EQ(monster->intentRefreshCount - refreshes, c.refreshed ? 1u : 0u);
  }
}

}  // namespace
}  // namespace TurnFlowTest
