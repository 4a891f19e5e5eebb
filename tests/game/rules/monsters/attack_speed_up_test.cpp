// A monster's consecutive attacks play faster through its speed-up influence.
#include <gtest/gtest.h>

#include "game/rules/board/character_hit_controller.h"
#include "game/rules/influences/speed_up_monster_actions_influence.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_attack_controller.h"
#include "game/rules/monsters/monster_action_buff.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/influences/influence_fixture.h"

namespace InfluenceTest {
namespace {

// Adds one monster to the arena of the influence fixture. The tests push controllers onto it and
// read their durations at once, without letting any time pass, so pace is settled when an action
// is queued.
class AttackSpeedUpTest : public InfluenceFixture {
 protected:
  void SetUp() override {
    InfluenceFixture::SetUp();
    monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  }
  // The monster reference is dropped first, in the reverse order of SetUp, so this fixture no
  // longer holds it while the base part is taken down.
  void TearDown() override {
    monster.Reset();
    InfluenceFixture::TearDown();
  }
  // Returns the attack with its own strong reference, so a test can read its duration and speed
  // whatever the monster's queue does with it.
  Vyr::StrongRef<DskMonsterAttackController> QueueAttack() {
    Vyr::StrongRef<DskMonsterAttackController> attack(new DskMonsterAttackController);
    monster->PushController(attack.Get());
    return attack;
  }
  Vyr::StrongRef<DskMonsterObj> monster;
};

TEST_F(AttackSpeedUpTest, WithoutTheInfluenceTheAttackKeepsItsPace) {
  auto attack = QueueAttack();
  EXPECT_EQ(attack->GetDuration(), 1000u);
  EXPECT_FLOAT_EQ(attack->animationSpeed, 1.0f);
}

TEST_F(AttackSpeedUpTest, EachQueuedAttackInAChainIsShorterAndFaster) {
  AddClass(DskSpeedUpMonsterActionsInfluence::kClassName, "DskSpeedUpMonsterActionsInfluence", 0, 1);
  Push(DskSpeedUpMonsterActionsInfluence::kClassName, true, monster->id);
  DskSpeedUpMonsterActionsInfluence* speedUp =
      DskDungeonHelpers::FindSpeedUpMonsterActionsInfluence(arena.Get(), monster.Get());
  // An assertion rather than an expectation, because the pointer is dereferenced at the end of the
  // test.
  ASSERT_NE(speedUp, nullptr);
  struct Step {
    uint32_t duration;
    float animationSpeed;
  };
  // Factors 1, 1, 0.8, 0.6: the first two actions of a chain play at full length.
  for (const Step& step : {Step{1000, 1.0f}, Step{1000, 1.0f}, Step{800, 1.25f}, Step{600, 1.0f / 0.6f}}) {
    // Earlier attacks stay in the queue, so the loop order is the chain order. The factor
    // multiplies the duration and divides the speed: 1000 * 0.8 = 800 and 1 / 0.8 = 1.25, so the
    // shorter attack still plays its whole animation.
    auto attack = QueueAttack();
    EXPECT_EQ(attack->GetDuration(), step.duration);
    EXPECT_FLOAT_EQ(attack->animationSpeed, step.animationSpeed);
  }
  EXPECT_EQ(speedUp->GetChainLength(), 4);
}

// A controller that asked twice would use up two places of the chain. The second buff would then
// already get 0.8 or 0.6 and the list would differ from its second entry on.
TEST_F(AttackSpeedUpTest, EachBuffControllerAsksTheFactorOnce) {
  AddClass(DskSpeedUpMonsterActionsInfluence::kClassName, "DskSpeedUpMonsterActionsInfluence", 0, 1);
  Push(DskSpeedUpMonsterActionsInfluence::kClassName, true, monster->id);
  monster->hitPoints = monster->maxHitPoints = 20;
  Vyr::StrongRef<DskMonsterActionBuff> buff(new DskMonsterActionBuff("grow"));
  // The action takes seconds while the queued controller reports milliseconds, so 1.0 comes back
  // as 1000.
  buff->SetDuration(1.0f);
  std::vector<uint32_t> durations;
  for (int i = 0; i < 4; ++i) {
    buff->PerformAction(arena.Get(), monster.Get());
    ASSERT_FALSE(monster->queuedControllers.empty());
    durations.push_back(monster->queuedControllers.back()->GetDuration());
  }
  EXPECT_EQ(durations, (std::vector<uint32_t>{1000, 1000, 800, 600}));
}

TEST_F(AttackSpeedUpTest, TheHerosHitKeepsThePaceOfTheMonstersChain) {
  Vyr::StrongRef<DskMonsterAttackAction> bite(new DskMonsterAttackAction("bite"));
  monster->strength = 3;
  auto hitDuration = [&] {
    // With the queue emptied first, whatever is at its back afterwards comes from this strike.
    figure->queuedControllers.clear();
    bite->StrikeHero(arena.Get(), monster.Get(), figure.Get());
    auto* hit = figure->queuedControllers.empty()
                    ? nullptr
                    : Vyr::Cast<DskCharacterHitController>(figure->queuedControllers.back().Get());
    // 0 stands for a strike that queued no hit; it matches none of the expected durations, so the
    // test fails there without following a null pointer.
    return hit ? hit->duration : 0u;
  };
  EXPECT_EQ(hitDuration(), 250u);
  AddClass(DskSpeedUpMonsterActionsInfluence::kClassName, "DskSpeedUpMonsterActionsInfluence", 0, 1);
  Push(DskSpeedUpMonsterActionsInfluence::kClassName, true, monster->id);
  DskSpeedUpMonsterActionsInfluence* speedUp =
      DskDungeonHelpers::FindSpeedUpMonsterActionsInfluence(arena.Get(), monster.Get());
  ASSERT_NE(speedUp, nullptr);
  // The chain's factor (1, 1, 0.8, 0.6 for its first actions) shortens the hit as it does the attack;
  // the hit itself does not join the chain.
  for (uint32_t expected : {250u, 250u, 200u, 150u}) {
    // The strike comes before StartAction, so it reads the factor at chain lengths 0, 1, 2 and 3:
    // 250 * 0.8 = 200 for the third, 250 * 0.6 = 150 for the fourth.
    EXPECT_EQ(hitDuration(), expected);
    speedUp->StartAction();
  }
  // The four StartAction calls account for the whole length; had the hits counted too, it would be
  // 8.
  EXPECT_EQ(speedUp->GetChainLength(), 4);
}

}  // namespace
}  // namespace InfluenceTest
