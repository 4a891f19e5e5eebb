// Influences that change card costs for a while and that limit how many cards the party may use.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/storage/vector_file.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/influences/arcane_stupor_influence.h"
#include "game/rules/influences/change_card_cost_influence.h"
#include "game/rules/influences/modify_cards_cost_permanent_influence.h"
#include "game/rules/influences/magic_barrier_influence.h"
#include "game/rules/influences/sinister_reverence_influence.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/influences/card_side_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

// The class adds nothing to the fixture; it gives these tests a suite name of their own.
class CardCostTest : public CardSideFixture {};

// Each case deals its hand to a new hero, runs the turn start to change costs and the end of the
// heroes' turn to restore them. The costs are compared with the dealt ones at both points.
TEST_F(CardCostTest, ChangedHandCostsHoldForTheHeroesTurnOnly) {
  DskInfluenceClass* cls = AddClass("cost_curse", "DskChangeCardCostInfluence", 1, 1);
  DskCardClass* strike = AddCard("strike", 0, "");
  struct Case {
    int32_t counter;
    float addition, multiplier;
    std::vector<int16_t> hand;
    // Empty when the choice is random; then `changed` cards differ.
    std::vector<int16_t> expected;
    size_t changed;
  };
  // Costs stop at zero, and halves are cut down: 3 x 0.5 = 1.5 becomes 1. In the first case the
  // counter of 2 reliably hits the cards costing 1 and 3, so a card whose cost would not change
  // does not use up a pick. A counter above the hand size, as in the second case, changes whatever
  // can be changed.
  const Case cases[] = {
      {2, -1.0f, 1.0f, {0, 1, 3}, {0, 0, 2}, 2},
      {5, 0.0f, 0.5f, {3, 2, 0}, {1, 1, 0}, 2},
      {3, 2.0f, 1.0f, {0, 4}, {2, 6}, 2},
      {1, -1.0f, 1.0f, {1, 2, 3}, {}, 1},
      {0, -1.0f, 1.0f, {1, 2}, {1, 2}, 0},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << round);
    Set<ParamObjectFloat>(cls, "Cost addition", c.addition);
    Set<ParamObjectFloat>(cls, "Cost multiplier", c.multiplier);
    // The round number goes into the name so that every case has a hero of its own, and it is
    // raised here for the next case's trace.
    DskCharacterObj* owner = AddHero("hero " + std::to_string(round++));
    // This relies on AddHero appending to `otherHeroes`, so the last entry is the hero just made.
    // Nothing may add another hero in between.
    Hero* ownerHero = otherHeroes.back().Get();
    for (int16_t cost : c.hand) Deal(strike, cost, PILE_HAND, ownerHero);
    StrongRef<DskChangeCardCostInfluence> curse = Make<DskChangeCardCostInfluence>("cost_curse", owner->id);
    curse->SetCounter(c.counter);

    RunPhase(curse.Get(), Phase::PHASE_TURN_START);
    const std::vector<int16_t> during = HandCosts(ownerHero);
    // With a counter of 1 and three cards that could change, the pick is random. Only the number
    // of differing costs can be checked then, which the loop below does for every case.
    if (!c.expected.empty()) {
      EXPECT_EQ(during, c.expected);
    }
    size_t differing = 0;
    for (size_t i = 0; i < during.size(); ++i) differing += during[i] != c.hand[i];
    EXPECT_EQ(differing, c.changed);
    // The influence keeps a record of exactly the cards it altered, and the end of the turn works
    // from that record. A card left at its old cost is not listed.
    EXPECT_EQ(curse->ChangedCards().size(), c.changed);

    RunPhase(curse.Get(), Phase::PHASE_HEROES_TURN_END);
    EXPECT_EQ(HandCosts(ownerHero), c.hand);
    EXPECT_TRUE(curse->ChangedCards().empty());
  }
}

