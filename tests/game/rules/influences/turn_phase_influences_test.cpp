// The turn-phase rules: a reward for an exact count of uses, turn draw changes with and without a
// limit, free cards given back, webs and the meteor countdown.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/board/character_mana_controller.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/armageddon_influence.h"
#include "game/rules/influences/kielbasa_influence.h"
#include "game/rules/influences/modify_card_draw_influence.h"
#include "game/rules/influences/modify_mana_influence.h"
#include "game/rules/influences/push_influence_on_tracked_cards_count_met_this_turn_influence.h"
#include "game/rules/influences/web_cards_influence.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

// Runs influences through turn phases by hand and checks what a phase leaves behind. The results
// show up in places such as the influence's counter, the controllers queued on a figure or
// monster, the cards' parameters, or the hook queries for draw and mana. An influence that is used
// up still needs a Frame before its group stops listing it, so the tests run one before they look.
// Rows of a table share one battle, so cards, counts and queues carry over unless a test clears
// them.
class TurnPhaseTest : public TurnRuleFixture {
 protected:
  void UseCard(DskCardClass* card) {
    DskEventPlayCard use(nullptr, nullptr, Context(card), false);
    influences->ProcessEvent(&use);
  }
};

TEST_F(TurnPhaseTest, CountedUsesDrawChangesAndWebsFollowTheTurns) {
  // Exactly two skills in a heroes' turn earn the reward after the monsters' turn.
  DskInfluenceClass* tracked =
      AddClass("other_shoe", "DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence", 1, 0);
  Set<ParamObjectInt>(tracked, "Cards expected count", 2);
  // The parry is added with card type 1 as well, so it is counted; the slash has type 0 and isn't.
  Set<ParamObjectCardType>(tracked, "Card type", 1);
  Set<ParamObjectBool>(tracked, "Can exceed count", false);
  Set<ParamObjectString>(tracked, "Influence name", "shoe_bonus");
  AddClass("shoe_bonus", "DskCountingInfluence", 1, 1);
  auto* shoe = Push<DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence>("other_shoe");
  DskCardClass* skill = AddCard("parry", 1, "");
  DskCardClass* attack = AddCard("slash", 0, "");
  struct UseCase {
    bool canExceed;
    int skills, attacks;
    int32_t rewards;
  };
  // rewards is a running total, and a payment adds a shoe_bonus counter of 1. Exactly 2 skills
  // pay; with exceeding off, 3 skills or 1 leave the total at 1; with it on, 3 pay, and so do 2.
  const UseCase uses[] = {{false, 2, 1, 1}, {false, 3, 0, 1}, {false, 1, 0, 1}, {true, 3, 0, 2}, {true, 2, 0, 3}};
  for (const UseCase& u : uses) {
    SCOPED_TRACE(testing::Message() << u.canExceed << u.skills);
    Set<ParamObjectBool>(tracked, "Can exceed count", u.canExceed);
    RunPhase(shoe, Phase::PHASE_TURN_START);
    for (int i = 0; i < u.skills; ++i) UseCard(skill);
    for (int i = 0; i < u.attacks; ++i) UseCard(attack);
    RunPhase(shoe, Phase::PHASE_HEROES_TURN_END);
    RunPhase(shoe, Phase::PHASE_MONSTERS_TURN_END);
    EXPECT_EQ(influences->CountInfluence("shoe_bonus", figure->id, DskInfluenceController::COUNT_SUM_COUNTERS),
              u.rewards);
  }

  // The turn draw changes by counter x "Change" for "Turns" turn starts, or for good.
  DskInfluenceClass* draw = AddClass("insight", "DskModifyCardDrawInfluence", 2, 2);
  Set<ParamObjectInt>(draw, "Change", 1);
  struct DrawCase {
    int32_t turns;
    int lasts;
  };
  // A limit of 2 or 1 lasts that many turns. 0 and -1 both mean no limit, and for them 5 is simply
  // where the loop stops counting.
  const DrawCase draws[] = {{2, 2}, {1, 1}, {0, 5}, {-1, 5}};
  for (const DrawCase& d : draws) {
    SCOPED_TRACE(d.turns);
    Set<ParamObjectInt>(draw, "Turns", d.turns);
    auto* insight = Push<DskModifyCardDrawInfluence>("insight");
    int turns = 0;
    while (turns < 5 && HeroGroup()->FindInfluenceByClass("insight")) {
      EXPECT_EQ(DskInfluenceHooks::ModifyTurnDraw(influences, figure.Get(), 5), 7);
      RunPhase(insight, Phase::PHASE_TURN_START);
      RunPhase(insight, Phase::PHASE_HEROES_TURN_END);
      // Both phases run before this frame, because the instance may leave its group here and its
      // pointer would no longer be usable.
      Frame(0.01f);
      ++turns;
    }
    EXPECT_EQ(turns, d.lasts);
    if (HeroGroup()->FindInfluenceByClass("insight")) insight->MarkForRemoval();
    Frame(0.01f);
  }

  // The turn mana changes by "Change" while the counter lasts, or for good.
  DskInfluenceClass* mana = AddClass("hunger", "DskModifyManaInfluence", 2, 2);
  Set<ParamObjectInt>(mana, "Change", -1);
  for (bool persistent : {false, true}) {
    Set<ParamObjectBool>(mana, "Persistent", persistent);
    auto* hunger = Push<DskModifyManaInfluence>("hunger");
    EXPECT_EQ(hunger->ShowsCounter(), !persistent);
    for (int turn = 0; turn < 3; ++turn) {
      const bool active = persistent || turn < 2;
      // The change isn't multiplied by the counter: 3 - 1 = 2 on both turns, though the counter
      // starts at 2. On the third turn the limited one has run out and the mana is 3 again.
      EXPECT_EQ(DskInfluenceHooks::ModifyTurnMana(influences, arena.Get(), figure.Get(), 3), active ? 2 : 3);
      if (active) RunPhase(hunger, Phase::PHASE_TURN_START);
      Frame(0.01f);
    }
    if (persistent) hunger->MarkForRemoval();
    Frame(0.01f);
  }

  // Webs: never a card twice; more webs than free cards web them all.
  DskInfluenceClass* web = AddClass("web", "DskWebCardsInfluence", 2, 2);
  DskCardClass* plain = AddCard("plain", 0, "");
  std::vector<DskCardInstance*> cards = {AddCardTo(plain, PILE_HAND, 1), AddCardTo(plain, PILE_DRAW, 2),
                                         AddCardTo(plain, PILE_DISCARD, 3)};
  // One card is webbed beforehand, so that a web which picked it again would leave the number too
  // low.
  cards[1]->Params().webbed = true;
  struct WebCase {
    int32_t counter;
    int webbed;
  };
  // The webs stay between rows. One web on top of the card prepared above makes 2; then 5 webs
  // find a single free card and stop at 3. The hand and discard cards both end up webbed, so the
  // webs aren't limited to one pile.
  const WebCase webs[] = {{1, 2}, {5, 3}};
  for (const WebCase& w : webs) {
    web->defaultCounter = w.counter;
    auto* spider = Push<DskWebCardsInfluence>("web");
    RunPhase(spider, Phase::PHASE_TURN_START);
    int webbed = 0;
    for (DskCardInstance* card : cards) webbed += card->Params().webbed;
    EXPECT_EQ(webbed, w.webbed) << w.counter;
    EXPECT_EQ(spider->GetCounter(), 0);
    Frame(0.01f);
    EXPECT_EQ(HeroGroup()->FindInfluenceByClass("web"), nullptr);
  }
}

