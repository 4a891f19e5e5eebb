// The monsters' choice of intents at the start of a round: the damage prediction, the tries kept by
// lowest prediction, the reveal one intent class at a time, and the state around them.
#include <cmath>

#include "game/rules/influences/influence_group.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/battle/battle_helpers.h"
#include "game/rules/battle/monster_prepare_battle_state_base.h"
#include "game/rules/battle/monster_prepare_battle_state_single.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_choose_intent_controller.h"
#include "tests/game/rules/battle/turn_flow_fixture.h"
#include "tests/support/log_capture.h"

namespace TurnFlowTest {
namespace {

using Vyr::StrongRef;

// Answers the class's other intents in a set order, one per choice, and remembers the choice's
// number in its own slot of the monster's behaviour memory.
class ScriptedChoice : public DskMonsterActionBase {
  // Pairs with VYR_IMPLEMENT_CLASS below, which gives the type its registered name and its base,
  // so that casts and class names work for it as for the game's own actions.
  VYR_DECLARE_CLASS(ScriptedChoice)
 public:
  explicit ScriptedChoice(std::string name) : DskMonsterActionBase(std::move(name)) {}
  // The first call answers script[0], and the script starts over when it runs out: with six
  // entries the seventh call gives script[0] again. An empty script answers null without counting
  // the call or touching the monster's memory.
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase*, DskMonsterObj* monster) override {
    if (script.empty()) return nullptr;
    ++calls;
    // The number of the call is left in the monster's memory, so a test can read from the slot
    // which try's memory was kept.
    monster->SetSequenceCounter(GetFirstSequenceCounterIndex(), static_cast<int16_t>(calls));
    return script[static_cast<size_t>(calls - 1) % script.size()];
  }
  bool CanFail() override { return false; }
  std::string GetDefaultUtfPrefix() override { return "scripted"; }
  int32_t GetDefaultSpriteId() override { return 1; }
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  void CollectResources(DskResourceList&) override {}
  // Plain pointers that keep nothing alive; the tests also insert each scripted action into the
  // monster's class.
  std::vector<DskMonsterActionBase*> script;
  int32_t calls = 0;

