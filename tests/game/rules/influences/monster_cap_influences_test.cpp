// The cap on the hardest-hitting monsters' attacks, the exhaust of a card that killed a chosen kind
// of monster, and the feeder belt's draws for crystals.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/feeder_belt_influence.h"
#include "game/rules/influences/limit_highest_monster_damage_influence.h"
#include "game/rules/influences/nonchalant_influence.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

// Attackers of known strength are placed around the hero, and their damage is read back through
// the same hook that the influences change. The cap tests depend on order: a frame has to pass
// before the choice of capped monsters is read, and the phases decide whether that choice may
// still change. The card and draw tests share one influence across their cases and change its
// class parameters between them, so each case must clean up the monsters and uses it leaves.
class MonsterCapTest : public TurnRuleFixture {
 protected:
  // The attack intent matters as much as the strength: a monster without one is passed over when
  // the hardest hitters are chosen.
  StrongRef<DskMonsterObj> Attacker(float x, float y, int16_t strength) {
    StrongRef<DskMonsterObj> monster = AddMonster(x, y);
    monster->strength = strength;
    monster->SetIntent(new DskMonsterAttackAction("smash"));
    return monster;
  }
  // Reads the strength at the time of the call, so a test that raises it sees the new value go
  // through the cap.
  int16_t Damage(DskMonsterObj* monster) {
    return DskInfluenceHooks::ModifyMonsterDamage(influences, monster, figure.Get(), monster->strength);
  }
};

TEST_F(MonsterCapTest, TheCapFallsOnTheCounterHardestHittersChosenDuringTheHeroesTurn) {
  DskInfluenceClass* cap = AddClass("cap", "DskLimitHighestMonsterDamageInfluence", 2, 2);
  Set<ParamObjectInt>(cap, "Damage limit", 6);
  Set<ParamObjectBool>(cap, "Owner only", false);
  StrongRef<DskMonsterObj> a = Attacker(60, 0, 12), b = Attacker(90, 0, 9), c = Attacker(120, 0, 15);
  StrongRef<DskMonsterObj> idle = AddMonster(150, 0);
  // The strongest monster by far, but without an attack intent. If it were counted it would take
  // one of the two capped places, and the 12 would go uncapped.
  idle->strength = 40;
  auto* limiter = Push<DskLimitHighestMonsterDamageInfluence>("cap");
  Frame(0.01f);
  std::vector<uint32_t> capped = limiter->GetCappedMonsters();
  // Both lists are sorted by id because the order in which the influence keeps its monsters is not
  // part of the promise.
  std::sort(capped.begin(), capped.end());
  std::vector<uint32_t> expected = {a->id, c->id};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(capped, expected);
  struct Case {
    DskMonsterObj* monster;
    int16_t damage;
  };
  // The counter of 2 picks 15 and 12, which are both lowered to the limit of 6. The 9 is above the
  // limit too but is third in line, so it stays.
  for (const Case& k : {Case{a.Get(), 6}, Case{b.Get(), 9}, Case{c.Get(), 6}}) EXPECT_EQ(Damage(k.monster), k.damage);

  // From the end of the heroes' turn the choice stands even when the intents change; the next turn
  // start chooses again.
  RunPhase(limiter, Phase::PHASE_HEROES_TURN_END);
  // Changed after the heroes' turn has ended, when the choice is fixed, so the 30 goes through
  // whole. At the next turn start the ranking is 30, 15, 12, and the 12 is the one left uncapped.
  b->strength = 30;
  Frame(0.01f);
  EXPECT_EQ(Damage(b.Get()), 30);
  EXPECT_EQ(Damage(a.Get()), 6);
  RunPhase(limiter, Phase::PHASE_TURN_START);
  Frame(0.01f);
  EXPECT_EQ(Damage(b.Get()), 6);
  EXPECT_EQ(Damage(a.Get()), 12);
}