// A hit that takes at least the threshold from its hero earns the bonus at the next turn start, once;
// mana left at the heroes' turn end becomes block, "Block multiplier" per point, and no mana gives
// none.
TEST_F(TurnPhaseTest, AHardHitPaysAtTheNextTurnStartAndLeftManaBecomesBlock) {
  Ally ally = AddAlly("ally");
  DskInfluenceClass* sting = AddClass("sting", "DskStartingDamageInfluence", 1, 1);
  Set<ParamObjectInt>(sting, "Treshold", 5);
  Set<ParamObjectInt>(sting, "Mana bonus", 2);
  Set<ParamObjectInt>(sting, "HP bonus", 3);
  auto* starting = Push("sting");
  StrongRef<DskMonsterObj> biter = AddMonster(200, 0);
  struct HitCase {
    const char* what;
    DskCharacterObj* target;
    int16_t amount, block;
    // What the next turn start must queue; empty means no controller at all. 8 damage against 4
    // block takes 4 hit points, under the threshold of 5, so the loss counts and not the strength
    // of the hit. The ally's 9 would be enough but isn't the owner's.
    std::vector<int32_t> mana, hp;
  } hits[] = {
      {"below the threshold", figure.Get(), 4, 0, {}, {}},
      {"at it", figure.Get(), 5, 0, {2}, {3}},
      {"mostly taken by the block", figure.Get(), 8, 4, {}, {}},
      {"on the ally", ally.figure.Get(), 9, 0, {}, {}},
  };
  for (const HitCase& c : hits) {
    SCOPED_TRACE(c.what);
    hero->piles->hitPoints = 40;
    hero->piles->block = c.block;
    c.target->TakeHit(biter.Get(), {c.amount, 0}, arena.Get());
    // Anything the hit itself queued is dropped, so that the lists below hold the turn start's
    // bonus alone.
    figure->queuedControllers.clear();
    RunPhase(starting, Phase::PHASE_TURN_START);
    EXPECT_EQ(Queued<DskCharacterManaController>(figure.Get()), c.mana);
    EXPECT_EQ(Queued<DskCharacterHPController>(figure.Get()), c.hp);
    figure->queuedControllers.clear();
    // Paid once: the next turn start gives nothing.
    RunPhase(starting, Phase::PHASE_TURN_START);
    EXPECT_TRUE(figure->queuedControllers.empty());
  }
  hero->piles->block = 0;

  DskInfluenceClass* banana = AddClass("banana", "DskUnripeBananaInfluence", 1, 1);
  Set<ParamObjectInt>(banana, "Block multiplier", 3);
  auto* unripe = Push("banana");
  struct ManaCase {
    int16_t mana;
    int32_t phase;
    // 2 mana x 3 = 6 block. With no mana the list is empty, not a controller of 0, and the
    // monsters' turn end gives nothing even with 2 mana left.
    std::vector<int32_t> block;
  } left[] = {{2, Phase::PHASE_HEROES_TURN_END, {6}},
              {0, Phase::PHASE_HEROES_TURN_END, {}},
              {2, Phase::PHASE_MONSTERS_TURN_END, {}}};
  for (const ManaCase& c : left) {
    SCOPED_TRACE(testing::Message() << c.mana << " at " << c.phase);
    hero->piles->mana = c.mana;
    RunPhase(unripe, c.phase);
    EXPECT_EQ(Queued<DskCharacterBlockController>(figure.Get()), c.block);
    figure->queuedControllers.clear();
  }
}

