/*
 * Checks how a monster devours weaker ones, from the choice of prey to the growth that follows.
 * FindTargets selects the prey, and PerformAction queues a death controller on each monster eaten
 * and a sequence of controllers on the devourer. No time passes in these tests, so they read the
 * queues rather than the finished result. PredictOutcome does the same sums on a table, and
 * ProcessEvent plays effects as controllers begin. The last test turns to the influence action,
 * whose counter also grows with the floor.
 */
#include <algorithm>

#include "game/rules/monsters/monster_action_devour.h"
#include "game/rules/monsters/monster_block_controller.h"
#include "game/rules/monsters/monster_death_controller.h"
#include "game/rules/monsters/monster_hp_controller.h"
#include "game/rules/monsters/monster_max_hp_controller.h"
#include "game/rules/monsters/monster_strength_controller.h"
#include "game/rules/monsters/monster_action_influence.h"
#include "game/rules/monsters/monster_devour_controller.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "tests/game/rules/influences/influence_fixture.h"
#include "tests/game/rules/monsters/summon_fixture.h"

namespace MonsterBehaviourTest {
namespace {

using Vyr::StrongRef;

class DevourTest : public SummonFixture {
 protected:
  void SetUp() override {
    SummonFixture::SetUp();
    prey = AddClass("rat", 10, 1);
    devour = AddIntent(new DskMonsterActionDevour("devour"));
  }
  // A rat with that HP of 10.
  DskMonsterObj* Rat(int32_t hp) {
    StrongRef<DskMonsterObj> rat = AddMonster(prey, 700, 800);
    // Lowered after creation, so the maximum stays at the class's 10 and the rat counts as hurt.
    rat->hitPoints = hp;
    return rat.Get();
  }
  // Being eaten shows as a queued death controller; the rat is still in the arena with its old hit
  // points until that controller runs.
  static bool IsEaten(DskMonsterObj* rat) {
    return std::any_of(rat->queuedControllers.begin(), rat->queuedControllers.end(),
                       [](auto& c) { return Vyr::Cast<DskMonsterDeathController>(c.Get()) != nullptr; });
  }
  // The type bytes of the controllers queued on the monster.
  static std::vector<int> Queue(DskMonsterObj* m) {
    std::vector<int> types;
    for (auto& c : m->queuedControllers) types.push_back(c->GetTypeId());
    return types;
  }
  DskMonsterClass* prey = nullptr;
  DskMonsterActionDevour* devour = nullptr;
};

// Prey must be alive, below its own maximum and at or below the threshold, which is 5 by default.
// A rat with 3 of 3 is weak enough but unhurt, so it is spared.
TEST_F(DevourTest, PreyIsHurtAndAtOrBelowTheThreshold) {
  struct Case {
    const char* what;
    int32_t hp;
    int32_t maxHp;
    bool eaten;
  };
  const Case cases[] = {
      {"3 of 10", 3, 10, true},
      {"5 of 10, at the threshold", 5, 10, true},
      {"7 of 10", 7, 10, false},
      {"full at 3", 3, 3, false},
      {"dead", 0, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DskMonsterObj* rat = Rat(c.hp);
    rat->maxHitPoints = c.maxHp;
    std::vector<DskMonsterObj*> targets = devour->FindTargets(arena.Get(), monster.Get());
    EXPECT_EQ(std::count(targets.begin(), targets.end(), rat), c.eaten ? 1 : 0);
    // Without this, rats from earlier rows would still be prey when the checks below expect none.
    arena->RemoveObject(rat);
  }
  // The devourer itself, hurt as it may be, is never its own prey.
  monster->hitPoints = 1;
  EXPECT_TRUE(devour->FindTargets(arena.Get(), monster.Get()).empty());
  EXPECT_EQ(devour->GetMonsterAction(arena.Get(), monster.Get()), nullptr);
  // Without prey the action just logs: no controller is queued, not even the devour itself.
  devour->PerformAction(arena.Get(), monster.Get());
  EXPECT_EQ(log->Count("DskMonsterActionDevour::PerformAction -> No monsters to devour"), 1u);
  EXPECT_FALSE(monster->HasControllers());
  // Setters keep the threshold above 0 and the boost at 0 or more.
  devour->SetThreshold(0);
  EXPECT_EQ(devour->GetThreshold(), 1);
  devour->SetBoostValue(-4);
  EXPECT_EQ(devour->GetBoostValue(), 0);
}

// The prey is divided by the number of devourers, rounding down: 5 / 2 = 2 each with one rat left
// over, and 2 / 3 = 0, so nobody eats.
TEST_F(DevourTest, DevourersShareThePreyAndTooManyEatNothing) {
  struct Case {
    const char* what;
    int others;
    int preyCount;
    size_t eaten;
  };
  const Case cases[] = {
      {"alone with five", 0, 5, 5},
      {"two devourers, five prey", 1, 5, 2},
      {"three devourers, two prey", 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The queue is read from its front below, so controllers of the previous row must be gone.
    monster->queuedControllers.clear();
    std::vector<DskMonsterObj*> rats;
    for (int i = 0; i < c.preyCount; ++i) rats.push_back(Rat(3));
    std::vector<StrongRef<DskMonsterObj>> devourers;
    for (int i = 0; i < c.others; ++i) {
      devourers.push_back(AddMonster(monsterClass.Get(), 900, 800));
      // 10 is above the threshold of 5, which keeps the other devourers from counting as prey.
      devourers.back()->hitPoints = 10;
      // The intent makes this monster a devourer for the division; its own action is not performed
      // here.
      devourers.back()->SetIntent(devour);
    }
    devour->PerformAction(arena.Get(), monster.Get());
    EXPECT_EQ(size_t(std::count_if(rats.begin(), rats.end(), IsEaten)), c.eaten);
    // The devour plays in any case; with nothing eaten nothing grows.
    std::vector<int> queue = Queue(monster.Get());
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(queue[0], DskMonsterObjController::TYPE_DEVOUR);
    // Growth is queued exactly when something was eaten, so both sides must be true together or
    // false together.
    EXPECT_EQ(queue.size() == 1, c.eaten == 0);
    auto* played = Vyr::Cast<DskMonsterDevourController>(monster->queuedControllers[0].Get());
    // One point for each monster eaten, while the duration stays 1000 even for none.
    EXPECT_EQ(played->points.size(), c.eaten);
    EXPECT_EQ(played->duration, 1000u);
    for (DskMonsterObj* rat : rats) arena->RemoveObject(rat);
    for (auto& other : devourers) arena->RemoveObject(other.Get());
  }
}

// Each rat is worth the default boost of 5, so two give 10. Healing from 20 would reach 30, 5
// above the maximum of 25, so the maximum first rises by 5 and then has room for the full 10.
// Strength grows by 10 as well.
TEST_F(DevourTest, EatingTwoAt20Of25GrowsMaxHPFirstThenHealsAndStrengthens) {
  monster->maxHitPoints = 25;
  monster->hitPoints = 20;
  Rat(3);
  Rat(2);
  devour->PerformAction(arena.Get(), monster.Get());
  const std::vector<int> expected = {DskMonsterObjController::TYPE_DEVOUR, DskMonsterObjController::TYPE_MAX_HP,
                                     DskMonsterObjController::TYPE_HP, DskMonsterObjController::TYPE_STRENGTH};
  ASSERT_EQ(Queue(monster.Get()), expected);
  auto* maxHp = Vyr::Cast<DskMonsterMaxHPController>(monster->queuedControllers[1].Get());
  auto* heal = Vyr::Cast<DskMonsterHPController>(monster->queuedControllers[2].Get());
  auto* grow = Vyr::Cast<DskMonsterStrengthController>(monster->queuedControllers[3].Get());
  EXPECT_EQ(maxHp->change, 5);
  // Raising the maximum takes no time, so the heal is not held up by it.
  EXPECT_EQ(maxHp->duration, 0u);
  EXPECT_EQ(heal->change, 10);
  EXPECT_EQ(heal->duration, 500u);
  EXPECT_EQ(grow->change, 10);
  EXPECT_FALSE(grow->resetToBase);
  // Each waits for the one before it.
  for (size_t i = 1; i < monster->queuedControllers.size(); ++i)
    EXPECT_GE(monster->queuedControllers[i]->startTime, monster->queuedControllers[i - 1]->GetEndTime());
}

TEST_F(DevourTest, TheBoostGrowsPastFloorTwelveByTheClassBase) {
  monsterClass->maxHp = 40;
  monsterClass->strength = {1, 0};
  struct Case {
    uint8_t mode;
    int32_t floor;
    int32_t expected;
  };
  // With these class values only mode 1 adds anything, and only past floor 12: 5 on floor 12, 6 on
  // floor 15. A mode without a meaning, such as 7, leaves the boost as it is.
  for (const Case& c : {Case{0, 15, 5}, Case{1, 12, 5}, Case{1, 15, 6}, Case{2, 15, 5}, Case{7, 15, 5}}) {
    devour->scalingMode = c.mode;
    EXPECT_EQ(devour->GetBoost(monster.Get(), c.floor), c.expected) << int(c.mode) << " on " << c.floor;
  }
}

TEST_F(DevourTest, ThePredictionKillsThePreyAndGrowsTheDevourerUpToItsMax) {
  monster->maxHitPoints = 25;
  monster->hitPoints = 20;
  monster->strength = 4;
  DskMonsterObj* eaten = Rat(3);
  DskMonsterObj* spared = Rat(8);
  // One row for each monster: strength, hit points and maximum, matching the monsters set up
  // above. The devourer is row 0.
  std::vector<DskMonsterPrediction> table = {{monster.Get(), 4, 20, 25, false},
                                             {eaten, 1, 3, 10, false},
                                             {spared, 1, 8, 10, false}};
  devour->PredictOutcome(arena.Get(), monster.Get(), table);
  EXPECT_EQ(table[1].hitPoints, 0);
  EXPECT_EQ(table[2].hitPoints, 8);
  // One rat eaten adds the boost of 5: strength 4 + 5 = 9, hit points 20 + 5 = 25. That just meets
  // the maximum, which therefore stays at 25. The rat with 8 is above the threshold.
  EXPECT_EQ(table[0].strength, 9);
  EXPECT_EQ(table[0].hitPoints, 25);
  EXPECT_EQ(table[0].maxHitPoints, 25);
}

TEST_F(DevourTest, EachBeginningControllerPlaysItsEffectGroup) {
  std::vector<InfluenceTest::RecordingEffect*> effects;
  // One recorder goes into each group, in ascending order, so the index in the vector equals the
  // group counted from EFFECTS_ON_BEGIN.
  for (int group = DskMonsterActionDevour::EFFECTS_ON_BEGIN; group <= DskMonsterActionDevour::EFFECTS_ON_TARGET; ++group) {
    effects.push_back(new InfluenceTest::RecordingEffect("fx"));
    devour->InsertObject(effects.back(), group, 1);
  }
  struct Case {
    StrongRef<DskMonsterObjController> controller;
    size_t group;
  };
  const Case cases[] = {{StrongRef<DskMonsterObjController>(new DskMonsterDevourController()), 0},
                        {StrongRef<DskMonsterObjController>(new DskMonsterHPController()), 1},
                        {StrongRef<DskMonsterObjController>(new DskMonsterStrengthController()), 2},
                        {StrongRef<DskMonsterObjController>(new DskMonsterWaitController()), 3},
                        {StrongRef<DskMonsterObjController>(new DskMonsterBlockController()), 4}};
  for (const Case& c : cases) {
    std::vector<int> before;
    // The recorders keep their spawns across the cases, so the difference is what counts.
    for (auto* e : effects) before.push_back(int(e->spawns.size()));
    // The event is built by hand and the controller is not queued; its type alone picks the group.
    DskEventObjControllerStarted started(2, monster.Get(), c.controller.Get(), arena.Get());
    EXPECT_EQ(devour->ProcessEvent(&started), 1);
    // Checks all groups, so an effect that also played in a wrong group would be caught.
    for (size_t i = 0; i < effects.size(); ++i)
      EXPECT_EQ(int(effects[i]->spawns.size()) - before[i], i == c.group ? 1 : 0) << int(c.controller->GetTypeId());
  }
}

// 17 * 0.5 = 8.5 is cut to 8 on floor 12. On floor 15, three floors further with a class max HP of
// 20, 3 more make it 11. The floor is read from the hero at each call.
TEST_F(DevourTest, InfluenceCounterGrowsOnEndlessFloorsWithTheClassBase) {
  StrongRef<DskMonsterActionInfluence> action(new DskMonsterActionInfluence("hex"));
  action->counter = DskMonsterActionInfluence::COUNTER_HP;
  action->counterMultiplier = 0.5f;
  action->scalingMode = 1;
  monsterClass->maxHp = 20;
  monster->hitPoints = 17;
  hero->floor = 15;
  EXPECT_EQ(action->ComputeCounter(arena.Get(), monster.Get()), 11);
  hero->floor = 12;
  EXPECT_EQ(action->ComputeCounter(arena.Get(), monster.Get()), 8);
}

}  // namespace
}  // namespace MonsterBehaviourTest
