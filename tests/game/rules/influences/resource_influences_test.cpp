// Turn, resource and card influences: contraptions paid with the hero's screws, crystals, mana and
// HP, random resource gains, mana from resource counts, converters, jacks and frozen cards.
#include <gtest/gtest.h>

#include <functional>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/board/character_mana_controller.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/influences/contraption_influence.h"
#include "game/rules/influences/add_and_replace_added_card_influence.h"
#include "game/rules/influences/add_mana_when_deck_is_shuffled_influence.h"
#include "game/rules/influences/add_random_influence_each_turn_influence.h"
#include "game/rules/influences/brain_juice_influence.h"
#include "game/rules/influences/converter_influence.h"
#include "game/rules/influences/exponentiation_influence.h"
#include "game/rules/influences/frozen_influence.h"
#include "game/rules/influences/frozen_revert_invisible_influence.h"
#include "game/rules/influences/fruits_of_labour_influence.h"
#include "game/rules/influences/gain_mana_and_draw_card_on_influence_count_influence.h"
#include "game/rules/influences/heal_on_mana_left_influence.h"
#include "game/rules/influences/jack_influence.h"
#include "game/rules/influences/modify_card_draw_contraption.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Phase = DskInfluenceInstanceBase::Phase;

// Registers the three resources as plain counting influences with a starting counter of 0, so the
// hero holds exactly what Give puts in. The helpers serve one hero: hero owns the piles, while
// figure is its object on the board, whose id and controller queue the checks read. The cases of a
// test share both, so whatever one case leaves behind is still there for the next unless it is
// removed or drained.
class ResourceInfluenceTest : public TurnRuleFixture {
 protected:
  void SetUp() override {
    TurnRuleFixture::SetUp();
    for (const char* name : {"screws", "crystals", "cores"}) AddClass(name, "DskCountingInfluence", 1, 0);
  }
  // Gives the hero that many of a resource (stacking into one influence).
  void Give(const char* resource, int32_t amount) {
    // With zero or less nothing is pushed, so a case with 0 crystals runs on a hero that lacks the
    // influence altogether, not on one that holds it at 0.
    if (amount <= 0) return;
    Vyr::StrongRef<DskInfluenceInstanceBase> made = Make(resource);
    made->SetCounter(amount);
    influences->PushInfluence(made.Get(), hero.Get(), 1);
  }
  // Sums the counters instead of counting influences: 5 screws stacked in one influence read as 5,
  // not 1. A resource the hero does not hold reads as 0.
  int32_t Count(const char* resource) {
    return influences->CountInfluence(resource, figure->id, DskInfluenceController::COUNT_SUM_COUNTERS);
  }
  // Reading also empties the recorder, so the result covers only the draws requested since the
  // last call. The contraption cases rely on this and call it once for its effect alone, to drop
  // older requests before the phase runs.
  int32_t Drawn() {
    int32_t total = 0;
    for (auto& request : recorder->drawRequests) total += request.second;
    recorder->drawRequests.clear();
    return total;
  }
  void ClearResources() {
    // The lookup gives null for a resource the case never handed out, hence the check.
    for (const char* name : {"screws", "crystals", "cores"})
      if (auto* held = HeroGroup()->FindInfluenceByClass(name)) held->MarkForRemoval();
    // Marking alone leaves the influence in the group; the frame takes it out. Without it the next
    // Give would stack onto the old counter and shift every later count.
    Frame(0.01f);
  }
};

