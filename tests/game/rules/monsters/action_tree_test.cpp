// The composite nodes: what each yields turn by turn, what it remembers in the monster's counters,
// when it may fail and what validation reports.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/storage/random_engine.h"
#include "game/rules/monsters/dummy_operand.h"
#include "game/rules/monsters/monster_action_conditional.h"
#include "game/rules/monsters/monster_action_group.h"
#include "game/rules/monsters/monster_action_once.h"
#include "game/rules/monsters/monster_action_random.h"
#include "game/rules/monsters/monster_action_sequence.h"
#include "tests/game/rules/monsters/monster_fixture.h"

namespace {

using MonsterBehaviourTest::TestLeaf;

// Seeds the shared random engine before each test, so the weighted picks and random starts repeat
// from run to run.
class ActionTreeTest : public MonsterBehaviourTest::MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    Vyr::SharedRandomEngine().seed(1234);
  }
};

TEST_F(ActionTreeTest, OnceYieldsOneTimeAndAFailedAttemptCountsOnlyWhenNotIgnored) {
  auto* once = AddIntent(new DskMonsterActionOnce("once"));
  TestLeaf* leaf = Leaf(once, "bite", false);
  // The node keeps its memory in this counter of the monster, not in itself: -1 means not used yet
  // and 1 means used.
  const int32_t slot = once->GetFirstSequenceCounterIndex();
  // Ignored failure: refused, the node stays unused and yields later.
  EXPECT_EQ(Choose(once), nullptr);
  EXPECT_EQ(monster->GetSequenceCounter(slot), -1);
  leaf->accepts = true;
  EXPECT_EQ(Choose(once), leaf);
  EXPECT_EQ(monster->GetSequenceCounter(slot), 1);
  EXPECT_EQ(Choose(once), nullptr);
  EXPECT_EQ(leaf->asks, 2);  // a used node asks nobody

  // Counted failure: the refused attempt uses the node up.
  monster->SetMonsterClass(monsterClass.Get());
  once->ignoreFailedAttempts = false;
  leaf->accepts = false;
  EXPECT_EQ(Choose(once), nullptr);
  leaf->accepts = true;
  // The leaf would accept now, so getting nothing shows that the refused attempt alone used the
  // node up.
  EXPECT_EQ(Choose(once), nullptr);
}

TEST_F(ActionTreeTest, OnceLeavesTheCountersOfAMonsterItDoesNotDecideFor) {
  auto* once = AddIntent(new DskMonsterActionOnce("once"));
  TestLeaf* leaf = Leaf(once, "bite");
  // For a monster decided elsewhere the node still answers but writes no counter, so it yields the
  // same leaf twice and stays at -1.
  monster->authoritative = false;
  EXPECT_EQ(Choose(once), leaf);
  EXPECT_EQ(Choose(once), leaf);
  EXPECT_EQ(monster->GetSequenceCounter(once->GetFirstSequenceCounterIndex()), -1);
}

TEST_F(ActionTreeTest, SequenceStartsInItsRangeAndWrapsAfterTheLastChild) {
  auto* sequence = AddIntent(new DskMonsterActionSequence("rotation"));
  TestLeaf* leaves[3] = {Leaf(sequence, "a"), Leaf(sequence, "b"), Leaf(sequence, "c")};
  sequence->startMin = 0;
  sequence->startMax = 2;
  monster->SetMonsterClass(monsterClass.Get());
  // A copy of the engine shows the next draw without consuming it. Nothing may draw between this
  // line and the first Choose(), or the expected start would be wrong.
  Vyr::RandomEngine peek = Vyr::SharedRandomEngine();
  // The range 0 to 2 has three values, hence the remainder by 3. A start of 2 gives c, a, b, c, a
  // over the five turns.
  const int start = static_cast<int>(peek.Next() % 3u);
  for (int turn = 0; turn < 5; ++turn) EXPECT_EQ(Choose(sequence), leaves[(start + turn) % 3]) << turn;
}

