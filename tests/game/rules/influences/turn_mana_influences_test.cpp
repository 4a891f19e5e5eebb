// The turn's mana and draw: added mana, the flawed ruby's turn switch, kept mana, kept hands, the
// compass's mana after card uses, salt after summoned cards and the belt's draws for contraptions.
#include <gtest/gtest.h>

#include "game/rules/board/battle_events.h"
#include "game/rules/battle/battle_helpers.h"
#include "game/rules/board/character_mana_controller.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/keep_cards_influence.h"
#include "game/rules/influences/keep_mana_influence.h"
#include "game/rules/influences/salt_influence.h"
#include "game/rules/influences/spring_influence.h"
#include "game/rules/influences/toy_compass_influence.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

// Checks the numbers that mana, draw and hand influences return or queue. Two routes are used: the
// DskInfluenceHooks queries answer at once from the pushed influences, while card events and
// phases leave mana controllers queued on the figure or cards in the hand pile. A test sets
// parameters on the class, pushes an instance, then runs phases and frames by hand. Several tables
// carry state from row to row, so their order matters, and an influence marked for removal needs a
// Frame before it leaves.
class TurnManaTest : public TurnRuleFixture {
 protected:
  int32_t TurnMana(DskCharacterObj* target) {
    return DskInfluenceHooks::ModifyTurnMana(influences, arena.Get(), target, 3);
  }
  void UseCard(DskCardClass* card, DskCharacterObj* user = nullptr) {
    DskCardContext context = Context(card);
    if (user) context.character = user;
    DskEventPlayCard use(nullptr, nullptr, context, false);
    influences->ProcessEvent(&use);
  }
};

TEST_F(TurnManaTest, TurnManaAndDrawFollowCountersTurnsAndSavedMana) {
  Ally ally = AddAlly("ally");
  // Added mana: floor(counter x "Multiplier") for the heroes it applies to.
  DskInfluenceClass* add = AddClass("surge", "DskAddManaInfluence", 2, 3);
  struct AddCase {
    float multiplier;
    bool self, others;
    int32_t owner, other;
  };
  // The counter is 3. 0.5 gives 1.5, floored to 1, so 3 + 1 = 4; -0.5 gives -1.5, floored down to
  // -2, so 3 - 2 = 1, where cutting towards zero would give 2. The last number is the ally's,
  // which moves only when the bonus applies to others.
  const AddCase adds[] = {{0.5f, true, false, 4, 3},
                          {-0.5f, true, false, 1, 3},
                          {1.0f, false, true, 3, 6},
                          {2.0f, true, true, 9, 9},
                          {0.0f, true, true, 3, 3}};
  for (const AddCase& c : adds) {
    SCOPED_TRACE(testing::Message() << c.multiplier << c.self << c.others);
    Set<ParamObjectFloat>(add, "Multiplier", c.multiplier);
    Set<ParamObjectBool>(add, "ApplyToSelf", c.self);
    Set<ParamObjectBool>(add, "ApplyToOthers", c.others);
    DskInfluenceInstanceBase* surge = Push("surge");
    EXPECT_EQ(TurnMana(figure.Get()), c.owner);
    EXPECT_EQ(TurnMana(ally.figure.Get()), c.other);
    surge->MarkForRemoval();
    Frame(0.01f);
  }
  // Not "Permanent": gone after one turn start; "Permanent" stays.
  for (bool permanent : {false, true}) {
    Set<ParamObjectBool>(add, "Permanent", permanent);
    DskInfluenceInstanceBase* surge = Push("surge");
    RunPhase(surge, Phase::PHASE_TURN_START);
    Frame(0.01f);
    EXPECT_EQ(HeroGroup()->FindInfluenceByClass("surge") != nullptr, permanent);
    // Touched only when permanent: the other instance has already left the group, so its pointer
    // must not be used.
    if (permanent) surge->MarkForRemoval();
    Frame(0.01f);
  }

  // The same with the draw: counter more cards for the owner only.
  DskInfluenceClass* rush = AddClass("rush", "DskGainManaAndDrawInfluence", 1, 2);
  Set<ParamObjectFloat>(rush, "Multiplier", 1.0f);
  Set<ParamObjectBool>(rush, "ApplyToSelf", true);
  DskInfluenceInstanceBase* rushing = Push("rush");
  EXPECT_EQ(DskInfluenceHooks::ModifyTurnDraw(influences, figure.Get(), 5), 7);
  EXPECT_EQ(DskInfluenceHooks::ModifyTurnDraw(influences, ally.figure.Get(), 5), 5);
  EXPECT_EQ(TurnMana(figure.Get()), 5);
  rushing->MarkForRemoval();
  Frame(0.01f);

  // The flawed ruby switches after turn "N"; kept mana counts from the second turn on.
  DskInfluenceClass* ruby = AddClass("ruby", "DskFlawedRubyInfluence", 1, 1);
  Set<ParamObjectInt>(ruby, "Mana change before end of N Turn", -3);
  Set<ParamObjectInt>(ruby, "Mana change after N Turn(s)", 1);
  Set<ParamObjectInt>(ruby, "N", 1);
  DskInfluenceClass* keep = AddClass("cistern", "DskKeepManaInfluence", 1, 1);
  Set<ParamObjectFloat>(keep, "Multiplier", 1.5f);
  DskInfluenceInstanceBase* flawed = Push("ruby");
  auto* cistern = Push<DskKeepManaInfluence>("cistern");
  struct TurnCase {
    int32_t round;
    int16_t manaLeft;
    int32_t mana;
  };
  // Turn 1: 3 - 3 and nothing kept whatever was saved; then 3 + 1 + floor(left x 1.5).
  const TurnCase turns[] = {{1, 2, 0}, {2, 2, 7}, {3, 0, 4}, {4, 1, 5}};
  for (const TurnCase& c : turns) {
    // The mana left is saved at the monsters' turn end and paid in the round set after it, so this
    // order matters. Left 2 gives floor(3.0) = 3 and so 3 + 1 + 3 = 7 in round 2; left 1 gives
    // floor(1.5) = 1 and so 5 in round 4.
    hero->piles->mana = c.manaLeft;
    RunPhase(cistern, Phase::PHASE_MONSTERS_TURN_END);
    arena->SetRound(c.round);
    EXPECT_EQ(TurnMana(figure.Get()), c.mana) << c.round;
    EXPECT_EQ(TurnMana(ally.figure.Get()), 3);
  }
  EXPECT_EQ(flawed->ShowsCounter(), false);
}