TEST_F(CardCostTest, ACardGoneBeforeTheTurnEndsLeavesTheOthersReverted) {
  // The starting counter of 3 equals the size of the hand, so all three cards are changed and no
  // random choice affects the test.
  DskInfluenceClass* cls = AddClass("cost_curse", "DskChangeCardCostInfluence", 1, 3);
  Set<ParamObjectFloat>(cls, "Cost addition", -1.0f);
  Set<ParamObjectFloat>(cls, "Cost multiplier", 1.0f);
  DskCardClass* strike = AddCard("strike", 0, "");
  DskCardInstance* first = Deal(strike, 2);
  DskCardInstance* second = Deal(strike, 3);
  DskCardInstance* third = Deal(strike, 4);
  DskChangeCardCostInfluence* curse = Push<DskChangeCardCostInfluence>("cost_curse");
  RunPhase(curse, Phase::PHASE_TURN_START);
  ASSERT_EQ(HandCosts(), (std::vector<int16_t>{1, 2, 3}));

  // The first changed card leaves the hero's piles (its id no longer answers).
  first->Params().values[8] = 999;
  // The capture starts after the costs were changed, so the single message counted below comes
  // from the reverting.
  VyrTest::LogCapture log;
  RunPhase(curse, Phase::PHASE_HEROES_TURN_END);
  // Index 3 of the values is the card's cost. The missing card comes first in the hand, yet the
  // two after it get their old costs back.
  EXPECT_EQ(second->Params().values[3], 3);
  EXPECT_EQ(third->Params().values[3], 4);
  EXPECT_EQ(log.Count("Card was modified but wasn't found"), 1u);
  // The entry of the lost card is dropped as well, so it is not looked for again in a later turn.
  EXPECT_TRUE(curse->ChangedCards().empty());
}

TEST_F(CardCostTest, ArcaneStuporRaisesAttacksWhileItsCardIsInHand) {
  DskInfluenceClass* cls = AddClass("stupor", "DskArcaneStuporInfluence", 1, 1);
  Set<ParamObjectString>(cls, "Stupor card id", std::string("dazed"));
  Set<ParamObjectCardType>(cls, "Card type", uint8_t{0});
  // The second argument of AddCard is the type that "Card type" is matched with: 0 for the strikes
  // that shall be raised, 1 for the guard that shall not.
  DskCardClass* attack = AddCard("strike", 0, "");
  DskCardClass* skill = AddCard("guard", 1, "");
  DskCardClass* dazed = AddCard("dazed", 3, "");
  DskCardInstance* inHand = Deal(attack, 1);
  // This card lies in the draw pile, to show that the raise reaches beyond the hand. Only the
  // stupor card itself has to be in the hand.
  DskCardInstance* inDraw = Deal(attack, 2, PILE_DRAW);
  DskCardInstance* guard = Deal(skill, 1);
  // The lambda reads the cards afresh at each call. The guard comes last and has to stay at 1
  // throughout.
  auto costs = [&]() {
    return std::vector<int16_t>{inHand->Params().values[3], inDraw->Params().values[3], guard->Params().values[3]};
  };
  Push<DskArcaneStuporInfluence>("stupor");
  Frame(0.016f);
  EXPECT_EQ(costs(), (std::vector<int16_t>{1, 2, 1}));

  DskCardInstance* stuporCard = Deal(dazed, 0);
  Frame(0.016f);
  // The counter of 1 is added to both strikes: 1 becomes 2 and 2 becomes 3.
  EXPECT_EQ(costs(), (std::vector<int16_t>{2, 3, 1}));
  // Raised once only, however many frames pass.
  Frame(0.016f);
  EXPECT_EQ(costs(), (std::vector<int16_t>{2, 3, 1}));
  // A card that arrives later is raised too.
  DskCardInstance* late = Deal(attack, 0, PILE_DISCARD);
  Frame(0.016f);
  EXPECT_EQ(late->Params().values[3], 1);

  // The stupor card leaves the hand: the next frame lowers every raised card.
  Move(stuporCard, PILE_DISCARD);
  // The move alone changes no cost; the influence looks at the hand only when a frame passes.
  EXPECT_EQ(costs(), (std::vector<int16_t>{2, 3, 1}));
  Frame(0.016f);
  EXPECT_EQ(costs(), (std::vector<int16_t>{1, 2, 1}));
  EXPECT_EQ(late->Params().values[3], 0);

  // Back in hand, raised again.
  Move(stuporCard, PILE_HAND);
  Frame(0.016f);
  EXPECT_EQ(costs(), (std::vector<int16_t>{2, 3, 1}));
}