 protected:
  // Reserves the one slot that GetMonsterAction writes to.
  int32_t GetOwnSequenceCounters() override { return 1; }
};
VYR_IMPLEMENT_CLASS(ScriptedChoice, "TurnFlowTestScriptedChoice", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(ScriptedChoice, DskMonsterActionBase))

// Predicts that every other monster's hit points fall to 0, as a devour would.
class DevourLeaf : public MonsterBehaviourTest::TestLeaf {
 public:
  using TestLeaf::TestLeaf;
  // Changes only the entries of the table, as the other test leaves do; the monsters on the board
  // keep their numbers.
  void PredictOutcome(EmwDungeonBase*, DskMonsterObj* monster, std::vector<DskMonsterPrediction>& table) override {
    for (DskMonsterPrediction& entry : table)
      if (entry.monster != monster) entry.hitPoints = 0;
  }
};

// Predicts +2 strength for every monster.
class GrowLeaf : public MonsterBehaviourTest::TestLeaf {
 public:
  using TestLeaf::TestLeaf;
  // Adding here and multiplying in DoubleLeaf makes the order of the two visible: strength 1
  // becomes 6 if this leaf goes first and 4 if it goes second.
  void PredictOutcome(EmwDungeonBase*, DskMonsterObj*, std::vector<DskMonsterPrediction>& table) override {
    for (DskMonsterPrediction& entry : table) entry.strength += 2;
  }
};

// Predicts twice the strength for every other monster.
class DoubleLeaf : public MonsterBehaviourTest::TestLeaf {
 public:
  using TestLeaf::TestLeaf;
  void PredictOutcome(EmwDungeonBase*, DskMonsterObj* monster, std::vector<DskMonsterPrediction>& table) override {
    for (DskMonsterPrediction& entry : table)
      if (entry.monster != monster) entry.strength *= 2;
  }
};

class MonsterPrepareTest : public TurnFlowFixture {
 protected:
  void SetUp() override {
    TurnFlowFixture::SetUp();
    Place(monster.Get(), monsterClass.Get(), 1000, 800);
    figure->SetPos(1000, 820);
  }
  // The monsters go before the classes they were given, and both before the fixture's own objects.
  void TearDown() override {
    others.clear();
    otherClasses.clear();
    TurnFlowFixture::TearDown();
  }
  // Strength 1 makes the damage of one hit equal to the attack's multiplier, which keeps the
  // expected sums easy to follow. Calling it again puts a monster back to these values between
  // cases.
  void Place(DskMonsterObj* m, DskMonsterClass* cls, float x, float y) {
    m->SetMonsterClass(cls);
    m->hitPoints = m->maxHitPoints = 40;
    m->strength = 1;
    m->SetPos(x, y);
  }
  // An attack of `multiplier` times strength (1) on every hero, in the class.
  static DskMonsterAttackAction* Attack(DskMonsterClass* cls, float multiplier, const char* name = "bite") {
    auto* attack = new DskMonsterAttackAction(name);
    attack->SetTarget(DskMonsterAttackAction::TARGET_ALL);
    attack->damageMultiplier = multiplier;
    cls->InsertObject(attack, DskMonsterClass::INTENTS, 1);
    return attack;
  }
  // A further monster of a class of its own.
  DskMonsterObj* AddMonster(float x, float y) {
    // The name comes from the number of monsters added so far: other0, other1 and so on. Both
    // lists grow together, so right after a call otherClasses.back() is the class of the monster
    // just added, and the tests insert its intents through that.
    StrongRef<DskMonsterClass> cls(new DskMonsterClass("other" + std::to_string(others.size())));
    StrongRef<DskMonsterObj> added = DskMonsterObj::CreateOn(*arena, 0, 0);
    Place(added.Get(), cls.Get(), x, y);
    otherClasses.push_back(cls);
    others.push_back(added);
    return added.Get();
  }
  DskPredictedDamage Predict() { return DskBattleHelpers::PredictMonsterDamage(arena.Get(), figure.Get()); }
  // The two pointers select the vector's range constructor, so this copies four amounts. In these
  // tests index 0 holds ordinary damage, index 1 piercing damage and index 2 the part added by
  // influences on incoming damage.
  static std::vector<int32_t> Amounts(const DskPredictedDamage& d) { return {d.amounts, d.amounts + 4}; }