TEST_F(TurnManaTest, SpringAddsManaWhenTheIncomingDamageCompares) {
  StrongRef<DskMonsterObj> brute = AddMonster(60, 0);
  brute->strength = 7;
  brute->SetIntent(new DskMonsterAttackAction("smash"));
  // The expected damage comes from the battle's own prediction, so the thresholds below stay right
  // if the attack's figures change.
  const DskPredictedDamage predicted = DskBattleHelpers::PredictMonsterDamage(arena.Get(), figure.Get());
  int32_t incoming = 0;
  for (int32_t amount : predicted.amounts) incoming += amount;
  ASSERT_GT(incoming, 0);
  DskInfluenceClass* spring = AddClass("spring", "DskSpringInfluence", 1, 1);
  Set<ParamObjectInt>(spring, "Mana bonus", 2);
  auto* source = Push<DskSpringInfluence>("spring");
  struct Case {
    bool less, equal, more;
    int32_t tresholdOffset, mana;
  };
  // The threshold is the incoming damage plus the offset. With offset 1 the damage is below it, so
  // "less" pays 3 + 2 = 5; with offset 0 they are equal and it pays nothing. The last row turns on
  // all three conditions and still gets a single bonus.
  const Case cases[] = {{false, false, false, 0, 3}, {true, false, false, 1, 5}, {true, false, false, 0, 3},
                        {false, true, false, 0, 5}, {false, true, false, -1, 3}, {false, false, true, -1, 5},
                        {false, false, true, 0, 3},  {true, true, true, 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.less << c.equal << c.more << " " << c.tresholdOffset);
    Set<ParamObjectBool>(spring, "Apply if less", c.less);
    Set<ParamObjectBool>(spring, "Apply if equal", c.equal);
    Set<ParamObjectBool>(spring, "Apply if more", c.more);
    Set<ParamObjectInt>(spring, "Incoming damage treshold", incoming + c.tresholdOffset);
    EXPECT_EQ(TurnMana(figure.Get()), c.mana);
    TakeUsed();
    RunPhase(source, Phase::PHASE_TURN_START);
    EXPECT_EQ(TakeUsed(), c.mana > 3 ? 1 : 0);
  }
}