TEST_F(CardCostTest, PermanentCostFollowsTheLinkedMonstersLife) {
  // The last argument, 2, is the amount added, so the guard goes from 1 to 3 while the linked
  // monster lives.
  DskInfluenceClass* cls = AddClass("skull_tax", "DskModifyCardsCostPermanentInfluence", 1, 2);
  Set<ParamObjectString>(cls, "Linked monster name", std::string("skull"));
  Set<ParamObjectCardType>(cls, "Card type", uint8_t{1});
  StrongRef<DskMonsterClass> skullClass(new DskMonsterClass("skull"));
  // The monster starts without the "skull" class, so the first frame must leave the costs alone.
  // It gets the class further down.
  StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  DskCardInstance* guard = Deal(AddCard("guard", 1, ""), 1);
  DskCardInstance* strike = Deal(AddCard("strike", 0, ""), 1);
  auto* tax = Push<DskModifyCardsCostPermanentInfluence>("skull_tax");
  // A monster of another class does not count.
  Frame(0.016f);
  EXPECT_EQ(guard->Params().values[3], 1);

  monster->SetMonsterClass(skullClass.Get());
  // The hook is called directly with null for its last three arguments, so it has to manage
  // without a monster or a killer.
  tax->OnMonsterKilled(arena.Get(), nullptr, nullptr, nullptr);
  Frame(0.016f);
  EXPECT_EQ(guard->Params().values[3], 3);
  EXPECT_EQ(strike->Params().values[3], 1);

  // No killed hook is called this time. The frame has to notice the lost hit points by itself and
  // take the 2 back.
  monster->hitPoints = 0;
  Frame(0.016f);
  EXPECT_EQ(guard->Params().values[3], 1);
  EXPECT_TRUE(tax->RaisedCards().empty());
}

// A battle of `count` heroes, all of them the fixture's hero.
class Party : public Battle {
 public:
  Party(Hero* hero, size_t count) : Battle(hero), hero_(hero), count_(count) {}
  // The same hero is repeated, so only the length of the list means anything. assign also replaces
  // whatever the caller had in it.
  void GetCharacters(std::vector<Vyr::Object*>& out) override { out.assign(count_, hero_); }

 private:
  Hero* hero_;
  size_t count_;
};

class CardLimitTest : public CardSideFixture {
 protected:
  // A limit class with the usual uses per number of heroes.
  DskInfluenceClass* AddLimitClass(const std::string& name, const std::string& behaviour) {
    // The starting counter is 0; the real limit comes from the three parameters and is filled in
    // at the first tick.
    DskInfluenceClass* cls = AddClass(name, behaviour, 0, 0);
    Set<ParamObjectInt>(cls, "Turns 1 player", 4);
    Set<ParamObjectInt>(cls, "Turns 2 players", 7);
    Set<ParamObjectInt>(cls, "Turns 3 players", 10);
    return cls;
  }
};

TEST_F(CardLimitTest, TheUseLimitFollowsTheNumberOfHeroesAndRunsOut) {
  AddLimitClass("reverence", "DskSinisterReverenceInfluence");
  const struct {
    size_t heroes;
    // The fourth row has more heroes than there are parameters, and the value for three heroes
    // applies.
    int32_t limit;
  } cases[] = {{1, 4}, {2, 7}, {3, 10}, {4, 10}};
  DskCardContext context = Context(AddCard("strike", 0, ""));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heroes);
    StrongRef<Party> party(new Party(hero.Get(), c.heroes));
    StrongRef<DskSinisterReverenceInfluence> limit = Make<DskSinisterReverenceInfluence>("reverence", 0);
    limit->Tick(party.Get());
    EXPECT_EQ(limit->GetCounter(), c.limit);
    // Co-op uses wear the shared limit down; the last one is refused.
    for (int32_t use = 0; use < c.limit; ++use) EXPECT_TRUE(limit->OnMultiplayerCardUse(context));
    // With one hero the four uses before this line bring the counter from 4 to 0, and the fifth is
    // refused. CanBePlayed then gives the same answer.
    EXPECT_FALSE(limit->OnMultiplayerCardUse(context));
    EXPECT_FALSE(limit->CanBePlayed(context));
    // The limit is not recomputed; the end of the monsters' turn restores it.
    limit->Tick(party.Get());
    limit->BeginExecute({Phase::PHASE_MONSTERS_TURN_END, party.Get(), 0});
    // The tick before the phase leaves the spent counter alone; the phase refills it to the value
    // computed at the first tick.
    EXPECT_EQ(limit->GetCounter(), c.limit);
    // The counter moves only through the uses.
    limit->SetCounter(1);
    EXPECT_EQ(limit->GetCounter(), c.limit);
  }
}