// Every "Missiles" bolt cards its hero plays give "Block value" and the count starts again; the turn
// start resets the count and arms it, the monsters' turn end disarms it. Another hero's bolts and
// cards without the tag count for nothing. The stone mask shows its owner effects at each turn start
// only.
TEST_F(TurnPhaseTest, EveryFewBoltsGiveBlockAndTheMaskShowsAtEachTurnStart) {
  Ally ally = AddAlly("ally");
  DskInfluenceClass* volley = AddClass("volley", "DskStartingMissileInfluence", 1, 1);
  Set<ParamObjectInt>(volley, "Missiles", 2);
  Set<ParamObjectInt>(volley, "Block value", 5);
  auto* missile = Push("volley");
  DskCardClass* bolt = AddCard("spark", 0, "bolt");
  DskCardClass* slash = AddCard("slash", 0, "");
  auto play = [&](DskCardClass* card, DskCharacterObj* by) {
    DskCardContext context = Context(card);
    context.character = by;
    DskEventCardPlayed played(nullptr, context);
    influences->ProcessEvent(&played);
  };
  EXPECT_FALSE(missile->ShowsCounter()) << "unarmed until a turn starts";
  RunPhase(missile, Phase::PHASE_TURN_START);
  EXPECT_TRUE(missile->ShowsCounter());
  struct Play {
    DskCardClass* card;
    DskCharacterObj* by;
    // left counts down from 2. The owner's second bolt pays 5 block and starts the count again at
    // 2 in the same step, so 0 is never seen here; the fifth play then leaves 1.
    int32_t left;
    std::vector<int32_t> block;
  } plays[] = {
      {bolt, figure.Get(), 1, {}},   {slash, figure.Get(), 1, {}}, {bolt, ally.figure.Get(), 1, {}},
      {bolt, figure.Get(), 2, {5}},  {bolt, figure.Get(), 1, {}},
  };
  for (const Play& p : plays) {
    SCOPED_TRACE(testing::Message() << p.card->GetName() << (p.by == figure.Get() ? "" : " by the ally"));
    play(p.card, p.by);
    EXPECT_EQ(missile->GetCounter(), p.left);
    EXPECT_EQ(Queued<DskCharacterBlockController>(figure.Get()), p.block);
    figure->queuedControllers.clear();
  }
  RunPhase(missile, Phase::PHASE_MONSTERS_TURN_END);
  EXPECT_FALSE(missile->ShowsCounter());
  RunPhase(missile, Phase::PHASE_TURN_START);
  // The last play left the counter at 1, so the 2 here shows a reset and not a leftover.
  EXPECT_EQ(missile->GetCounter(), 2);

  DskInfluenceClass* maskClass = AddClass("mask", "DskStoneMaskInfluence", 1, 1);
  auto* glint = new RecordingEffect("glint");
  maskClass->InsertObject(glint, DskInfluenceClass::EFFECTS_ON_OWNER, 1);
  auto* mask = Push("mask");
  // The turn start comes last, and the effect's list is emptied before each phase, so neither
  // pushing the mask nor the two turn ends can be mistaken for it.
  for (int32_t phase : {Phase::PHASE_HEROES_TURN_END, Phase::PHASE_MONSTERS_TURN_END, Phase::PHASE_TURN_START}) {
    SCOPED_TRACE(phase);
    glint->spawns.clear();
    RunPhase(mask, phase);
    EXPECT_EQ(glint->spawns.size(), phase == Phase::PHASE_TURN_START ? 1u : 0u);
  }
}