TEST_F(MonsterCapTest, OwnerOnlyCapsNothingOutsideTheHeroSector) {
  arena->GetSpace().Init(3, arena.Get(), 1, 0.0f, 0.0f);
  figure->x = 0.0f;
  figure->y = 100.0f;
  // The sector comes from the arena's own lookup, so the split into near and far does not depend
  // on where the sector borders lie.
  const int32_t heroSector = arena->GetSpace().GetSectorIndex(figure->x, figure->y);
  const Vyr::Point2D<float> spots[] = {{0.0f, 140.0f}, {0.0f, -140.0f}, {120.0f, -60.0f}, {-120.0f, -60.0f}};
  std::vector<StrongRef<DskMonsterObj>> near, far;
  for (const auto& spot : spots) {
    const bool same = arena->GetSpace().GetSectorIndex(spot.x, spot.y) == heroSector;
    (same ? near : far).push_back(Attacker(spot.x, spot.y, same ? 8 : 50));
  }
  // Without these two checks an empty group would let its loop below pass without testing
  // anything. Since at least one of the four spots is far, at most three are near, and the counter
  // of 3 covers them all.
  ASSERT_FALSE(near.empty());
  ASSERT_FALSE(far.empty());
  DskInfluenceClass* cap = AddClass("cap", "DskLimitHighestMonsterDamageInfluence", 2, 3);
  Set<ParamObjectInt>(cap, "Damage limit", 5);
  Set<ParamObjectBool>(cap, "Owner only", true);
  auto* limiter = Push<DskLimitHighestMonsterDamageInfluence>("cap");
  Frame(0.01f);
  for (auto& monster : near) EXPECT_EQ(Damage(monster.Get()), 5);
  for (auto& monster : far) EXPECT_EQ(Damage(monster.Get()), 50);
  EXPECT_EQ(limiter->GetCappedMonsters().size(), near.size());
}

TEST_F(MonsterCapTest, AKillExhaustsItsCardForTheChosenKindsButNeverOnTheLastMonster) {
  DskCardClass* strike = AddCard("strike", 0, "");
  DskInfluenceClass* calm = AddClass("calm", "DskNonchalantInfluence", 1, 1);
  Push<DskNonchalantInfluence>("calm");
  StrongRef<DskMonsterClass> common(new DskMonsterClass("rat"));
  StrongRef<DskMonsterClass> finalBoss(new DskMonsterClass("warden"));
  finalBoss->boss = true;
  // Both boss kinds have the boss flag and a range that reaches 12. They differ in where it
  // starts, 12 here against 4 for the other, and that sets boss apart from miniboss.
  finalBoss->floorRange = {12, 12};
  StrongRef<DskMonsterClass> miniboss(new DskMonsterClass("brute"));
  miniboss->boss = true;
  miniboss->floorRange = {4, 12};
  struct Case {
    const char* what;
    DskMonsterClass* kind;
    bool bosses, minibosses, commons, lastMonster;
    bool exhausted;
  };
  const Case cases[] = {
      {"common with commons", common.Get(), false, false, true, false, true},
      {"common without", common.Get(), true, true, false, false, false},
      {"floor-12 boss is a boss", finalBoss.Get(), true, false, false, false, true},
      {"floor-12 boss is no miniboss", finalBoss.Get(), false, true, false, false, false},
      {"other boss is a miniboss", miniboss.Get(), false, true, false, false, true},
      {"other boss is no boss", miniboss.Get(), true, false, false, false, false},
      {"last monster", common.Get(), true, true, true, true, false},
  };
  uint16_t cardId = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The influence was pushed once before the loop, so these changes show that it reads its class
    // parameters at the time of the kill.
    Set<ParamObjectBool>(calm, "Include Bosses", c.bosses);
    Set<ParamObjectBool>(calm, "Include Minibosses", c.minibosses);
    Set<ParamObjectBool>(calm, "Include common monsters", c.commons);
    StrongRef<DskMonsterObj> victim = AddMonster(50, 0);
    victim->SetMonsterClass(c.kind);
    StrongRef<DskMonsterObj> bystander;
    // A second monster keeps the victim from being the last one, which would rule out the exhaust
    // whatever the parameters say.
    if (!c.lastMonster) bystander = AddMonster(90, 0);
    // Each case gets a card id of its own, and the count below looks for that very card, so cards
    // exhausted by earlier cases do not disturb it.
    DskCardInstance* card = AddCardTo(strike, PILE_PLAYED, ++cardId);
    DskCardContextCache cache;
    cache.cardInstanceId = cardId;
    victim->hitPoints = 0;
    TakeUsed();
    DskInfluenceHooks::OnMonsterKilled(influences, arena.Get(), victim.Get(), figure.Get(), &cache);
    const auto exhaust = hero->piles->Pile(PILE_EXHAUST);
    EXPECT_EQ(std::count(exhaust.begin(), exhaust.end(), card), c.exhausted ? 1 : 0);
    EXPECT_EQ(TakeUsed(), c.exhausted ? 1 : 0);
    // Both monsters leave the arena, because the last case needs its victim to be alone.
    arena->RemoveObject(victim.Get());
    if (bystander) arena->RemoveObject(bystander.Get());
  }

  // A qualifying kill without the card in the piles is logged; no card context, nothing at all.
  Set<ParamObjectBool>(calm, "Include common monsters", true);
  StrongRef<DskMonsterObj> victim = AddMonster(50, 0), bystander = AddMonster(90, 0);
  victim->SetMonsterClass(common.Get());
  DskCardContextCache lost;
  // The cases above used ids 61 to 67, so no card in the piles answers to this one.
  lost.cardInstanceId = 999;
  VyrTest::LogCapture log;
  DskInfluenceHooks::OnMonsterKilled(influences, arena.Get(), victim.Get(), figure.Get(), &lost);
  EXPECT_TRUE(log.Contains("DskNonchalantInfluence::OnMonsterKilled -> Card 999 not found"));
  TakeUsed();
  DskInfluenceHooks::OnMonsterKilled(influences, arena.Get(), victim.Get(), figure.Get(), nullptr);
  EXPECT_EQ(TakeUsed(), 0);
}