TEST_F(TurnManaTest, CompassPaysOnTheSecondAndFourthUseAndPeersReplayOnlyForward) {
  DskInfluenceClass* compass = AddClass("compass", "DskToyCompassInfluence", 1, 0);
  Set<ParamObjectBool>(compass, "Skill", true);
  Set<ParamObjectBool>(compass, "Status", true);
  Set<ParamObjectInt>(compass, "Treshold", 2);
  Set<ParamObjectInt>(compass, "Mana bonus", 3);
  auto* toy = Push<DskToyCompassInfluence>("compass");
  DskCardClass* skill = AddCard("parry", 1, "");
  DskCardClass* attack = AddCard("slash", 0, "");
  DskCardClass* status = AddCard("daze", 3, "");
  Ally ally = AddAlly("ally");
  RunPhase(toy, Phase::PHASE_TURN_START);
  struct Use {
    DskCardClass* card;
    DskCharacterObj* user;
    int32_t counter;
    size_t gains;
  };
  // With threshold 2 the parry brings the counter to 1, the slash and the ally's parry leave it,
  // and the daze makes 2, which pays and returns it to 0. Two more parries do it again. gains is a
  // running total, since the queue isn't emptied between rows.
  const Use uses[] = {{skill, nullptr, 1, 0}, {attack, nullptr, 1, 0}, {skill, ally.figure.Get(), 1, 0},
                      {status, nullptr, 0, 1}, {skill, nullptr, 1, 1},  {skill, nullptr, 0, 2}};
  for (const Use& u : uses) {
    UseCard(u.card, u.user);
    EXPECT_EQ(toy->GetCounter(), u.counter);
    EXPECT_EQ(Queued<DskCharacterManaController>(figure.Get()).size(), u.gains);
  }
  EXPECT_EQ(toy->GetQualifyingUses(), 4u);
  // A fifth qualifying use raises the counter to 1, so the 0 after the turn start comes from the
  // phase. The total of uses isn't reset with it: the copy below reads 5.
  UseCard(skill);
  RunPhase(toy, Phase::PHASE_TURN_START);
  EXPECT_EQ(toy->GetCounter(), 0);

  // A peer's copy replays the bonus checks of the uses it has not seen, forward only and at most a
  // record's share at a time.
  Vyr::VectorFile record;
  ASSERT_TRUE(toy->EncodeState(&record));
  StrongRef<DskToyCompassInfluence> copy = Make<DskToyCompassInfluence>("compass");
  figure->queuedControllers.clear();
  record.Seek(0, Vyr::File::SEEK_FROM_START);
  ASSERT_TRUE(copy->DecodeState(&record));
  EXPECT_EQ(copy->GetQualifyingUses(), 5u);
  EXPECT_EQ(Queued<DskCharacterManaController>(figure.Get()).size(), 0u);  // counter 0 never reaches 2

  struct Total {
    uint32_t total, uses;
    bool logged;
  };
  // A total of 3 is behind the copy's 5 and is ignored, an equal one changes nothing, and 1000000
  // becomes the new total but leaves a log line.
  const Total totals[] = {{3, 5, false}, {5, 5, false}, {1000000, 1000000, true}};
  for (const Total& t : totals) {
    VyrTest::LogCapture log;
    Vyr::VectorFile forged;
    // The base class's version writes the record without the compass's own total; the four bytes
    // written next take its place, where DecodeState reads them.
    ASSERT_TRUE(copy->DskInfluenceInstanceBase::EncodeState(&forged));
    forged.Write(&t.total, 4);
    forged.Seek(0, Vyr::File::SEEK_FROM_START);
    ASSERT_TRUE(copy->DecodeState(&forged));
    EXPECT_EQ(copy->GetQualifyingUses(), t.uses);
    EXPECT_EQ(log.Contains("uses beyond"), t.logged) << t.total;
  }
}