  std::vector<StrongRef<DskMonsterObj>> others;
  std::vector<StrongRef<DskMonsterClass>> otherClasses;
};

TEST_F(MonsterPrepareTest, AttackPredictionCountsOnlyAttacksThatWillLand) {
  struct Case {
    const char* what;
    int32_t attacks;
    bool piercing;
    bool frozen;
    bool targetsHero;
    std::optional<int16_t> influencedHit;
    int32_t influenceExtra;
    std::vector<int32_t> expected;
  };
  // One hit is 4 x strength 1, so three make 12. An influenced hit of 1 gives 2 over two attacks,
  // while -5 counts as 0 and does not lower the total. The extra 7 has its own place and leaves
  // the 4 of the attack alone.
  const Case cases[] = {
      {"three attacks of 4", 3, false, false, true, std::nullopt, 0, {12, 0, 0, 0}},
      {"piercing goes apart", 3, true, false, true, std::nullopt, 0, {0, 12, 0, 0}},
      {"a frozen monster only thaws", 3, false, true, true, std::nullopt, 0, {0, 0, 0, 0}},
      {"a hero out of reach", 3, false, false, false, std::nullopt, 0, {0, 0, 0, 0}},
      {"influences lower the hit", 2, false, false, true, int16_t{1}, 0, {2, 0, 0, 0}},
      {"a hit pushed below zero deals nothing", 2, false, false, true, int16_t{-5}, 0, {0, 0, 0, 0}},
      {"incoming-damage influences add their part", 1, false, false, true, std::nullopt, 7, {4, 0, 7, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StrongRef<DskMonsterClass> cls(new DskMonsterClass("biter"));
    DskMonsterAttackAction* attack = Attack(cls.Get(), 4.0f);
    attack->attacks = c.attacks;
    attack->piercing = c.piercing;
    // Reach is tested with an attack on the monster's sector and the hero moved to x 600; an
    // attack on all heroes would hit him there too.
    if (!c.targetsHero) attack->SetTarget(DskMonsterAttackAction::TARGET_SECTOR);
    Place(monster.Get(), cls.Get(), 1000, 800);
    figure->SetPos(c.targetsHero ? 1000.0f : 600.0f, 820);
    monster->SetFrozen(c.frozen);
    monster->SetIntent(attack);
    // The influence is pushed in every case, also where it changes nothing, and goes to the hero's
    // group, from which it is removed below.
    FlowInfluence* influence = Push("modifier");
    influence->monsterDamage = c.influencedHit;
    influence->incomingExtra = c.influenceExtra;
    EXPECT_EQ(Amounts(Predict()), c.expected);
    // The fixture is not rebuilt between cases, so the influence, the frost and the intent are all
    // taken back by hand. A modifier left behind would add to the next sum.
    influences->GetGroup(hero.Get())->RemoveInfluence(influence);
    monster->SetFrozen(false);
    monster->SetIntent(nullptr);
  }
}

TEST_F(MonsterPrepareTest, ThePredictionSimulatesEveryChainBeforeCountingAttacks) {
  // The monster on the right attacks for 1 x strength; the one on the left changes the numbers.
  DskMonsterAttackAction* attack = Attack(monsterClass.Get(), 1.0f);
  // With two attacks the strength counts twice: (1 + 2) x 2 = 6.
  attack->attacks = 2;
  monster->SetIntent(attack);
  DskMonsterObj* left = AddMonster(900, 800);
  auto* grow = new GrowLeaf("grow");
  otherClasses.back()->InsertObject(grow, DskMonsterClass::INTENTS, 1);
  left->SetIntent(grow);
  EXPECT_EQ(Amounts(Predict()), (std::vector<int32_t>{6, 0, 0, 0})) << "strength 1 + 2, twice";
  // The live numbers are untouched.
  EXPECT_EQ(monster->strength, 1);

  // The attacker's hit points are 0 in the table by the time attacks are counted, so its two
  // attacks add nothing, although the monster on the board still has 40.
  auto* devour = new DevourLeaf("devour");
  otherClasses.back()->InsertObject(devour, DskMonsterClass::INTENTS, 1);
  left->SetIntent(devour);
  EXPECT_EQ(Amounts(Predict()), (std::vector<int32_t>{0, 0, 0, 0})) << "a devoured attacker";

  // A pending action stands in for a missing intent.
  left->SetIntent(nullptr);
  // The monster has no intent now, yet the result is 6 again, so the pending action was simulated
  // in its place.
  left->PushAction(grow, false);
  EXPECT_EQ(Amounts(Predict()), (std::vector<int32_t>{6, 0, 0, 0}));
}

TEST_F(MonsterPrepareTest, ChainsAreSimulatedInBoardOrderOfWholeCoordinates) {
  // x 10.7 and 10.2 are both column 10: the smaller y goes first, whatever the fraction.
  DskMonsterAttackAction* attack = Attack(monsterClass.Get(), 1.0f);
  monster->SetIntent(attack);
  // Compared with their fractions, 10.2 would come before 10.7 and the doubler would go first,
  // giving 4. As whole numbers both are 10, and y decides: 5 before 9.
  DskMonsterObj* grower = AddMonster(10.7f, 5);
  auto* grow = new GrowLeaf("grow");
  otherClasses.back()->InsertObject(grow, DskMonsterClass::INTENTS, 1);
  grower->SetIntent(grow);
  DskMonsterObj* doubler = AddMonster(10.2f, 9);
  auto* twice = new DoubleLeaf("double");
  otherClasses.back()->InsertObject(twice, DskMonsterClass::INTENTS, 1);
  doubler->SetIntent(twice);
  EXPECT_EQ(Amounts(Predict()), (std::vector<int32_t>{6, 0, 0, 0})) << "(1 + 2) x 2";
  // Now the doubler's y of 9 is the smaller one, so doubling comes before growing.
  grower->SetPos(10.7f, 12);
  EXPECT_EQ(Amounts(Predict()), (std::vector<int32_t>{4, 0, 0, 0})) << "1 x 2 + 2";
}

TEST_F(MonsterPrepareTest, TriesFallWithTheRound) {
  // From the third round on there is one try. Zero and negative rounds also get one, so a choice
  // is made in any case.
  const std::pair<int32_t, int32_t> cases[] = {{1, 6}, {2, 2}, {3, 1}, {12, 1}, {0, 1}, {-4, 1}};
  for (auto [round, tries] : cases) EXPECT_EQ(DskMonsterPrepareBattleStateBase::TriesForRound(round), tries) << round;
}

TEST_F(MonsterPrepareTest, TheLowestPredictionWinsAndAnEqualLaterTryDoesNot) {
  auto* choice = new ScriptedChoice("choice");
  monsterClass->InsertObject(choice, DskMonsterClass::INTENTS, 1);
  DskMonsterAttackAction* nine = Attack(monsterClass.Get(), 9.0f, "nine");
  DskMonsterAttackAction* fourA = Attack(monsterClass.Get(), 4.0f, "fourA");
  DskMonsterAttackAction* fourB = Attack(monsterClass.Get(), 4.0f, "fourB");
  DskMonsterAttackAction* seven = Attack(monsterClass.Get(), 7.0f, "seven");
  monsterClass->AssignBlockIds();
  choice->script = {nine, fourA, fourB, seven, seven, seven};
  // The slot belongs to the scripted choice; the test reads it later to see which try's memory the
  // monster was left with.
  const int32_t slot = choice->GetFirstSequenceCounterIndex();

  struct Case {
    int32_t round;
    size_t tries;
    DskMonsterActionBase* kept;
    int16_t memory;
    int32_t best;
  };
  // The tries predict 9, 4, 4, 7, 7, 7. In round 1 all six run and the second is kept, as the
  // third only equals it. Round 2 stops after 9 and 4, with the same result. Round 3 has just the
  // 9, so the higher damage stays.
  const Case cases[] = {
      {1, 6, fourA, 2, 4},
      {2, 2, fourA, 2, 4},
      {3, 1, nine, 1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round);
    Place(monster.Get(), monsterClass.Get(), 1000, 800);
    // The script has to start from its first entry in each case, or the predictions and the
    // remembered number would shift.
    choice->calls = 0;
    arena->SetRound(c.round);
    VyrTest::LogCapture lines;
    const auto intents = DskMonsterPrepareBattleStateBase::CreateMonsterIntentMapIteratively(arena.Get());
    EXPECT_EQ(lines.Count("Iteration "), c.tries);
    EXPECT_TRUE(lines.Contains("Iteration 0 -> Damage: 9"));
    EXPECT_TRUE(lines.Contains("Best: " + std::to_string(c.best)));
    ASSERT_EQ(intents.size(), 1u);
    EXPECT_EQ(intents.begin()->second.intent.Get(), c.kept);
    // The map's key is the class name of the chosen action, not the name given to the action; the
    // reveal goes by these keys.
    EXPECT_EQ(intents.begin()->first, "DskMonsterAttackAction");
    // The intent waits for the reveal; the memory is the kept try's.
    EXPECT_EQ(monster->GetIntent(), nullptr);
    // In round 1 the choice was asked six times, yet the slot holds 2, so the memory written by
    // the later tries was undone.
    EXPECT_EQ(monster->GetSequenceCounter(slot), c.memory);
  }
}

TEST_F(MonsterPrepareTest, AGuestMonsterGetsNoRevealHere) {
  auto* choice = new ScriptedChoice("choice");
  monsterClass->InsertObject(choice, DskMonsterClass::INTENTS, 1);
  DskMonsterAttackAction* bite = Attack(monsterClass.Get(), 2.0f);
  monsterClass->AssignBlockIds();
  choice->script = {bite};
  // A valid intent is there to be chosen, so the empty queue at the end is due to the monster not
  // being authoritative and not to a lack of choices.
  monster->SetMonsterClass(monsterClass.Get());
  monster->authoritative = false;
  arena->SetRound(1);
  // The peer that owns the monster reveals its intent; this one queues nothing.
  monster->queuedControllers.clear();
  DskMonsterPrepareBattleStateBase::StartIntentReveal(arena.Get());
  EXPECT_TRUE(monster->queuedControllers.empty());
}

TEST_F(MonsterPrepareTest, IntentsAreRevealedOneClassEveryHalfSecond) {
  // Two monsters attack (one class), one waits with a leaf of another class; monsters on one x keep
  // their map order inside the class.
  DskMonsterAttackAction* bite = Attack(monsterClass.Get(), 1.0f);
  monsterClass->AssignBlockIds();
  monster->SetMonsterClass(monsterClass.Get());
  DskMonsterObj* twin = AddMonster(1000, 700);
  DskMonsterAttackAction* twinBite = Attack(otherClasses.back().Get(), 1.0f);
  otherClasses.back()->AssignBlockIds();
  twin->SetMonsterClass(otherClasses.back().Get());
  DskMonsterObj* waiter = AddMonster(500, 800);
  auto* wait = new MonsterBehaviourTest::TestLeaf("wait");
  otherClasses.back()->InsertObject(wait, DskMonsterClass::INTENTS, 1);
  otherClasses.back()->AssignBlockIds();
  waiter->SetMonsterClass(otherClasses.back().Get());
  // Round 3 gives a single try, enough here since each monster has only one intent.
  arena->SetRound(3);
  arena->battleClock = 2000;

  const auto intents = DskMonsterPrepareBattleStateBase::CreateMonsterIntentMapIteratively(arena.Get());
  std::vector<DskMonsterObj*> order;
  for (const auto& [key, entry] : intents) order.push_back(entry.monster.Get());
  // The waiter has the smallest x, 500, but comes last because entries are ordered by the intent's
  // class first.
  EXPECT_EQ(order, (std::vector<DskMonsterObj*>{monster.Get(), twin, waiter}));

  // Anything queued while the monsters were set up would spoil the count of exactly one controller
  // each.
  for (DskMonsterObj* m : {monster.Get(), twin, waiter}) m->queuedControllers.clear();
  // Two intent classes at half a second each make 1.0.
  EXPECT_FLOAT_EQ(DskMonsterPrepareBattleStateBase::StartIntentReveal(arena.Get()), 1.0f);
  struct Expect {
    DskMonsterObj* monster;
    DskMonsterActionBase* intent;
    uint32_t start;
  };
  // Start times are on the battle clock in milliseconds: both attackers share 2000, the clock's
  // present value, and the second class follows 500 later.
  for (const Expect& e : {Expect{monster.Get(), bite, 2000}, Expect{twin, twinBite, 2000}, Expect{waiter, wait, 2500}}) {
    ASSERT_EQ(e.monster->queuedControllers.size(), 1u);
    auto* reveal = Vyr::Cast<DskMonsterChooseIntentController>(e.monster->queuedControllers[0].Get());
    ASSERT_NE(reveal, nullptr);
    // The controller carries the intent's id and not a pointer, which is why the ids were assigned
    // in every class before the reveal.
    EXPECT_EQ(reveal->intentIndex, e.intent->GetId());
    EXPECT_EQ(reveal->startTime, e.start);
  }
}

// With no intents there are no classes to count, yet the duration does not drop to zero.
TEST_F(MonsterPrepareTest, WithoutMonstersTheRevealTakesHalfASecond) {
  arena->RemoveObject(monster.Get());
  EXPECT_FLOAT_EQ(DskMonsterPrepareBattleStateBase::StartIntentReveal(arena.Get()), 0.5f);
}

TEST_F(MonsterPrepareTest, SparksRiseInPitchAndStopRising) {
  // The pitch is 0.6 plus 0.1 for each earlier spark: five give 1.1, and six reach the limit of
  // 1.2, where it stays.
  const std::pair<int32_t, float> cases[] = {{0, 0.6f}, {1, 0.7f}, {5, 1.1f}, {6, 1.2f}, {7, 1.2f}, {40, 1.2f}};
  for (auto [count, pitch] : cases)
    EXPECT_NEAR(DskMonsterPrepareBattleStateBase::SparkPitch(count), pitch, 1e-5f) << count;

}

TEST_F(MonsterPrepareTest, AnIntentComingUpOnTheBoardSparksOncePerAppearance) {
  // The arena's observers hear what the monster's intent icon posts, as in a battle.
  arena->AddObserver(controller.Get());
  DskMonsterAttackAction* bite = Attack(monsterClass.Get(), 1.0f);
  monsterClass->AssignBlockIds();
  monster->SetMonsterClass(monsterClass.Get());
  controller->SetState(new DskMonsterPrepareBattleStateSingle());
  auto* state = Vyr::Cast<DskMonsterPrepareBattleStateSingle>(controller->GetState());
  ASSERT_NE(state, nullptr);
  // Long enough that the updates below, one second in all, cannot end the state while the test
  // still holds a pointer to it.
  state->duration = 10.0f;

  monster->SetIntent(bite, arena.Get(), false);
  // The icon posts its event from the monster's visual update and the state counts it, so both are
  // run at the same pace for one second. A spark for every frame of visibility would give far more
  // than one.
  for (int i = 0; i < 60; ++i) {
    monster->UpdateVisual(1.0f / 60.0f, arena.Get());
    state->Update(1.0f / 60.0f, controller.Get());
  }
  EXPECT_EQ(state->sparkCount, 1) << "one spark per appearance";
  EXPECT_NEAR(state->elapsed, 1.0f, 1e-4f);

  // Hiding the intent sparks nothing; showing it again sparks once more.
  monster->SetIntentShown(false);
  // The state gets a time step of 0, so it can handle events without its elapsed time moving on.
  for (int i = 0; i < 30; ++i) monster->UpdateVisual(1.0f / 60.0f, arena.Get()), state->Update(0.0f, controller.Get());
  EXPECT_EQ(state->sparkCount, 1);
  monster->SetIntentShown(true);
  for (int i = 0; i < 30; ++i) monster->UpdateVisual(1.0f / 60.0f, arena.Get()), state->Update(0.0f, controller.Get());
  EXPECT_EQ(state->sparkCount, 2);
  // Undoes the AddObserver above, so the arena does not go on notifying a controller that the
  // fixture is about to take down.
  arena->RemoveObserver(controller.Get());
}

TEST_F(MonsterPrepareTest, TheStateRevealsThenHandsOverAndFlagsMonstersLeftWithoutIntent) {
  DskMonsterAttackAction* bite = Attack(monsterClass.Get(), 1.0f);
  monsterClass->AssignBlockIds();
  monster->SetMonsterClass(monsterClass.Get());
  DskMonsterObj* idle = AddMonster(400, 800);
  otherClasses.back()->InsertObject(new MonsterBehaviourTest::TestLeaf("wait"), DskMonsterClass::INTENTS, 1);
  otherClasses.back()->AssignBlockIds();
  idle->SetMonsterClass(otherClasses.back().Get());
  arena->SetRound(1);
  // Entering the state queues the reveals, so the classes, ids and round must be set before this
  // line.
  controller->SetState(new DskMonsterPrepareBattleStateSingle());
  auto* state = Vyr::Cast<DskMonsterPrepareBattleStateSingle>(controller->GetState());
  ASSERT_NE(state, nullptr);
  EXPECT_FLOAT_EQ(state->duration, 1.0f) << "two intent classes";
  Frame(0.4f);
  EXPECT_EQ(StateName(), "DskMonsterPrepareBattleStateSingle");
  // The reveal controllers ran: the bite is the monster's intent.
  arena->battleClock = 5000;
  monster->RunControllers(arena.Get());
  monster->RunControllers(arena.Get());
  EXPECT_EQ(monster->GetIntent(), bite);
  // The other monster's reveal never came.
  idle->queuedControllers.clear();
  idle->SetIntent(nullptr);
  VyrTest::LogCapture lines;
  // 0.4 + 0.7 = 1.1 s is past the duration of 1.0, so the state is left in this frame and its exit
  // check runs while the log is captured.
  Frame(0.7f);
  EXPECT_NE(StateName(), "DskMonsterPrepareBattleStateSingle");
  // One line for one monster without an intent. Only that monster asks for a resync; the one that
  // got its reveal is left alone.
  EXPECT_EQ(lines.Count("DskMonsterPrepareBattleStateBase::OnExitState -> missing monster intent, sync requested"), 1u);
  EXPECT_TRUE(idle->resyncRequested);
  EXPECT_FALSE(monster->resyncRequested);
}

}  // namespace
}  // namespace TurnFlowTest