TEST_F(CardLimitTest, InSinglePlayTheFourthCardEndsTheTurnAndTheFifthIsRefused) {
  AddLimitClass("reverence", "DskSinisterReverenceInfluence");
  auto* limit = Push<DskSinisterReverenceInfluence>("reverence", true, 0);
  Frame(0.016f);
  ASSERT_EQ(limit->GetCounter(), 4);
  DskCardContext context = Context(AddCard("strike", 0, ""));
  // The counter goes 3, 2, 1, 0. Each card is asked about before it is reported as played, so the
  // fourth is still allowed with one use left, and the request to end the turn follows only after
  // it.
  for (int card = 1; card <= 4; ++card) {
    SCOPED_TRACE(card);
    EXPECT_TRUE(DskInfluenceHooks::CanBePlayed(influences, context));
    DskEventCardPlayed played(nullptr, context);
    Send(&played);
    Frame(0.016f);
    EXPECT_EQ(limit->GetCounter(), 4 - card);
    EXPECT_EQ(state->Count(&DskEventForceEndTurn::kKind), card == 4 ? 1 : 0);
  }
  EXPECT_FALSE(DskInfluenceHooks::CanBePlayed(influences, context));
  // The turn is asked to end once, not every frame while no use is left.
  Frame(0.016f);
  Frame(0.016f);
  EXPECT_EQ(state->Count(&DskEventForceEndTurn::kKind), 1);
  // The end of the monsters' turn refills the uses, so the refusal above lasts for one round only.
  RunPhase(limit, Phase::PHASE_MONSTERS_TURN_END);
  EXPECT_TRUE(DskInfluenceHooks::CanBePlayed(influences, context));
}

TEST_F(CardLimitTest, TheMagicBarrierRefusesSkillsUntilFourOtherCards) {
  // Type 1 is the barred type here. Cards of other types stay playable and are the ones that wear
  // the barrier down.
  Set<ParamObjectCardType>(AddLimitClass("barrier", "DskMagicBarrierInfluence"), "Card type", uint8_t{1});
  DskCardContext skill = Context(AddCard("guard", 1, ""));
  DskCardContext attack = Context(AddCard("strike", 0, ""));
  auto* barrier = Push<DskMagicBarrierInfluence>("barrier", true, 0);
  Frame(0.016f);
  ASSERT_EQ(barrier->GetCounter(), 4);
  // The push and the first frame may already have reported changes, so only those after this point
  // are counted.
  const int changesBefore = screen->playabilityChanges;
  for (int use = 1; use <= 4; ++use) {
    SCOPED_TRACE(use);
    EXPECT_FALSE(DskInfluenceHooks::CanBePlayed(influences, skill));
    EXPECT_FALSE(barrier->OnMultiplayerCardUse(skill));
    // The refused skill has not cost a use: in the first round the counter is still 4 here and
    // drops to 3 only through the attack below. After four attacks it is 0 and skills pass.
    EXPECT_EQ(barrier->GetCounter(), 5 - use);
    EXPECT_TRUE(DskInfluenceHooks::CanBePlayed(influences, attack));
    EXPECT_TRUE(barrier->OnMultiplayerCardUse(attack));
  }
  EXPECT_TRUE(DskInfluenceHooks::CanBePlayed(influences, skill));
  // Each of the four attacks reports one change, and the refused skills report none.
  EXPECT_EQ(screen->playabilityChanges - changesBefore, 4);
  RunPhase(barrier, Phase::PHASE_MONSTERS_TURN_END);
  EXPECT_FALSE(DskInfluenceHooks::CanBePlayed(influences, skill));

  // A peer's record with the same uses left changes nothing the hand would see.
  StrongRef<Vyr::VectorFile> record(new Vyr::VectorFile);
  ASSERT_TRUE(barrier->EncodeState(record.Get()));
  const int changesAfterReset = screen->playabilityChanges;
  // The position stands behind the written record, so it has to go back to the start before the
  // same file is decoded.
  record->Seek(0, 0);
  ASSERT_TRUE(barrier->DecodeState(record.Get()));
  EXPECT_EQ(screen->playabilityChanges, changesAfterReset);
}

}  // namespace
}  // namespace InfluenceTest