TEST_F(ActionTreeTest, SequenceWalkModes) {
  struct Case {
    int32_t walkMode;
    bool incrementOnFail;
    const char* firstResult;  // with child 0 refusing: "none", "wait" or a child's name
    int16_t counterAfter;
  };
  // Child 0 refuses in all cases. Mode 0 then yields nothing and mode 2 the fallback wait, both
  // staying at 0 unless incrementOnFail moves them to 1. Modes 1, 3 and 7 walk on to child 1.
  const Case cases[] = {
      {0, false, "none", 0}, {0, true, "none", 1}, {1, false, "b", 1}, {2, false, "wait", 0},
      {3, false, "b", 1},    {7, false, "b", 1},  {2, true, "wait", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.walkMode);
    // A fresh class for each case keeps the nodes and counters of earlier cases out of this one.
    monsterClass = new DskMonsterClass("ghoul");
    auto* sequence = AddIntent(new DskMonsterActionSequence("rotation"));
    sequence->walkMode = c.walkMode;
    sequence->incrementOnFail = c.incrementOnFail;
    Leaf(sequence, "a", false);
    Leaf(sequence, "b");
    monster->SetMonsterClass(monsterClass.Get());
    DskMonsterActionBase* result = Choose(sequence);
    std::string name = result == nullptr                          ? "none"
                       : result == monsterClass->GetFallbackWait() ? "wait"
                                                                   : result->GetName();
    EXPECT_EQ(name, c.firstResult);
    // A walk that accepted child 1 still moves on by one from the remembered position.
    EXPECT_EQ(monster->GetSequenceCounter(sequence->GetFirstSequenceCounterIndex()), c.counterAfter);
  }
}

TEST_F(ActionTreeTest, SequenceWithoutChildrenOrWithAnInvertedRangeFinishesWithoutDividing) {
  auto* empty = AddIntent(new DskMonsterActionSequence("empty"));
  // With no children there is nothing to take a remainder by, so the mode alone decides: 2 gives
  // the fallback wait and 0 gives nothing.
  empty->walkMode = 2;
  EXPECT_EQ(Choose(empty), monsterClass->GetFallbackWait());
  empty->walkMode = 0;
  EXPECT_EQ(Choose(empty), nullptr);

  auto* inverted = AddIntent(new DskMonsterActionSequence("inverted"));
  Leaf(inverted, "a");
  TestLeaf* b = Leaf(inverted, "b");
  Leaf(inverted, "c");
  monster->SetMonsterClass(monsterClass.Get());
  // The range is changed after the class was set and still takes effect, so the start is chosen at
  // the first Choose(). It begins at child 1, and the counter then moves on to 2.
  inverted->startMin = 1;
  inverted->startMax = 0;
  EXPECT_EQ(Choose(inverted), b);  // starts at min
  EXPECT_EQ(monster->GetSequenceCounter(inverted->GetFirstSequenceCounterIndex()), 2);

  // Bounds spanning every value still give a child.
  inverted->startMin = INT32_MIN;
  inverted->startMax = INT32_MAX;
  for (int i = 0; i < 10; ++i) {
    // Resetting the counters makes the node draw a new start in each round instead of walking on
    // from the last.
    monster->SetMonsterClass(monsterClass.Get());
    EXPECT_NE(Choose(inverted), nullptr);
  }
}

TEST_F(ActionTreeTest, RandomDrawsByWeightAndRemovesRefusingPicks) {
  auto* random = AddIntent(new DskMonsterActionRandom("pick"));
  TestLeaf* light = Leaf(random, "light");
  TestLeaf* heavy = Leaf(random, "heavy");
  light->weight = 1;
  heavy->weight = 3;
  int heavyPicks = 0;
  for (int i = 0; i < 4000; ++i)
    if (Choose(random) == heavy) ++heavyPicks;
  // Weights 1 and 3 give heavy 3/4 of the picks. Over 4000 draws the standard deviation is about
  // 0.007, so a tolerance of 0.03 leaves ample room.
  EXPECT_NEAR(heavyPicks / 4000.0, 0.75, 0.03);

  // One try: a refusing pick gives nothing; every child: the other is asked.
  heavy->accepts = false;
  random->selectionMode = 1;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Choose(random), light);
  light->accepts = false;
  EXPECT_EQ(Choose(random), nullptr);
  // The twenty picks that fell through to light log nothing; the one message comes from the last
  // call, where both leaves refused.
  EXPECT_EQ(log->Count("DskMonsterActionRandom::GetMonsterAction() -> failed to find any valid action"), 1u);
}

