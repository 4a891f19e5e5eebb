// Operands: measured values and their ranges, comparisons, combinations, distance bands, the turn,
// the local torment level and the intent history.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/property.h"
#include "game/rules/monsters/distance_operand.h"
#include "game/rules/monsters/dummy_operand.h"
#include "game/rules/monsters/intent_operand.h"
#include "game/rules/monsters/logic_operand.h"
#include "game/rules/monsters/monster_special_action.h"
#include "game/rules/monsters/operand.h"
#include "game/rules/monsters/hero_block_operand.h"
#include "game/rules/monsters/hero_hp_operand.h"
#include "game/rules/monsters/hero_hp_perc_operand.h"
#include "game/rules/monsters/hero_mana_operand.h"
#include "game/rules/monsters/monster_block_operand.h"
#include "game/rules/monsters/monster_boss_operand.h"
#include "game/rules/monsters/monster_hp_percent_operand.h"
#include "game/rules/monsters/monster_strength_operand.h"
#include "game/rules/monsters/param_check_operand.h"
#include "game/rules/monsters/torment_operand.h"
#include "game/rules/monsters/turn_operand.h"
#include "tests/game/rules/monsters/monster_fixture.h"

namespace {

using MonsterBehaviourTest::TestLeaf;
using Vyr::StrongRef;

// Tests share one arena and one monster. They set fields on the monster or hero, then build an
// operand with Make and ask Eval for its answer, so an operand can be evaluated again after the
// board has changed.
class OperandsTest : public MonsterBehaviourTest::MonsterFixture {
 protected:
  template <class T>
  StrongRef<DskParamCheckOperand> Make(int32_t comparison, int32_t value) {
    // The value goes in through SetValue and not by a field write, so that it passes the clamp
    // into the operand's own range.
    StrongRef<DskParamCheckOperand> operand(new T("op"));
    operand->comparison = comparison;
    operand->SetValue(value);
    return operand;
  }
  bool Eval(DskOperand* operand) { return operand->Evaluate(arena.Get(), monster.Get()); }
  // Puts the monster at a distance from the arena centre (800, 800).
  void PlaceAt(float distance) {
    // The y stays on the centre line, so the distance is exactly the x offset and needs no square
    // root.
    monster->x = 800 + distance;
    monster->y = 800;
  }
};

// A run state that says whether it is the local player's and how many torment points it has.
class TormentHero : public BattleTest::TestHero, public IDskTormentSource {
  VYR_DECLARE_CLASS(TormentHero)
 public:
  using TestHero::TestHero;
  bool IsLocalPlayer() override { return local; }
  int32_t SumTormentPoints() override { return points; }
  bool local = true;
  int32_t points = 0;
};

VYR_IMPLEMENT_CLASS(TormentHero, "OperandsTestTormentHero", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(TormentHero, BattleTest::TestHero), VYR_BASE(TormentHero, IDskTormentSource))

TEST_F(OperandsTest, MonsterHitPointPercentComparesTheFlooredShare) {
  // 49 of 100 is 49, which is less than 50; at 50 of 100 the two are equal and LESS no longer
  // holds.
  auto below = Make<DskMonsterHPPercentOperand>(DskOperand::LESS, 50);
  monster->maxHitPoints = 100;
  monster->hitPoints = 49;
  EXPECT_TRUE(Eval(below.Get()));
  monster->hitPoints = 50;
  EXPECT_FALSE(Eval(below.Get()));
  monster->maxHitPoints = 3;
  // Rounding to nearest would give 67 and fail the comparison with 66.
  monster->hitPoints = 2;  // 66.67 floors to 66
  EXPECT_TRUE(Eval(Make<DskMonsterHPPercentOperand>(DskOperand::EQUAL, 66).Get()));
  // No maximum measures 0 instead of dividing by it.
  monster->maxHitPoints = 0;
  EXPECT_TRUE(Eval(Make<DskMonsterHPPercentOperand>(DskOperand::EQUAL, 0).Get()));
  EXPECT_EQ(DskParamCheckOperand::Percent(5, 0), 0);
  // A measured value above the range counts as its top.
  monster->maxHitPoints = 10;
  // 30 of 10 would be 300 percent; the measured value is cut to 100 before it is compared.
  monster->hitPoints = 30;
  EXPECT_TRUE(Eval(Make<DskMonsterHPPercentOperand>(DskOperand::EQUAL, 100).Get()));
}

TEST_F(OperandsTest, ValuesAreClampedIntoTheRangeWhenSet) {
  struct Case {
    StrongRef<DskParamCheckOperand> operand;
    int32_t set, stored;
  };
  // One case for each kind of outcome: 150 falls to 100, -5 rises to 0, 2 falls to 1, 70000 falls
  // to 65000, and 1234 lies inside its range and stays. The comparison and value passed to Make
  // are fillers, since the loop sets the value again.
  const Case cases[] = {
      {Make<DskMonsterHPPercentOperand>(1, 0), 150, 100}, {Make<DskMonsterBlockOperand>(1, 0), -5, 0},
      {Make<DskMonsterBossOperand>(1, 0), 2, 1},          {Make<DskHeroHPOperand>(1, 0), 70000, 65000},
      {Make<DskMonsterStrengthOperand>(1, 0), 1234, 1234},
  };
  for (const Case& c : cases) {
    c.operand->SetValue(c.set);
    EXPECT_EQ(c.operand->GetValue(), c.stored) << c.operand->GetClass()->GetName();
    auto* property = c.operand->GetClass()->FindValueProperty("Value min, max");
    ASSERT_NE(property, nullptr);
  }
  auto* value = cases[0].operand->GetClass()->FindValueProperty("Value");
  ASSERT_NE(value, nullptr);
  // Text set through the property is clamped as SetValue clamps it. The operand holds 100 from the
  // loop by now, so reading 0 shows that the write took place and was raised from -7.
  EXPECT_TRUE(value->SetText(cases[0].operand.Get(), "-7"));
  EXPECT_EQ(cases[0].operand->GetValue(), 0);
}

TEST_F(OperandsTest, ComparisonsAndCombinations) {
  // Codes 0 to 3 each get a pair that satisfies them. Code 4 is false for 3 and 2, the same pair
  // that satisfied code 3, so an unknown code never passes.
  EXPECT_TRUE(DskOperand::Compare(0, 1, 2));
  EXPECT_TRUE(DskOperand::Compare(1, 2, 2));
  EXPECT_TRUE(DskOperand::Compare(2, 1, 2));
  EXPECT_TRUE(DskOperand::Compare(3, 3, 2));
  EXPECT_FALSE(DskOperand::Compare(4, 3, 2));

  StrongRef<DskLogicOperand> logic(new DskLogicOperand("logic"));
  // A group with no operands sets no condition and so holds.
  EXPECT_TRUE(Eval(logic.Get()));  // empty
  auto* no = new DskDummyOperand("no");
  logic->InsertObject(no, DskLogicOperand::OPERANDS, 1);
  for (int32_t mode : {0, 1, 2}) {
    logic->combineMode = mode;
    EXPECT_FALSE(Eval(logic.Get())) << mode;  // one operand: its own value
  }
  auto* yes = new DskDummyOperand("yes");
  yes->value = true;
  logic->InsertObject(yes, DskLogicOperand::OPERANDS, 1);
  // With one false and one true operand, mode 1 alone is satisfied; modes 0 and 2 both give false.
  const bool expected[] = {false, true, false};
  for (int32_t mode : {0, 1, 2}) {
    logic->combineMode = mode;
    EXPECT_EQ(Eval(logic.Get()), expected[mode]) << mode;
  }
}

TEST_F(OperandsTest, DistanceBandsFromTheArenaCentre) {
  struct Case {
    float distance;
    uint8_t band;
  };
  // The pairs sit on both sides of each edge, and an edge belongs to the band that starts there:
  // 100 up to 370 is band 0, 370 up to 750 is band 1. Band 2 covers both ends, under 100 and from
  // 750 on.
  const Case cases[] = {{80, 2}, {99, 2}, {100, 0}, {369, 0}, {370, 1}, {749, 1}, {750, 2}, {800, 2}};
  StrongRef<DskDistanceOperand> operand(new DskDistanceOperand("band"));
  for (const Case& c : cases) {
    PlaceAt(c.distance);
    // The static lookup and the operand must agree, as the operand is given the band that the
    // lookup is expected to return.
    EXPECT_EQ(DskOperand::GetDistanceBand(arena.Get(), {monster->x, monster->y}), c.band) << c.distance;
    operand->band = c.band;
    EXPECT_TRUE(Eval(operand.Get())) << c.distance;
  }
}

TEST_F(OperandsTest, TurnAndTormentUseTheirDefaults) {
  StrongRef<DskTurnOperand> turn(new DskTurnOperand("turn"));
  arena->SetRound(1);
  EXPECT_FALSE(Eval(turn.Get()));  // -1 is never a turn
  turn->turn = 1;
  EXPECT_TRUE(Eval(turn.Get()));

  // The fixture's hero has no torments to tell: no local hero, so -1.
  StrongRef<DskTormentOperand> torment(new DskTormentOperand("torment"));
  EXPECT_EQ(DskTormentOperand::GetLocalTormentLevel(arena.Get()), -1);
  // The level is -1 here, and an operand left at its defaults still accepts it.
  EXPECT_TRUE(Eval(torment.Get()));

  // The remote hero joins first with 3 points. A lookup that took the first hero instead of the
  // local one would return 3, and the comparison with 10 below would fail.
  StrongRef<TormentHero> remote(new TormentHero("remote")), local(new TormentHero("local"));
  remote->local = false;
  remote->points = 3;
  local->points = 12;
  StrongRef<DskCharacterObj> a = arena->CreateCharacterObj(remote.Get()), b = arena->CreateCharacterObj(local.Get());
  EXPECT_EQ(DskTormentOperand::GetLocalTormentLevel(arena.Get()), 12);
  torment->comparison = DskOperand::GREATER;
  torment->torment = 10;
  EXPECT_TRUE(Eval(torment.Get()));
}

TEST_F(OperandsTest, HeroOperandsReadTheHeroInTheMonstersSector) {
  hero->piles->SetHP(30, "test");
  hero->piles->SetMaxHP(40, "test");
  hero->piles->SetBlock(6, "test");
  hero->piles->SetMana(2, "test");
  // Hero and monster stand on the same point and therefore in the same sector, which is how the
  // operands find the hero. 30 of 40 HP gives the 75 percent expected below.
  figure->x = monster->x = 900;
  figure->y = monster->y = 800;
  EXPECT_TRUE(Eval(Make<DskHeroHPOperand>(DskOperand::EQUAL, 30).Get()));
  EXPECT_TRUE(Eval(Make<DskHeroHPPercOperand>(DskOperand::EQUAL, 75).Get()));
  EXPECT_TRUE(Eval(Make<DskHeroBlockOperand>(DskOperand::EQUAL, 6).Get()));
  EXPECT_TRUE(Eval(Make<DskHeroManaOperand>(DskOperand::EQUAL, 2).Get()));
  // With nobody in the sector there is nothing to measure: false, whatever the comparison.
  const int32_t sector = arena->GetSpace().GetSectorIndex(monster->x, monster->y);
  // Walks the hero round a circle of radius 200 in steps of 0.1 radian until its sector differs
  // from the monster's. The bound 6.3 is just over a full turn, so the loop ends in any case, and
  // the assertion after it confirms that the sector is empty.
  for (float angle = 0; angle < 6.3f && arena->GetSpace().GetSectorIndex(figure->x, figure->y) == sector; angle += 0.1f) {
    figure->x = 800 + 200 * std::cos(angle);
    figure->y = 800 + 200 * std::sin(angle);
  }
  ASSERT_EQ(DskOperand::FindHeroInSector(arena.Get(), monster.Get()), nullptr);
  // NOT_EQUAL 30 and EQUAL 0 would both hold if a missing hero were measured as 0, so false here
  // means that no comparison was made.
  EXPECT_FALSE(Eval(Make<DskHeroHPOperand>(DskOperand::NOT_EQUAL, 30).Get()));
  EXPECT_FALSE(Eval(Make<DskHeroManaOperand>(DskOperand::EQUAL, 0).Get()));
}

TEST_F(OperandsTest, IntentOperandMatchesTheRunningActionOrTheHistory) {
  StrongRef<DskIntentOperand> operand(new DskIntentOperand("used"));
  EXPECT_TRUE(Eval(operand.Get()));  // no intent named
  auto* named = new DskMonsterSpecialAction("named");
  operand->InsertObject(named, DskIntentOperand::INTENT);
  // Nothing is running and the history is empty, so a named intent has nothing to match.
  EXPECT_FALSE(Eval(operand.Get()));
  StrongRef<DskMonsterSpecialAction> other(new DskMonsterSpecialAction("other"));
  monster->AppendToActionHistory(other.Get());
  EXPECT_TRUE(Eval(operand.Get()));  // same class
  operand->matchMode = 1;
  // Mode 1 asks for more than the same class: with a different prefix the action in the history no
  // longer matches.
  other->utfPrefixOverride = "another";
  EXPECT_FALSE(Eval(operand.Get()));
  monster->SetRunningAction(named);
  EXPECT_TRUE(Eval(operand.Get()));
  // An unknown mode gives false even though the named action itself is still running.
  operand->matchMode = 9;
  EXPECT_FALSE(Eval(operand.Get()));
}

}  // namespace
