// The mana and draw rules: random turn mana, blocked mana gains, stamina for unspent mana, mana
// for damage dealt and a card for every few draws.
#include <gtest/gtest.h>

#include <set>

#include "game/rules/board/character_mana_controller.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/cant_get_mana_influence.h"
#include "game/rules/influences/every_draw_card_influence.h"
#include "game/rules/influences/lie_in_wait_influence.h"
#include "game/rules/influences/pickle_jar_influence.h"
#include "game/rules/influences/randomize_mana_influence.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

class ManaDrawRuleTest : public TurnRuleFixture {};

TEST_F(ManaDrawRuleTest, TurnManaGainsDamageAndDrawsFollowTheirRules) {
  // Random turn mana replaces the base 3 by a draw between the bounds; bounds the wrong way round
  // give the lower one.
  DskInfluenceClass* random = AddClass("dice", "DskRandomizeManaInfluence", 1, 0);
  struct ManaCase {
    int32_t min, max;
    std::set<int32_t> expected;
  };
  const ManaCase manaCases[] = {{2, 5, {2, 3, 4, 5}}, {4, 1, {4}}, {-3, 0, {0}}};
  for (const ManaCase& c : manaCases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    Set<ParamObjectInt>(random, "Min mana", c.min);
    Set<ParamObjectInt>(random, "Max mana", c.max);
    auto* dice = Push<DskRandomizeManaInfluence>("dice");
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) {
      const int32_t mana = DskInfluenceHooks::ModifyTurnMana(influences, arena.Get(), figure.Get(), 3);
      EXPECT_EQ(dice->GetCounter(), mana);
      seen.insert(mana);
    }
    EXPECT_EQ(seen, c.expected);
    // Another hero's mana is not this influence's.
    StrongRef<Hero> otherHero(new Hero("other"));
    StrongRef<DskCharacterObj> other = arena->CreateCharacterObj(otherHero.Get());
    EXPECT_EQ(dice->ModifyTurnMana(arena.Get(), other.Get(), 3), 3);
    dice->MarkForRemoval();
    Frame(0.01f);
  }

  // Can't get mana: the mana part of a card's gains is lost, its block is not; the rule ends with
  // the heroes' turn.
  AddClass("drought", "DskCantGetManaInfluence", 1, 1);
  auto* drought = Push<DskCantGetManaInfluence>("drought");
  struct GainCase {
    uint8_t kind;
    int32_t value, expected;
  };
  const GainCase gains[] = {{3, 2, 0}, {0, 3, 3}, {3, -1, -1}, {1, 4, 4}};
  for (const GainCase& g : gains)
    EXPECT_EQ(DskInfluenceHooks::GetModifiedParamValue(influences, Context(), g.kind, figure.Get(), g.value),
              g.expected)
        << int(g.kind) << " " << g.value;
  RunPhase(drought, Phase::PHASE_HEROES_TURN_END);
  Frame(0.01f);
  EXPECT_EQ(HeroGroup()->FindInfluenceByClass("drought"), nullptr);
  EXPECT_EQ(DskInfluenceHooks::GetModifiedParamValue(influences, Context(), 3, figure.Get(), 2), 2);

  // The pickle jar counts HP its hero's hits take, pays "Mana gain" once when the sum reaches the
  // threshold and starts again at the next turn start.
  DskInfluenceClass* jar = AddClass("jar", "DskPickleJarInfluence", 1, 0);
  Set<ParamObjectInt>(jar, "Damage threshold", 15);
  Set<ParamObjectInt>(jar, "Mana gain", 2);
  auto* pickle = Push<DskPickleJarInfluence>("jar");
  StrongRef<DskMonsterObj> monster = AddMonster(100, 0);
  StrongRef<Hero> otherHero(new Hero("other"));
  StrongRef<DskCharacterObj> other = arena->CreateCharacterObj(otherHero.Get());
  struct Hit {
    EmwDungObj* source;
    int32_t hpLost, counter;
    size_t manaGains;
  };
  const Hit hits[] = {{figure.Get(), 10, 10, 0}, {other.Get(), 9, 10, 0}, {figure.Get(), 0, 10, 0},
                      {figure.Get(), 8, 18, 1},  {figure.Get(), 7, 18, 1}};
  for (const Hit& h : hits) {
    DskInfluenceHooks::OnMonsterDamaged(influences, arena.Get(), monster.Get(), h.source, h.hpLost, 0, 0);
    EXPECT_EQ(pickle->GetCounter(), h.counter) << h.hpLost;
    EXPECT_EQ(Queued<DskCharacterManaController>(figure.Get()).size(), h.manaGains) << h.hpLost;
  }
  EXPECT_EQ(Queued<DskCharacterManaController>(figure.Get()), std::vector<int32_t>{2});
  RunPhase(pickle, Phase::PHASE_TURN_START);
  EXPECT_EQ(pickle->GetCounter(), 0);
  EXPECT_FALSE(pickle->HasFiredThisTurn());
  // Only a card whose damage goes past the monster's block lights the jar up.
  monster->block = 5;
  pickle->OnCardDamagesMonster(figure.Get(), monster.Get(), Context(), 5);
  EXPECT_FALSE(pickle->GetActive());
  pickle->OnCardDamagesMonster(figure.Get(), monster.Get(), Context(), 6);
  EXPECT_TRUE(pickle->GetActive());

  // Every third draw gives a card; with ten cards in hand it goes to the discard pile.
  DskInfluenceClass* every = AddClass("every", "DskEveryDrawCardInfluence", 1, 3);
  Set<ParamObjectInt>(every, "Counter", 3);
  Set<ParamObjectString>(every, "Card id", "spark");
  AddCard("spark", 1, "");
  DskCardClass* plain = AddCard("plain", 0, "");
  for (uint16_t id = 1; id <= 12; ++id) AddCardTo(plain, PILE_DRAW, id);
  auto* draws = Push<DskEveryDrawCardInfluence>("every");
  auto sparks = [&](uint8_t pile) {
    int count = 0;
    for (DskCardInstance* card : hero->piles->Pile(pile)) count += card->GetCardClass()->GetName() == "spark";
    return count;
  };
  const int32_t counters[] = {2, 1, 3, 2, 1, 3};
  for (int32_t expected : counters) {
    hero->piles->DrawCards(1);
    EXPECT_EQ(draws->GetCounter(), expected);
  }
  EXPECT_EQ(sparks(PILE_HAND), 2);
  while (hero->piles->PileSize(PILE_HAND) < DskCharacterDungeonComponent::kMaxHandSize)
    AddCardTo(plain, PILE_HAND, uint16_t(100 + hero->piles->PileSize(PILE_HAND)));
  draws->GiveCard(hero->piles.Get());
  EXPECT_EQ(sparks(PILE_HAND), 2);
  EXPECT_EQ(sparks(PILE_DISCARD), 1);
}