// Each activation costs 2 screws and 1 crystal; the counter is the number of tries per turn.
TEST_F(ResourceInfluenceTest, CardDrawContraptionPaysPerActivationAndAppliesItsFailureSettings) {
  // The last argument is the starting counter, here 3 tries a turn. The setting called Required
  // Cores is charged in crystals: the cases hand out no cores and expect one crystal less for each
  // activation that is paid.
  DskInfluenceClass* press = AddClass("press", "DskModifyCardDrawContraption", 2, 3);
  Set<ParamObjectInt>(press, "Required Screws", 2);
  Set<ParamObjectInt>(press, "Required Cores", 1);
  // The After fields hold what is left once the turn start has run, and drawn equals the number of
  // paid activations, since each one asks for a single card. marked tells whether the contraption
  // itself is to go.
  struct Case {
    const char* what;
    int32_t screws, crystals, mana;
    int32_t requiredMana;
    bool decrease, removeOnFail, takeResources;
    int32_t drawn, counterAfter, screwsAfter, crystalsAfter;
    bool marked;
  };
  // Take the second row: 3 screws pay one activation and leave 1, the second needs 2 and fails,
  // and the counter falls from 3 to 2. It does not fall to 1, so the first failure ends the turn's
  // tries. The row without crystals keeps all 6 screws, so the whole price must be checked before
  // any part of it is taken.
  const Case cases[] = {
      {"all three paid", 6, 3, 0, 0, true, false, true, 3, 3, 0, 0, false},
      {"second fails on screws", 3, 5, 0, 0, true, false, true, 1, 2, 1, 4, false},
      {"failure keeps the counter", 3, 5, 0, 0, false, false, true, 1, 3, 1, 4, false},
      {"failure marks for removal", 3, 5, 0, 0, true, true, true, 1, 2, 1, 4, true},
      {"resources kept on success", 2, 1, 0, 0, true, false, false, 3, 3, 2, 1, false},
      {"no crystals: nothing", 6, 0, 0, 0, true, false, true, 0, 2, 6, 0, false},
      // Mana queued for the first activation is not spent again by the second.
      {"mana for one", 6, 3, 3, 2, true, false, true, 1, 2, 4, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set<ParamObjectInt>(press, "Required Mana", c.requiredMana);
    Set<ParamObjectBool>(press, "Decerase counter on failed activation", c.decrease);
    Set<ParamObjectBool>(press, "Remove influence on failed activation", c.removeOnFail);
    Set<ParamObjectBool>(press, "Remove resources on successful activation", c.takeResources);
    Give("screws", c.screws);
    Give("crystals", c.crystals);
    // Mana is only queued for removal during the phase, so the pool still reads 3 when the second
    // activation is judged. The 2 already queued must be subtracted, leaving 1, which is less than
    // the 2 required.
    hero->piles->mana = static_cast<int16_t>(c.mana);
    // Queued mana changes count against the pool, so one left over from the previous case would
    // make this one fail too early.
    figure->queuedControllers.clear();
    Drawn();
    auto* contraption = Push<DskModifyCardDrawContraption>("press");
    RunPhase(contraption, Phase::PHASE_TURN_START);
    EXPECT_EQ(Drawn(), c.drawn);
    EXPECT_EQ(contraption->GetCounter(), c.counterAfter);
    EXPECT_EQ(Count("screws"), c.screwsAfter);
    EXPECT_EQ(Count("crystals"), c.crystalsAfter);
    EXPECT_EQ(contraption->IsMarkedForRemoval(), c.marked);
    // Parentheses matter here: they build c.drawn copies of the price, one queued change for each
    // paid activation. Braces would build a list of the two numbers instead. With no mana required
    // the queue must hold no mana change at all, not one of 0.
    const std::vector<int32_t> manaTaken =
        c.requiredMana > 0 ? std::vector<int32_t>(c.drawn, -c.requiredMana) : std::vector<int32_t>{};
    EXPECT_EQ(Queued<DskCharacterManaController>(figure.Get()), manaTaken);
    // Marked before ClearResources, because the frame run there removes the contraption along with
    // the resources.
    contraption->MarkForRemoval();
    ClearResources();
  }
}

TEST_F(ResourceInfluenceTest, TakingAMissingResourceIsLoggedAndTakesNothing) {
  VyrTest::LogCapture log;
  // Called before any screws are given, so the lookup finds nothing to take from. Once Give has
  // run, the same call takes 2 of 5 and leaves 3.
  DskContraptionInfluence::RemoveInfluence(arena.Get(), figure.Get(), "screws", 2);
  EXPECT_TRUE(log.Contains("DskContraptionInfluence::RemoveInfluence -> Influence screws not found"));
  Give("screws", 5);
  DskContraptionInfluence::RemoveInfluence(arena.Get(), figure.Get(), "screws", 2);
  EXPECT_EQ(Count("screws"), 3);
}

TEST_F(ResourceInfluenceTest, RandomResourceCountersStayInRangeAndFollowTheSharedSeed) {
  DskInfluenceClass* random = AddClass("scrap", "DskAddRandomInfluenceEachTurnInfluence", 2, 1);
  Set<ParamObjectString>(random, "Influence name", std::string("screws"));
  struct Case {
    int32_t min, max;
    int32_t low, high;
  };
  // A maximum below the minimum gives the minimum.
  const Case cases[] = {{2, 2, 2, 2}, {1, 3, 1, 3}, {5, 1, 5, 5}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    Set<ParamObjectInt>(random, "Counter min", c.min);
    Set<ParamObjectInt>(random, "Counter max", c.max);
    auto* scrap = Push<DskAddRandomInfluenceEachTurnInfluence>("scrap");
    // Gains stack into one influence over the twelve turns, so each turn is measured against the
    // count before it. With 1..3 the total ends between 12 and 36, which would say nothing about a
    // single draw.
    int32_t before = Count("screws");
    for (int turn = 0; turn < 12; ++turn) {
      // Drops uses reported earlier, so the check at the end of the turn sees this turn's alone.
      // It holds for the range 0..0 as well: a turn that gains nothing still reports a use.
      TakeUsed();
      RunPhase(scrap, Phase::PHASE_TURN_START);
      const int32_t gained = Count("screws") - before;
      before = Count("screws");
      EXPECT_GE(gained, c.low);
      EXPECT_LE(gained, c.high);
      EXPECT_GE(TakeUsed(), 1);
    }
    scrap->MarkForRemoval();
    ClearResources();
  }

  // Two heroes whose run states share the two seed numbers draw alike; another floor draws otherwise.
  Set<ParamObjectInt>(random, "Counter min", 0);
  // The wide range keeps the floor comparison meaningful. With only three possible values, two
  // unrelated series of eight draws would agree about once in 6561 times; with 1001 values a
  // chance match is negligible.
  Set<ParamObjectInt>(random, "Counter max", 1000);
  // Builds a fresh hero from the two seed numbers, its creation time and its floor, and returns
  // eight counters drawn for it. Because each call makes its own run state, figure and influence,
  // equal results can come only from equal seed numbers, not from state carried over between
  // calls.
  auto drawsFor = [&](int32_t created, int32_t floor) {
    Vyr::StrongRef<DskCharacterInstanceSingle> runState(new DskCharacterInstanceSingle("seeded"));
    runState->creationTime = created;
    runState->SetCharParam(CP_FLOOR, floor);
    Vyr::StrongRef<DskCharacterObj> seeded = arena->CreateCharacterObj(runState.Get());
    auto scrap = Make<DskAddRandomInfluenceEachTurnInfluence>("scrap", seeded->id);
    VyrTest::LogCapture quiet;  // the seeded hero has no group: its gains are dropped
    scrap->BeginExecute({Phase::PHASE_TURN_START, battle.Get(), seeded->id});
    std::vector<int32_t> draws;
    // The numbers are read from the influence directly, because the seeded hero keeps none of its
    // gains and Count would have nothing to show.
    for (int i = 0; i < 8; ++i) draws.push_back(scrap->DrawCounter());
    // Takes the extra hero off the board again, so the next call and the checks below do not meet
    // it.
    arena->RemoveObject(seeded.Get());
    return draws;
  };
  EXPECT_EQ(drawsFor(1234, 3), drawsFor(1234, 3));
  EXPECT_NE(drawsFor(1234, 3), drawsFor(1234, 4));

  VyrTest::LogCapture log;
  // No class named rivets was registered, so the phase has to log the name and go on without a
  // gain.
  Set<ParamObjectString>(random, "Influence name", std::string("rivets"));
  RunPhase(Push("scrap"), Phase::PHASE_TURN_START);
  EXPECT_TRUE(log.Contains("DskAddRandomInfluenceEachTurnInfluence::BeginExecute -> Influence rivets not found"));
}

// Turn mana and draw from resource counts, mana on a shuffle, healing for mana left and the bonus
// for ending a turn without mana.
TEST_F(ResourceInfluenceTest, TurnManaAndDrawFollowTheHeroResourcesAndLeftoverMana) {
  Ally ally = AddAlly("ally");
  DskInfluenceClass* count = AddClass("gauge", "DskGainManaAndDrawCardOnInfluenceCountInfluence", 2, 1);
  Set<ParamObjectString>(count, "Influence name", std::string("screws"));
  Set<ParamObjectInt>(count, "Mana gain", 2);
  Set<ParamObjectInt>(count, "Draw count", 1);
  struct CountCase {
    int32_t screws, target, mana, draw;
  };
  // A target count of 0 or below gives nothing.
  const CountCase counts[] = {{7, 3, 3 + 4, 5 + 2}, {2, 3, 3, 5}, {9, 0, 3, 5}, {9, -2, 3, 5}, {9, 9, 5, 6}};
  // Only whole groups count: 7 screws at a target of 3 make 2 groups, worth 2 * 2 mana and 2 * 1
  // cards, while 2 screws make none. A target of 0 must be caught before the division, and -2 must
  // not turn into a negative bonus.
  for (const CountCase& c : counts) {
    SCOPED_TRACE(testing::Message() << c.screws << "/" << c.target);
    Set<ParamObjectInt>(count, "Influence target count", c.target);
    Give("screws", c.screws);
    auto* gauge = Push<DskGainManaAndDrawCardOnInfluenceCountInfluence>("gauge");
    EXPECT_EQ(DskInfluenceHooks::ModifyTurnMana(influences, arena.Get(), figure.Get(), 3), c.mana);
    EXPECT_EQ(DskInfluenceHooks::ModifyTurnDraw(influences, figure.Get(), 5), c.draw);
    // The hooks ask every influence about every hero, so the gauge has to compare the figure with
    // its own. The ally keeps the plain 3 even though the hero's screws would pay.
    EXPECT_EQ(DskInfluenceHooks::ModifyTurnMana(influences, arena.Get(), ally.figure.Get(), 3), 3);
    // The influence shows as active in just the cases that paid extra mana, and asking for the
    // ally in between must not change that.
    EXPECT_EQ(gauge->GetActive(), c.mana > 3);
    gauge->MarkForRemoval();
    ClearResources();
  }

  // A shuffle of the hero's discard pile pays the counter once; another hero's shuffle nothing.
  DskInfluenceClass* shuffle = AddClass("reshuffle", "DskAddManaWhenDeckIsShuffledInfluence", 2, 2);
  (void)shuffle;
  auto* reshuffle = Push<DskAddManaWhenDeckIsShuffledInfluence>("reshuffle");
  // The event names the piles that were shuffled, and that is how the influence tells its hero
  // from the ally. The foreign event goes first, while the counter is still 2, so a wrong match
  // would show as queued mana.
  DskEventDeckShuffled other(ally.hero->piles.Get(), 4);
  influences->ProcessEvent(&other);
  EXPECT_TRUE(Queued<DskCharacterManaController>(figure.Get()).empty());
  DskEventDeckShuffled own(hero->piles.Get(), 4);
  influences->ProcessEvent(&own);
  EXPECT_EQ(Queued<DskCharacterManaController>(figure.Get()), std::vector<int32_t>{2});
  // The whole counter of 2 is paid out in one go as 2 mana. Once at 0 the influence offers itself
  // for removal, so a second shuffle has nothing more to pay.
  EXPECT_EQ(reshuffle->GetCounter(), 0);
  EXPECT_TRUE(reshuffle->ShouldBeRemoved(arena.Get()));
  figure->queuedControllers.clear();

  // Healing for the mana left at the end of the heroes' turn.
  AddClass("siphon", "DskHealOnManaLeftInfluence", 2, 3);
  auto* siphon = Push<DskHealOnManaLeftInfluence>("siphon");
  // With a counter of 3, 2 mana left heals 2 * 3 = 6. The single entry expected after both passes
  // also shows that 0 mana queues no heal, not a heal of 0.
  for (int16_t left : {0, 2}) {
    hero->piles->mana = left;
    RunPhase(siphon, Phase::PHASE_HEROES_TURN_END);
  }
  EXPECT_EQ(Queued<DskCharacterHPController>(figure.Get()), std::vector<int32_t>{6});
  figure->queuedControllers.clear();

  // Ending the turn on 0 mana gives the next turn's bonus to the heroes the flags allow.
  DskInfluenceClass* fruits = AddClass("fruits", "DskFruitsOfLabourInfluence", 2, 2);
  Set<ParamObjectInt>(fruits, "ManaBonus", 3);
  Set<ParamObjectBool>(fruits, "GiveBonusToOthers", true);
  auto* labour = Push<DskFruitsOfLabourInfluence>("fruits");
  struct FruitCase {
    int16_t left;
    int32_t owner, other;
  };
  // With 1 mana left nobody earns anything. At 0 the bonus is counter times ManaBonus, 2 * 3 = 6,
  // which lifts the ally from 3 to 9; the hero stays on 3 because only GiveBonusToOthers is set.
  // The case without a bonus runs first, before any has been stored.
  for (const FruitCase& c : {FruitCase{1, 3, 3}, FruitCase{0, 3, 9}}) {
    hero->piles->mana = c.left;
    RunPhase(labour, Phase::PHASE_HEROES_TURN_END);
    EXPECT_EQ(DskInfluenceHooks::ModifyTurnMana(influences, arena.Get(), figure.Get(), 3), c.owner);
    EXPECT_EQ(DskInfluenceHooks::ModifyTurnMana(influences, arena.Get(), ally.figure.Get(), 3), c.other);
  }
}

// Amounts a peer's execution record carries are applied here: never negative, at most 32767.
TEST_F(ResourceInfluenceTest, APeersManaAndBonusAmountsAreHeldToTheirRange) {
  // Both influences get a counter of 2, but only the juice multiplies the received amount by it.
  // The fruits take the amount as the finished bonus: a 4 in the record gives 3 + 4 = 7 mana.
  DskInfluenceClass* juice = AddClass("juice", "DskBrainJuiceInfluence", 2, 2);
  Set<ParamObjectInt>(juice, "ExtraCardsPerMana", 1);
  Set<ParamObjectBool>(juice, "GiveBonusToOwner", true);
  auto* brain = Push<DskBrainJuiceInfluence>("juice");
  DskInfluenceClass* fruits = AddClass("fruits", "DskFruitsOfLabourInfluence", 2, 2);
  Set<ParamObjectBool>(fruits, "GiveBonusToOwner", true);
  auto* labour = Push<DskFruitsOfLabourInfluence>("fruits");
  // The limit covers the result as well as the input: the largest amount, held to 32767 and
  // doubled by the counter, would be 65534 cards, yet 32767 are requested. A negative amount must
  // lead to no request at all, so its list is empty instead of holding a 0.
  struct Case {
    int32_t amount;
    std::vector<std::pair<uint32_t, int32_t>> draws;  // counter 2, one card a mana
    int32_t mana;                                     // of 3 with the bonus
  } cases[] = {
      {4, {{figure->id, 8}}, 7},
      {-4, {}, 3},
      {INT32_MIN, {}, 3},
      {INT32_MAX, {{figure->id, 32767}}, 3 + 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    Vyr::VectorFile record;
    DskInfluenceSupport::WriteI32(&record, c.amount);
    // Writing leaves the position at the end of the record, so it is set back before decoding, and
    // once more below because the first influence has read the bytes by then.
    record.Seek(0, SEEK_SET);
    recorder->drawRequests.clear();
    brain->DecodeExecution(&record, {Phase::PHASE_TURN_START, battle.Get(), figure->id});
    EXPECT_EQ(recorder->drawRequests, c.draws);
    record.Seek(0, SEEK_SET);
    labour->DecodeExecution(&record, {Phase::PHASE_TURN_START, battle.Get(), figure->id});
    // The cases run on the same influence, so a decoded bonus has to replace the previous one. If
    // it were added, the second case would still show the 4 from the first.
    EXPECT_EQ(DskInfluenceHooks::ModifyTurnMana(influences, arena.Get(), figure.Get(), 3), c.mana);
  }
}

TEST_F(ResourceInfluenceTest, JackPaysOnlyForATurnWithoutACardAskedFor) {
  DskInfluenceClass* jackClass = AddClass("jack", "DskJackInfluence", 2, 1);
  Set<ParamObjectString>(jackClass, "Screw Name", std::string("screws"));
  Set<ParamObjectInt>(jackClass, "Screw Count", 4);
  Set<ParamObjectString>(jackClass, "Cores Name", std::string("cores"));
  Set<ParamObjectInt>(jackClass, "Cores Count", 1);
  auto* jack = Push<DskJackInfluence>("jack");
  Ally ally = AddAlly("ally");
  DskCardClass* strike = AddCard("strike", 0, "");
  struct Case {
    const char* what;
    DskCharacterObj* user;
    int32_t screws, cores;
  };
  // The counts are running totals, since nothing is cleared between turns: 4 screws from the
  // first, none from the second, 4 more from the third. The third also proves that the card asked
  // for in the second is forgotten at the next turn start.
  const Case turns[] = {{"no card asked for", nullptr, 4, 1},
                        {"the hero asked for a card", figure.Get(), 4, 1},
                        {"only another hero asked", ally.figure.Get(), 8, 2}};
  for (const Case& c : turns) {
    SCOPED_TRACE(c.what);
    RunPhase(jack, Phase::PHASE_TURN_START);
    if (c.user) {
      DskCardContext context = Context(strike);
      context.character = c.user;
      // Only the context's character matters to the jack here: the event reports that a card was
      // asked for, with no card instance behind it, and that already costs the hero its pay.
      DskEventPlayCard use(nullptr, nullptr, context, false);
      influences->ProcessEvent(&use);
    }
    RunPhase(jack, Phase::PHASE_HEROES_TURN_END);
    EXPECT_EQ(Count("screws"), c.screws);
    EXPECT_EQ(Count("cores"), c.cores);
    // The peers hear whether it paid.
    Vyr::VectorFile record;
    jack->EncodeExecution(&record, {Phase::PHASE_HEROES_TURN_END, battle.Get(), figure->id});
    // Stops the test when the record is empty, as the next line reads its first byte. That byte is
    // 1 for a turn that paid and 0 for one that did not.
    ASSERT_EQ(record.Bytes().size(), 1u);
    EXPECT_EQ(record.Bytes()[0], c.user == figure.Get() ? 0 : 1);
  }
}

TEST_F(ResourceInfluenceTest, FrozenCostsRevertAtTheEndOfTheHeroesTurn) {
  // Registered beside the frost because the frost places this second influence in the hero's group
  // itself; the test never pushes it.
  AddClass("frozen_revert", "DskFrozenRevertInvisibleInfluence", 2, 1);
  DskInfluenceClass* frost = AddClass("frost", "DskFrozenInfluence", 1, 1);
  Set<ParamObjectInt>(frost, "Cost multiplier", 2);
  DskCardClass* strike = AddCard("strike", 0, "");
  DskCardInstance* inHand = AddCardTo(strike, PILE_HAND, 31);
  DskCardInstance* drawn = AddCardTo(strike, PILE_DRAW, 32);
  // Different costs in different piles: doubling gives 4 in the hand and 2 in the draw pile. The
  // revert must remember a cost for each card, as one common value could not restore both.
  DskInfluenceSupport::SetCost(inHand, 2);
  DskInfluenceSupport::SetCost(drawn, 1);
  auto* frozen = Push<DskFrozenInfluence>("frost");
  RunPhase(frozen, Phase::PHASE_TURN_START);
  EXPECT_EQ(DskInfluenceSupport::GetCost(inHand), 4);
  EXPECT_EQ(DskInfluenceSupport::GetCost(drawn), 2);
  auto* revert = Vyr::Cast<DskFrozenRevertInvisibleInfluence>(HeroGroup()->FindInfluenceByClass("frozen_revert"));
  ASSERT_NE(revert, nullptr);
  EXPECT_FALSE(revert->IsShownInBar());
  // A changed card no longer held is logged; the others get their cost back.
  std::vector<DskFrozenRevertInvisibleInfluence::Change> changes = revert->GetChanges();
  // The cards here have the ids 31 and 32, so 999 stands for a card that has left the piles since
  // its cost was changed.
  changes.push_back({999, 1});
  revert->SetChanges(changes);
  VyrTest::LogCapture log;
  // A turn start must leave the costs alone; only the end of the heroes' turn restores them.
  RunPhase(revert, Phase::PHASE_TURN_START);
  EXPECT_EQ(DskInfluenceSupport::GetCost(inHand), 4);
  RunPhase(revert, Phase::PHASE_HEROES_TURN_END);
  EXPECT_EQ(DskInfluenceSupport::GetCost(inHand), 2);
  EXPECT_EQ(DskInfluenceSupport::GetCost(drawn), 1);
  EXPECT_TRUE(log.Contains("Card was modified but wasn't found"));
  Frame(0.01f);
  EXPECT_EQ(HeroGroup()->FindInfluenceByClass("frozen_revert"), nullptr);
}

// Cards added to the linked hero of the replaced class arrive as the replacement; other heroes'
// cards and settings that name no change stay as they are.
TEST_F(ResourceInfluenceTest, AddedCardsOfTheReplacedClassArriveAsTheReplacement) {
  Ally ally = AddAlly("ally");
  DskCardClass* rust = AddCard("rust", 3, "junk");
  DskCardClass* gear = AddCard("gear", 1, "");
  DskInfluenceClass* swap = AddClass("swap", "DskAddAndReplaceAddedCardInfluence", 2, 2);
  Set<ParamObjectString>(swap, "Card class", std::string("rust"));
  // With this set the ally receives rust as well, which gives every case a hero whose cards must
  // stay unchanged next to the linked one.
  Set<ParamObjectBool>(swap, "All players", true);
  struct Case {
    const char* what;
    const char* replaced;
    const char* replacement;
    DskCardClass* received;
  };
  // Only the first row names a real change. The others must all end in rust: the same name twice,
  // an empty replacement, a class that is not the one being added, and a name no card class has.
  const Case cases[] = {{"replaced", "rust", "gear", gear},
                        {"same names", "rust", "rust", rust},
                        {"no replacement named", "rust", "", rust},
                        {"other class named", "gear", "rust", rust},
                        {"unknown replacement", "rust", "cog", rust}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set<ParamObjectString>(swap, "Card to replace", std::string(c.replaced));
    Set<ParamObjectString>(swap, "Card to be replaced with", std::string(c.replacement));
    auto* swapper = Push<DskAddAndReplaceAddedCardInfluence>("swap");
    VyrTest::LogCapture log;
    RunPhase(swapper, Phase::PHASE_TURN_START);
    for (Hero* who : {hero.Get(), ally.hero.Get()}) {
      // Declared with plain auto, so this is a copy of the pile. The loop below moves the cards
      // out of the hand, which would upset the iteration if it ran over the pile itself.
      const auto hand = who->piles->Pile(PILE_HAND);
      ASSERT_EQ(hand.size(), 2u);
      for (DskCardInstance* card : hand) {
        EXPECT_EQ(card->GetCardClass(), who == hero.Get() ? c.received : rust);
        // Emptying the hand lets the next case expect exactly 2 cards again, one for each point of
        // the counter.
        who->piles->MoveCardFromAnyPile(card, PILE_EXHAUST, INSERT_BOTTOM, Vyr::SharedRandomEngine());
      }
    }
    // Compared both ways: the unknown name has to be logged, and the four other cases must not log
    // it.
    EXPECT_EQ(log.Contains("card 'cog' not found"), std::string(c.replacement) == "cog");
    swapper->MarkForRemoval();
    Frame(0.01f);
  }
}

TEST_F(ResourceInfluenceTest, ExponentiationCopiesAndItsPeerMessageIsCheckedAgainstThePiles) {
  AddCard("car_099_tkr", 1, "");
  Ally ally = AddAlly("ally");
  DskInfluenceClass* power = AddClass("power", "DskExponentiationInfluence", 2, 2);
  Set<ParamObjectInt>(power, "ExtraCards", 1);
  Set<ParamObjectBool>(power, "IncludeOwner", true);
  auto* exponent = Push<DskExponentiationInfluence>("power");
  // The draw grows by ExtraCards alone, 5 + 1 = 6, although the counter is 2. The ally stays at 5
  // because only IncludeOwner is set, and for the same reason it receives no copy on activation.
  EXPECT_EQ(DskInfluenceHooks::ModifyTurnDraw(influences, figure.Get(), 5), 6);
  EXPECT_EQ(DskInfluenceHooks::ModifyTurnDraw(influences, ally.figure.Get(), 5), 5);
  exponent->Activate(Context());
  ASSERT_EQ(exponent->GetCardIds().size(), 2u);
  EXPECT_EQ(hero->piles->PileSize(PILE_HAND), 2u);
  EXPECT_EQ(ally.hero->piles->PileSize(PILE_HAND), 0u);
  Vyr::VectorFile sent;
  ASSERT_TRUE(exponent->EncodeMessage(&sent));

  // A peer's copy takes a list whose ids all name cards of the heroes it reaches; a count beyond
  // the bytes, a cut list or a foreign id leaves its list as it was.
  auto peer = Make<DskExponentiationInfluence>("power");
  // Writes every word as four bytes, lowest first, in the layout of the message: a count, then
  // that many card ids.
  auto message = [](std::vector<uint32_t> words) {
    std::vector<uint8_t> bytes;
    for (uint32_t word : words)
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
    return bytes;
  };
  const uint32_t first = exponent->GetCardIds()[0], second = exponent->GetCardIds()[1];
  DskCardClass* filler = AddCard("filler", 1, "");
  Vyr::StrongRef<DskCardInstance> foreign(new DskCardInstance("filler"));
  // Card 300 really exists, but in the ally's hand. Finding an id on the board is therefore not
  // enough; its holder must be a hero the influence reaches.
  foreign->Init(filler, 300, false);
  ally.hero->piles->AddCard(foreign.Get(), PILE_HAND, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t held;
  };
  // Three words make 12 bytes; without the last one, 11 remain and the second id is incomplete.
  std::vector<uint8_t> cut = message({2, first, second});
  cut.pop_back();
  // A count of 0x40000000 ids of 4 bytes each comes to 2^32, which wraps to 0 in 32 bits, so a
  // size check done in 32 bits would let it pass. An empty list is a valid message and clears the
  // ids, unlike the refused ones.
  const Case cases[] = {{"as sent", sent.Bytes(), 2},
                        {"count beyond the bytes", message({0x40000000u, first}), 2},
                        {"cut short", cut, 2},
                        {"unknown id", message({1, 4000}), 2},
                        {"id of a hero it does not reach", message({1, 300}), 2},
                        {"empty list", message({0}), 0},
                        {"one of the copies", message({1, second}), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VyrTest::LogCapture quiet;
    Vyr::VectorFile received;
    received.Bytes() = c.bytes;
    peer->ProcessMessage(&received);
    EXPECT_EQ(peer->GetCardIds().size(), c.held);
  }

  // The copies are forgotten at the end of the monsters' turn.
  RunPhase(exponent, Phase::PHASE_MONSTERS_TURN_END);
  EXPECT_TRUE(exponent->GetCardIds().empty());
}

TEST_F(ResourceInfluenceTest, ConverterTurnsTheLeftHandOrAnActivationIntoResources) {
  DskInfluenceClass* converter = AddClass("smelter", "DskConverterInfluence", 2, 2);
  Set<ParamObjectInt>(converter, "Screws to add", 1);
  Set<ParamObjectInt>(converter, "Crystals to add", 2);
  auto* smelter = Push<DskConverterInfluence>("smelter");
  DskCardClass* filler = AddCard("filler", 1, "");
  for (uint16_t id = 200; id < 203; ++id) AddCardTo(filler, PILE_HAND, id);
  DskInfluenceHooks::OnDiscardHand(influences, arena.Get(), figure.Get());
  // Three cards left in hand, each worth the amount to add times the counter of 2: 3 * 1 * 2
  // screws and 3 * 2 * 2 crystals.
  EXPECT_EQ(Count("screws"), 3 * 2);
  EXPECT_EQ(Count("crystals"), 3 * 2 * 2);
  // An activation pays one such share whatever the hand holds, 2 screws and 4 crystals, on top of
  // the totals already there.
  smelter->Activate(Context());
  EXPECT_EQ(Count("screws"), 6 + 2);
  EXPECT_EQ(Count("crystals"), 12 + 4);
}

// The mana the hero spends becomes extra cards at the next turn start for the heroes the flags
// allow; gains and other heroes' spending do not count.
// At each turn start the clippings give the hero the resource for every card of the named class in
// its piles but the void, counter times; none without such a card or out of the turn start, and a
// resource the battle does not know is logged and given to nobody.
TEST_F(ResourceInfluenceTest, ClippingsPayPerNamedCardAtTheTurnStart) {
  DskInfluenceClass* clip = AddClass("clip", "DskClippingsInfluence", 1, 2);
  Set<ParamObjectString>(clip, "Card id", std::string("scrap"));
  Set<ParamObjectString>(clip, "Gained Influence", std::string("crystals"));
  auto* clippings = Push("clip");
  DskCardClass* scrap = AddCard("scrap", DskCardClass::TYPE_SKILL, "");
  DskCardClass* other = AddCard("other", DskCardClass::TYPE_SKILL, "");
  // A card of another class in the hand, so that counting all cards instead of the named ones
  // would show in the first case.
  AddCardTo(other, PILE_HAND, 1);
  // The changes are not undone, so the scraps add up. In the third case three exist, but the one
  // in the void does not count: 2 * 2 = 4. The last case keeps them all and gains nothing purely
  // because of the phase.
  struct Case {
    const char* what;
    std::function<void()> change;
    int32_t phase;
    int32_t gained;
  } cases[] = {
      {"no scrap", [] {}, Phase::PHASE_TURN_START, 0},
      {"one scrap in the void", [&] { AddCardTo(scrap, PILE_VOID, 2); }, Phase::PHASE_TURN_START, 0},
      {"scraps in hand and discard", [&] { AddCardTo(scrap, PILE_HAND, 3), AddCardTo(scrap, PILE_DISCARD, 4); },
       Phase::PHASE_TURN_START, 4},
      {"at the heroes' turn end", [] {}, Phase::PHASE_HEROES_TURN_END, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    const int32_t before = Count("crystals");
    RunPhase(clippings, c.phase);
    EXPECT_EQ(Count("crystals") - before, c.gained);
  }
  // Changed on the class after the influence was pushed, so the running instance has to read the
  // setting when the phase runs.
  Set<ParamObjectString>(clip, "Gained Influence", std::string("gold"));
  VyrTest::LogCapture log;
  RunPhase(clippings, Phase::PHASE_TURN_START);
  EXPECT_TRUE(log.Contains("DskClippingsInfluence::BeginExecute -> Influence gold not found"));
}

TEST_F(ResourceInfluenceTest, BrainJuiceTurnsSpentManaIntoNextTurnDraws) {
  Ally ally = AddAlly("ally");
  DskInfluenceClass* juice = AddClass("juice", "DskBrainJuiceInfluence", 2, 2);
  Set<ParamObjectInt>(juice, "ExtraCardsPerMana", 1);
  auto* brain = Push<DskBrainJuiceInfluence>("juice");
  struct Case {
    bool owner, others;
    std::vector<std::pair<uint32_t, int32_t>> draws;
  };
  const Case cases[] = {{true, false, {{figure->id, 6}}},
                        {false, true, {{ally.figure->id, 6}}},
                        {false, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.owner << c.others);
    Set<ParamObjectBool>(juice, "GiveBonusToOwner", c.owner);
    Set<ParamObjectBool>(juice, "GiveBonusToOthers", c.others);
    // Only the step from 5 to 2 is spending, which makes 3. The rise to 4 must not be deducted,
    // and setting the same value again adds nothing. A later case starts from 4, so its first step
    // to 5 is a gain too.
    hero->piles->SetMana(5, "turn");
    hero->piles->SetMana(2, "spent");
    hero->piles->SetMana(4, "gained");
    hero->piles->SetMana(4, "unchanged");
    DskEventCharacterParamChanged otherSpent(ally.hero->piles.Get(), DskCharacterDungeonComponent::PARAM_MANA, -2,
                                             "spent by another");
    influences->ProcessEvent(&otherSpent);
    EXPECT_EQ(brain->GetCollectedMana(), 3);
    recorder->drawRequests.clear();
    // Pays 3 mana * 1 card * counter 2 = 6 cards to each hero allowed. The collected mana returns
    // to 0 even when neither flag is set, so it cannot build up over turns.
    RunPhase(brain, Phase::PHASE_TURN_START);
    EXPECT_EQ(recorder->drawRequests, c.draws);
    EXPECT_EQ(brain->GetCollectedMana(), 0);
    // The peers hear the mana that paid out.
    Vyr::VectorFile record;
    // Encoded after the collected mana has gone back to 0, yet the record still has to say 3, so
    // the amount paid is kept separately until then.
    brain->EncodeExecution(&record, {Phase::PHASE_TURN_START, battle.Get(), figure->id});
    EXPECT_EQ(record.Bytes(), (std::vector<uint8_t>{3, 0, 0, 0}));
  }
}

}  // namespace
}  // namespace InfluenceTest