TEST_F(ActionTreeTest, RandomWithOnlyZeroWeightsLogsAndFallsBackByMode) {
  auto* random = AddIntent(new DskMonsterActionRandom("pick"));
  Leaf(random, "a")->weight = 0;
  // A negative weight is left out like a zero one and does not lower the sum, which is why the
  // message reports a count and a sum of 0.
  Leaf(random, "b")->weight = -1;
  EXPECT_EQ(Choose(random), nullptr);
  random->selectionMode = 2;
  EXPECT_EQ(Choose(random), monsterClass->GetFallbackWait());
  EXPECT_EQ(log->Count("DskMonsterActionRandom::GetMonsterAction() -> no actions to choose from (count=0, "
                       "sum_weights=0.00)"),
            2u);
  EXPECT_EQ(log->Count("failed to find any valid action"), 2u);
}

TEST_F(ActionTreeTest, GroupAndConditionalAskTheirChildrenInOrder) {
  auto* group = AddIntent(new DskMonsterActionGroup("group"));
  TestLeaf* first = Leaf(group, "first", false);
  TestLeaf* second = Leaf(group, "second");
  EXPECT_EQ(Choose(group), second);
  EXPECT_EQ(first->asks, 1);

  auto* conditional = AddIntent(new DskMonsterActionConditional("if"));
  TestLeaf* yes = Leaf(conditional, "yes", true, DskMonsterActionConditional::INTENTS_TRUE);
  TestLeaf* no = Leaf(conditional, "no", true, DskMonsterActionConditional::INTENTS_FALSE);
  EXPECT_EQ(Choose(conditional), yes);  // no operands: true
  // A new operand is false until its value is set, so adding it turns the answer from yes to no.
  auto* operand = new DskDummyOperand("flag");
  conditional->InsertObject(operand, DskMonsterActionConditional::OPERANDS, 1);
  EXPECT_EQ(Choose(conditional), no);
  operand->value = true;
  EXPECT_EQ(Choose(conditional), yes);
}