TEST_F(ManaDrawRuleTest, OnlyExtraDrawsCountDuringTheHeroesTurn) {
  DskInfluenceClass* every = AddClass("every", "DskEveryDrawCardInfluence", 1, 3);
  Set<ParamObjectBool>(every, "Only extra cards", true);
  DskCardClass* plain = AddCard("plain", 0, "");
  for (uint16_t id = 1; id <= 6; ++id) AddCardTo(plain, PILE_DRAW, id);
  auto* draws = Push<DskEveryDrawCardInfluence>("every");
  const std::pair<int32_t, int32_t> phases[] = {{Phase::PHASE_MONSTERS_TURN_END, 3},
                                                {Phase::PHASE_HEROES_TURN_END, 3},
                                                {Phase::PHASE_TURN_START, 2}};
  for (auto [phase, counter] : phases) {
    RunPhase(draws, phase);
    hero->piles->DrawCards(1);
    EXPECT_EQ(draws->GetCounter(), counter) << phase;
  }
}

TEST_F(ManaDrawRuleTest, UnspentManaAtTheTurnsEndBecomesStamina) {
  AddClass("stamina", "DskCountingInfluence", 1, 0);
  DskInfluenceClass* wait = AddClass("wait", "DskLieInWaitInfluence", 1, 2);
  Set<ParamObjectString>(wait, "Influence name", "stamina");
  auto* lieInWait = Push<DskLieInWaitInfluence>("wait");
  struct Case {
    int16_t mana;
    int32_t stamina;
  };
  const Case cases[] = {{0, 0}, {1, 2}, {3, 4}};
  for (const Case& c : cases) {
    hero->piles->mana = c.mana;
    RunPhase(lieInWait, Phase::PHASE_HEROES_TURN_END);
    Vyr::VectorFile record;
    lieInWait->EncodeExecution(&record, {Phase::PHASE_HEROES_TURN_END, battle.Get(), figure->id});
    EXPECT_EQ(record.Bytes(), std::vector<uint8_t>{uint8_t(c.mana > 0 ? 1 : 0)});
    EXPECT_EQ(influences->CountInfluence("stamina", figure->id, DskInfluenceController::COUNT_SUM_COUNTERS),
              c.stamina)
        << c.mana;
  }
  // A stamina class that does not exist is logged and gives nothing.
  Set<ParamObjectString>(wait, "Influence name", "missing");
  hero->piles->mana = 2;
  RunPhase(lieInWait, Phase::PHASE_HEROES_TURN_END);
  EXPECT_EQ(influences->CountInfluence("stamina", figure->id, DskInfluenceController::COUNT_SUM_COUNTERS), 4);
}

}  // namespace
}  // namespace InfluenceTest