TEST_F(MonsterCapTest, TheFeederBeltAddsCounterCardsPerCrystalToTheNextDraw) {
  AddClass("crystals", "DskCountingInfluence", 1, 3);
  Push("crystals");
  Ally ally = AddAlly("ally");
  DskInfluenceClass* belt = AddClass("belt", "DskFeederBeltInfluence", 1, 2);
  auto* feeder = Push<DskFeederBeltInfluence>("belt");
  struct Case {
    bool self, others;
    int32_t own, other;
  };
  // Three crystals times the belt's counter of 2 make 6 extra cards, so a draw of 5 becomes 11. It
  // is still 11 in the third case, which shows that the bonus is worked out anew each round and
  // does not pile up.
  for (const Case& c : {Case{true, false, 11, 5}, Case{false, true, 5, 11}, Case{true, true, 11, 11}}) {
    SCOPED_TRACE(testing::Message() << c.self << c.others);
    Set<ParamObjectBool>(belt, "Add to self", c.self);
    Set<ParamObjectBool>(belt, "Add to others", c.others);
    // The crystals are counted in this phase and the result is shown at the following turn start,
    // so the two phases have to run in this order. The uses are emptied in between to leave just
    // the one from the turn start.
    RunPhase(feeder, Phase::PHASE_MONSTERS_TURN_END);
    TakeUsed();
    RunPhase(feeder, Phase::PHASE_TURN_START);
    EXPECT_EQ(TakeUsed(), 1);
    EXPECT_EQ(DskInfluenceHooks::ModifyTurnDraw(influences, figure.Get(), 5), c.own);
    EXPECT_EQ(DskInfluenceHooks::ModifyTurnDraw(influences, ally.figure.Get(), 5), c.other);
  }
  // Without crystals at the end of the monsters' turn the next start shows nothing.
  HeroGroup()->FindInfluenceByClass("crystals")->SetCounter(0);
  RunPhase(feeder, Phase::PHASE_MONSTERS_TURN_END);
  TakeUsed();
  RunPhase(feeder, Phase::PHASE_TURN_START);
  EXPECT_EQ(TakeUsed(), 0);
  // The 6 from the last round must be replaced by 0, not kept.
  EXPECT_EQ(feeder->GetExtraDraw(), 0);
}

}  // namespace
}  // namespace InfluenceTest