TEST_F(TurnManaTest, HandsSaltAndContraptionsFollowTheirCounts) {
  // Kept hand: counter turns, or for good.
  DskInfluenceClass* pocket = AddClass("pocket", "DskKeepCardsInfluence", 1, 2);
  Ally ally = AddAlly("ally");
  for (bool infinite : {false, true}) {
    SCOPED_TRACE(infinite);
    Set<ParamObjectBool>(pocket, "Infinite", infinite);
    auto* keeper = Push<DskKeepCardsInfluence>("pocket");
    EXPECT_EQ(keeper->ShowsCounter(), !infinite);
    for (int turn = 0; turn < 3; ++turn) {
      const bool kept = infinite || turn < 2;
      EXPECT_EQ(DskInfluenceHooks::KeepsCardsInHand(influences, figure.Get()), kept) << turn;
      EXPECT_FALSE(DskInfluenceHooks::KeepsCardsInHand(influences, ally.figure.Get()));
      // After the second turn end the finite keeper is gone, so the phase is run only while it
      // still keeps cards.
      if (kept) RunPhase(keeper, Phase::PHASE_HEROES_TURN_END);
      Frame(0.01f);
    }
    if (infinite) keeper->MarkForRemoval();
    Frame(0.01f);
  }

  // Salt: every second summoned card gives mana.
  DskInfluenceClass* salt = AddClass("salt", "DskSaltInfluence", 1, 5);
  Set<ParamObjectInt>(salt, "No of summoned cards", 2);
  Set<ParamObjectInt>(salt, "Mana bonus", 1);
  auto* salted = Push<DskSaltInfluence>("salt");
  // Starts at 0 although the class was added with 5, so the first summoned card below is number
  // one of two.
  EXPECT_EQ(salted->GetCounter(), 0);
  DskCardClass* summoned = AddCard("imp", 0, "");
  summoned->rarity = DskSaltInfluence::kSummonedRarity;
  DskCardClass* plain = AddCard("slash", 0, "");
  const std::pair<DskCardClass*, size_t> plays[] = {{summoned, 0}, {plain, 0}, {summoned, 1}, {summoned, 1},
                                                    {summoned, 2}};
  for (auto [card, gains] : plays) {
    DskEventCardPlayed played(nullptr, Context(card));
    influences->ProcessEvent(&played);
    EXPECT_EQ(Queued<DskCharacterManaController>(figure.Get()).size(), gains);
  }

  // The belt draws once per contraption whose counter rose, however far; a new one does not count.
  DskInfluenceClass* gear = AddClass("gear", "DskCountingInfluence", 2, 1);
  gear->SetTags("contraption");
  DskInfluenceClass* belt = AddClass("belt", "DskTransmisionBeltInfluence", 1, 1);
  Set<ParamObjectString>(belt, "Contraption tag", "contraption");
  DskCardClass* card = AddCard("plain", 0, "");
  for (uint16_t id = 1; id <= 8; ++id) AddCardTo(card, PILE_DRAW, id);
  Push("belt");
  DskInfluenceInstanceBase* first = Push("gear");
  Frame(0.01f);
  // The gear joined after the belt with a counter of 1, and that starting value must not pass for
  // a rise.
  EXPECT_EQ(hero->piles->PileSize(PILE_HAND), 0u);
  struct Step {
    int32_t firstRaise, secondRaise;
    bool addSecond;
    size_t hand;
  };
  // The first gear goes 1, 4, 4, 5, 3, 4. A raise by 3 draws one card, and two gears rising in one
  // frame draw two. The last step draws again at 4, below the earlier 5, so a rise is measured
  // from the counter last seen and not from its peak.
  const Step steps[] = {{3, 0, false, 1}, {0, 0, true, 1}, {1, 1, false, 3}, {-2, 0, false, 3}, {1, 0, false, 4}};
  DskInfluenceInstanceBase* second = nullptr;
  for (const Step& s : steps) {
    if (s.addSecond) second = Push("gear");
    first->SetCounter(first->GetCounter() + s.firstRaise);
    if (second) second->SetCounter(second->GetCounter() + s.secondRaise);
    Frame(0.01f);
    EXPECT_EQ(hero->piles->PileSize(PILE_HAND), s.hand);
  }
}

}  // namespace
}  // namespace InfluenceTest