TEST_F(TurnPhaseTest, FreeCardsGetTheirCostsBackEvenWhenOneIsGone) {
  AddClass("kielbasa", "DskKielbasaInfluence", 1, 2);
  DskCardClass* costly = AddCard("heavy", 0, "");
  costly->values[DskCardParams::kCostChannel] = 2;
  DskCardClass* free = AddCard("light", 0, "");
  struct Case {
    int costlyCards;
    bool playOne;
    size_t freed;
    bool warned;
  };
  // The counter is 2, so at most two cards are freed: 1 of 1, 2 of 2, then 2 of 3. The light card
  // has no cost set and isn't picked, or the first row would free 2.
  const Case cases[] = {{1, false, 1, false}, {2, false, 2, false}, {3, true, 2, true}};
  // Runs on across the cases, because old cards are moved to PILE_VOID and still exist with their
  // ids.
  uint16_t id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.costlyCards);
    hero->piles->MoveAllCards(PILE_HAND, PILE_VOID);
    std::vector<DskCardInstance*> hand;
    for (int i = 0; i < c.costlyCards; ++i) hand.push_back(AddCardTo(costly, PILE_HAND, id++));
    AddCardTo(free, PILE_HAND, id++);
    auto* kielbasa = Push<DskKielbasaInfluence>("kielbasa");
    RunPhase(kielbasa, Phase::PHASE_TURN_START);
    ASSERT_EQ(kielbasa->GetChangedCards().size(), c.freed);
    int zero = 0;
    for (DskCardInstance* card : hand) zero += card->Params().ReadChannel(DskCardParams::kCostChannel) == 0;
    EXPECT_EQ(size_t(zero), c.freed);
    // Holds the card after it leaves the piles, so that the comparison below still has a live
    // object.
    StrongRef<DskCardInstance> played;
    if (c.playOne) {
      // A freed card leaves the piles before the costs come back.
      played = hero->piles->FindCardInstance(kielbasa->GetChangedCards().front().first);
      hero->piles->RemoveObject(played.Get());
    }
    VyrTest::LogCapture log;
    RunPhase(kielbasa, Phase::PHASE_HEROES_TURN_END);
    EXPECT_EQ(log.Contains("wasn't found"), c.warned);
    // The missing card must not stop the work on the others: the second freed card is back at 2,
    // and the one never freed still has its 2.
    for (DskCardInstance* card : hand)
      if (card != played.Get()) {
        EXPECT_EQ(card->Params().ReadChannel(DskCardParams::kCostChannel), 2);
      }
    Frame(0.01f);
    EXPECT_EQ(HeroGroup()->FindInfluenceByClass("kielbasa"), nullptr);
  }
}