TEST_F(ActionTreeTest, CanFailOfEachComposite) {
  auto make = [&](DskMonsterIntentListAction* node, std::initializer_list<std::pair<float, bool>> children) {
    for (auto [weight, canFail] : children) {
      TestLeaf* leaf = Leaf(node, "leaf");
      leaf->weight = weight;
      leaf->canFail = canFail;
    }
    // The node is held only until CanFail() has answered, so callers pass a new node and must not
    // use it afterwards.
    Vyr::StrongRef<DskMonsterIntentListAction> held(node);
    return node->CanFail();
  };
  // A once node can fail even with a child that cannot, because it has nothing to give after its
  // first yield.
  EXPECT_TRUE(make(new DskMonsterActionOnce("o"), {{1, false}}));
  EXPECT_TRUE(make(new DskMonsterActionGroup("g"), {}));
  EXPECT_TRUE(make(new DskMonsterActionGroup("g"), {{1, true}, {1, true}}));
  EXPECT_FALSE(make(new DskMonsterActionGroup("g"), {{1, true}, {1, false}}));

  auto random = [&](int32_t mode, std::initializer_list<std::pair<float, bool>> children) {
    auto* node = new DskMonsterActionRandom("r");
    node->selectionMode = mode;
    return make(node, children);
  };
  // Mode 0 tries a single pick, so one child that can fail, or one of zero weight, is enough to
  // make it fail. Mode 1 needs just one drawable child that cannot fail; a child of weight 0 is
  // never drawn and does not help. Modes 2 and 3 cannot fail, and the unknown mode 9 counts as
  // able to.
  EXPECT_TRUE(random(0, {}));
  EXPECT_FALSE(random(0, {{1, false}, {2, false}}));
  EXPECT_TRUE(random(0, {{1, false}, {0, false}}));
  EXPECT_TRUE(random(0, {{1, false}, {1, true}}));
  EXPECT_FALSE(random(1, {{1, false}, {0, true}}));
  EXPECT_TRUE(random(1, {{1, true}, {0, false}}));
  EXPECT_FALSE(random(2, {{1, true}}));
  EXPECT_FALSE(random(3, {{1, true}}));
  EXPECT_TRUE(random(9, {{1, false}}));

  auto sequence = [&](int32_t mode, int32_t count, std::initializer_list<std::pair<float, bool>> children) {
    auto* node = new DskMonsterActionSequence("s");
    node->walkMode = mode;
    node->numberOfActions = count;
    return make(node, children);
  };
  // Modes 2 and 3 cannot fail whatever their children do. With a count of -1, mode 1 is satisfied
  // by one child that cannot fail, while mode 0 needs that of both children, as it does not walk
  // on.
  EXPECT_FALSE(sequence(2, 0, {{1, true}}));
  EXPECT_FALSE(sequence(3, 0, {{1, true}}));
  EXPECT_TRUE(sequence(0, 0, {{1, false}}));
  EXPECT_FALSE(sequence(1, -1, {{1, false}, {1, true}}));
  EXPECT_TRUE(sequence(1, -1, {{1, true}, {1, true}}));
  EXPECT_TRUE(sequence(0, -1, {{1, false}, {1, true}}));
  EXPECT_FALSE(sequence(0, -1, {{1, false}, {1, false}}));

  Vyr::StrongRef<DskMonsterActionConditional> conditional(new DskMonsterActionConditional("c"));
  EXPECT_TRUE(conditional->CanFail());  // empty lists can all fail
  Leaf(conditional.Get(), "t", true, DskMonsterActionConditional::INTENTS_TRUE);
  Leaf(conditional.Get(), "f", true, DskMonsterActionConditional::INTENTS_FALSE);
  // Both lists now hold a leaf that cannot fail, so neither branch can leave the node without an
  // answer.
  EXPECT_FALSE(conditional->CanFail());
}

TEST_F(ActionTreeTest, ValidationTexts) {
  Vyr::StrongRef<DskMonsterActionGroup> group(new DskMonsterActionGroup("pack"));
  EXPECT_FALSE(group->Validate());
  EXPECT_EQ(log->Count("Object 'pack': Group is empty"), 1u);
  TestLeaf* leaf = Leaf(group.Get(), "bad");
  // The fault is in the leaf, but the group is the one validated: its result includes that of its
  // children.
  leaf->utfPrefixOverride = "has space";
  EXPECT_FALSE(group->Validate());
  EXPECT_EQ(log->Count("Object 'bad': Prefix <has space> can contain only alphanumeric and '_' characters!"), 1u);
  leaf->utfPrefixOverride = "ok_1";
  EXPECT_TRUE(group->Validate());

  Vyr::StrongRef<DskMonsterActionSequence> sequence(new DskMonsterActionSequence("turns"));
  for (const char* name : {"a", "b", "c"}) Leaf(sequence.Get(), name);
  EXPECT_TRUE(sequence->Validate());
  // Three children make 2 the last valid index, and the message takes its upper bound from that.
  sequence->startMax = 5;
  EXPECT_FALSE(sequence->Validate());
  EXPECT_EQ(log->Count("Object 'turns': Start range can only be in range 0 - 2"), 1u);
  // Both ends now lie within 0 to 2, so the order of the two is the only thing left to report.
  sequence->startMin = 2;
  sequence->startMax = 1;
  EXPECT_FALSE(sequence->Validate());
  EXPECT_EQ(log->Count("Object 'turns': Start range max range must be larger or equal to min"), 1u);
  // With an empty first argument the message speaks of a Value instead of the Start range, with
  // the same bounds.
  EXPECT_FALSE(sequence->ValidateRange("", 0, 9));
  EXPECT_EQ(log->Count("Object 'turns': Value can only be in range 0 - 2"), 1u);
}

}  // namespace