TEST_F(TurnPhaseTest, TheMeteorStormFallsAfterTheCountdownAlikeOnEveryPeer) {
  DskInfluenceClass* doom = AddClass("doom", "DskArmageddonInfluence", 1, 3);
  Set<ParamObjectInt>(doom, "Damage", 300);
  Set<ParamObjectInt>(doom, "Meteor fall time", 800);
  struct Board {
    int monsters;
    std::set<int32_t> meteors;
  };
  // Three monsters take three meteors. For eight, 4 or 5 are enough, as one can hit several
  // monsters, and the set allows both numbers.
  const Board boards[] = {{3, {3}}, {8, {4, 5}}};
  for (const Board& b : boards) {
    SCOPED_TRACE(b.monsters);
    std::vector<StrongRef<DskMonsterObj>> monsters;
    for (int i = 0; i < b.monsters; ++i) monsters.push_back(AddMonster(600.0f * float(i), 0));
    arena->battleClock = 20000;
    auto* storm = Push<DskArmageddonInfluence>("doom", true);
    // Two monster turns count down, 0.3 s each, without a hit.
    for (int32_t counter : {2, 1}) {
      // RunPhase returns the number of steps it took. 0.3 s in 3 to 4 steps means about 0.1 s a
      // step, so the storm's 60 to 61 steps below are about 6 s.
      const int steps = RunPhase(storm, Phase::PHASE_MONSTERS_TURN_END);
      EXPECT_GE(steps, 3);
      EXPECT_LE(steps, 4);
      EXPECT_EQ(storm->GetCounter(), counter);
      for (auto& monster : monsters) EXPECT_TRUE(monster->queuedControllers.empty());
    }
    const int stormSteps = RunPhase(storm, Phase::PHASE_MONSTERS_TURN_END);
    EXPECT_GE(stormSteps, 60);
    EXPECT_LE(stormSteps, 61);
    EXPECT_EQ(storm->GetCounter(), 0);
    // Every monster gets one hit of the whole damage, the first meteor's 800 + 10..50 ms away.
    std::map<uint32_t, uint32_t> startTimes;
    for (auto& monster : monsters) {
      ASSERT_EQ(monster->queuedControllers.size(), 1u);
      auto* hit = Vyr::Cast<DskMonsterHitController>(monster->queuedControllers.front().Get());
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->damage, 300);
      EXPECT_EQ(hit->swooshKind, 1u);
      startTimes[monster->id] = hit->startTime;
      monster->queuedControllers.clear();
    }
    // 20000 on the clock + 800 fall time + at least 10 ms = 20810 for the earliest hit.
    EXPECT_GE(std::min_element(startTimes.begin(), startTimes.end(),
                               [](auto& a, auto& b) { return a.second < b.second; })
                  ->second,
              20810u);
    // Another peer's copy with the same linked id drops the same meteors on the same monsters.
    StrongRef<DskArmageddonInfluence> peer = Make<DskArmageddonInfluence>("doom", storm->GetLinkedCharacterId());
    // Called directly, without the countdown. The linked character id is the same as in the first
    // storm, so the choices must come out the same, down to the start times compared below.
    const int32_t meteors = peer->Storm(arena.Get(), storm->GetLinkedCharacterId());
    EXPECT_TRUE(b.meteors.count(meteors)) << meteors;
    for (auto& monster : monsters) {
      ASSERT_EQ(monster->queuedControllers.size(), 1u);
      EXPECT_EQ(monster->queuedControllers.front()->startTime, startTimes[monster->id]);
      monster->queuedControllers.clear();
    }
    Frame(0.6f);
    EXPECT_EQ(GlobalGroup()->FindInfluenceByClass("doom"), nullptr);
    // Puts this board's monsters out of play, so that the next board's storm is counted on its own
    // eight.
    for (auto& monster : monsters) monster->hitPoints = 0;
  }
}

}  // namespace
}  // namespace InfluenceTest
