// Influences that replay used cards, stamina that bursts into replays and draws, and the sharing of
// stamina gains.
#include <gtest/gtest.h>

#include <functional>

#include "game/rules/board/character_hit_controller.h"
#include "game/rules/influences/card_add_request.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/inspire_influence.h"
#include "game/rules/influences/play_specific_card_multiple_and_suppress_card_add_influence.h"
#include "game/rules/influences/play_specific_card_multiple_influence.h"
#include "game/rules/influences/stamina_burst_influence.h"
#include "game/rules/influences/stamina_influence.h"
#include "game/rules/influences/suppress_card_add_influence.h"
#include "tests/game/rules/influences/card_side_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;

class CardReplayTest : public CardSideFixture {
 protected:
  // A drag, a use and the drag's end, then one frame; answers whether the card was played again.
  bool UseAndReplay(DskCardInstance* card) {
    // Compares the number of replays before and after, so a replay from an earlier use is not
    // taken for a new one. The frame at the end is needed because a queued replay is played in the
    // frame update, not within the drag.
    const size_t before = screen->replays.size();
    DragBegin(card);
    Use(card);
    DragEnd(card);
    Frame(0.016f);
    return screen->replays.size() > before;
  }
  // Without a hero given, the count is for the fixture's own figure. As counters are summed, the
  // result is stacks, not instances.
  int32_t Count(const std::string& name, DskCharacterObj* of = nullptr) {
    return influences->CountInfluence(name, (of ? of : figure.Get())->id, DskInfluenceController::COUNT_SUM_COUNTERS);
  }
};

// Each row pushes a fresh influence and uses one card again and again, so the pattern of replays
// shows how that kind counts its uses.
TEST_F(CardReplayTest, EachKindReplaysItsOwnShareOfTheUses) {
  DskInfluenceClass* spectacles = AddClass("spectacles", "DskSpectaclesInfluence", 0, 0);
  Set<ParamObjectString>(spectacles, "Card tag", std::string("rune"));
  Set<ParamObjectInt>(spectacles, "Play count", 2);
  DskInfluenceClass* everyUse = AddClass("every_use", "DskSpectaclesInfluence", 0, 0);
  Set<ParamObjectString>(everyUse, "Card tag", std::string("rune"));
  Set<ParamObjectInt>(everyUse, "Play count", 1);
  DskInfluenceClass* nekomata = AddClass("nekomata", "DskNekomataInfluence", 0, 0);
  Set<ParamObjectString>(nekomata, "Card tags (comma separated)", std::string("rune"));
  Set<ParamObjectInt>(nekomata, "Repeat count", 3);
  DskInfluenceClass* charm = AddClass("echo_charm", "DskPlaySpecificCardMultipleInfluence", 0, 2);
  Set<ParamObjectString>(charm, "Card tags (comma separated)", std::string("rune,glyph"));
  Set<ParamObjectBool>(charm, "Use type", true);
  // With "Use type" on, a matching tag is not enough. The "guard" card has the listed tag "glyph"
  // but is of type 1, so the charm never replays it.
  Set<ParamObjectCardType>(charm, "Card type", uint8_t{0});
  DskInfluenceClass* muffle = AddClass("muffle", "DskSuppressCardAddInfluence", 0, 2);
  Set<ParamObjectString>(muffle, "Card tags (comma separated)", std::string("rune"));
  DskCardClass* rune = AddCard("sigil", 0, "rune");
  DskCardClass* plainSkill = AddCard("guard", 1, "glyph");

  struct Case {
    const char* influence;
    DskCardClass* card;
    std::vector<bool> replayed;
  };
  // "Play count" 2 replays each second use and 1 each use, while "Repeat count" 3 replays each
  // third. The charm instead spends its counter of 2 on the first two uses and has nothing left
  // for the third. The suppression on its own replays nothing.
  const Case cases[] = {
      {"spectacles", rune, {false, true, false, true, false, true}},
      {"every_use", rune, {true, true, true}},
      {"nekomata", rune, {false, false, true, false, false, true, false, false, true}},
      {"echo_charm", rune, {true, true, false}},
      {"echo_charm", plainSkill, {false, false}},
      {"muffle", rune, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.influence);
    // Goes over a copy, since the group's own list shrinks with each removal.
    for (DskInfluenceInstanceBase* old : std::vector<DskInfluenceInstanceBase*>(HeroGroup()->Influences()))
      HeroGroup()->RemoveInfluence(old);
    Push(c.influence);
    DskCardInstance* card = Deal(c.card, 2);
    std::vector<bool> replayed;
    for (size_t use = 0; use < c.replayed.size(); ++use) replayed.push_back(UseAndReplay(card));
    EXPECT_EQ(replayed, c.replayed);
    // A replay is free: the card keeps its cost.
    EXPECT_EQ(card->Params().values[3], 2);
  }
  // The first replay came from the first row, so it must name the first card dealt, together with
  // the point at which it is played again.
  EXPECT_EQ(screen->replays.front(), std::to_string(dealt[0]->GetInstanceId()) + " at 120,340");
}

TEST_F(CardReplayTest, AReplayWaitsForItsCardAndIsDroppedWhenItCannotBeRebuilt) {
  AddClass("echo_charm", "DskPlaySpecificCardMultipleInfluence", 0, 3);
  DskCardClass* strike = AddCard("strike", 0, "");
  auto* charm = Push<DskPlaySpecificCardMultipleInfluence>("echo_charm");
  DskCardInstance* card = Deal(strike, 1);
  hero->piles->mana = 3;

  // Dropped where it cannot be used: only deselected.
  DragBegin(card);
  EXPECT_EQ(charm->GetTrackedCard(), card);
  DragEnd(card);
  EXPECT_EQ(charm->GetTrackedCard(), nullptr);
  EXPECT_TRUE(charm->Queue().empty());
  EXPECT_EQ(charm->GetCounter(), 3);

  // The first play's move is still running: the replay waits for it, holding the range rings'
  // centre of the use.
  arena->GetSpace().Init(1, arena.Get(), 0, 812.0f, 433.0f);
  // A controller with this card's context in the figure's queue stands for the first play in
  // progress. As long as it is there, the replay has to hold back.
  StrongRef<DskCharacterHitController> move(new DskCharacterHitController());
  move->SetContext(Play(card));
  figure->PushController(move.Get());
  DragBegin(card);
  Use(card);
  DragEnd(card);
  // Two frames show that the replay really waits for the move and is not merely one frame late.
  Frame(0.016f);
  Frame(0.016f);
  EXPECT_TRUE(screen->replays.empty());
  ASSERT_EQ(charm->Queue().size(), 1u);
  EXPECT_EQ(charm->Queue()[0].rangeCentre, (Vyr::Point2D<float>{812.0f, 433.0f}));
  // So far only the use itself has sent a play event. The second one comes with the replay, once
  // the queue has been cleared.
  EXPECT_EQ(state->Count(&DskEventPlayCard::kKind), 1);
  figure->queuedControllers.clear();
  Frame(0.016f);
  EXPECT_EQ(screen->replays.size(), 1u);
  EXPECT_EQ(state->Count(&DskEventPlayCard::kKind), 2);
  EXPECT_TRUE(charm->Queue().empty());

  // A use whose context cannot be rebuilt is given up with a log line.
  DragBegin(card);
  Use(card);
  DragEnd(card);
  // The arena becomes unready after the use has been queued and before the frame that would replay
  // it, so the failure falls exactly on rebuilding the context.
  arena->SetArenaReady(false);
  VyrTest::LogCapture log;
  Frame(0.016f);
  arena->SetArenaReady(true);
  EXPECT_EQ(log.Count("Cannot create context for strike"), 1u);
  // The failed replay is taken off the queue instead of being tried again, so making the arena
  // ready brings no late replay.
  EXPECT_TRUE(charm->Queue().empty());
  EXPECT_EQ(screen->replays.size(), 1u);
}

TEST_F(CardReplayTest, SuppressionDropsTheTrackedCardsAdditionsOfTheBlockedType) {
  DskInfluenceClass* muffle = AddClass("muffle", "DskSuppressCardAddInfluence", 0, 2);
  Set<ParamObjectString>(muffle, "Card tags (comma separated)", std::string(""));
  // "wound" is of type 3 and "strike" of type 0. Of the three cards in a request, the two wounds
  // are dropped and the strike stays, which leaves 1.
  Set<ParamObjectCardType>(muffle, "Blocked card type", uint8_t{3});
  DskCardClass* status = AddCard("wound", 3, "");
  DskCardClass* attack = AddCard("strike", 0, "");
  auto* filter = Push<DskSuppressCardAddInfluence>("muffle");
  DskCardInstance* card = Deal(attack, 1);
  DskCardInstance* other = Deal(attack, 1);
  // Builds a new request on each call, as if the given card's play were adding cards. The filter
  // shortens the list in place, so its size afterwards is the number of cards let through.
  auto request = [&](DskCardInstance* from) {
    DskCardAddRequest add;
    add.context = Play(from);
    for (DskCardClass* cls : {status, attack, status}) {
      StrongRef<DskCardInstance> made(new DskCardInstance(cls->GetName()));
      made->Init(cls, 0, false);
      add.cards.push_back(made);
    }
    filter->FilterAddedCard(&add, nullptr);
    return add.cards.size();
  };
  // The filter goes by the dragged instance, not by its class: the other "strike" keeps all 3
  // additions, and so does this card once the drag has ended.
  DragBegin(card);
  EXPECT_EQ(request(card), 1u);
  EXPECT_EQ(request(other), 3u);
  DragEnd(card);
  EXPECT_EQ(request(card), 3u);
}

// The replaying suppression replays its card and drops the additions of "Blocked card type" that the
// tracked card makes, and those of the used card until its replay has been played; other cards keep
// theirs throughout.
TEST_F(CardReplayTest, TheReplayingSuppressionDropsTheAdditionsOfTheUseUntilItsReplay) {
  DskInfluenceClass* echo = AddClass("echo", "DskPlaySpecificCardMultipleAndSuppressCardAddInfluence", 0, 2);
  Set<ParamObjectString>(echo, "Card tags (comma separated)", std::string(""));
  Set<ParamObjectCardType>(echo, "Blocked card type", uint8_t{3});
  DskCardClass* status = AddCard("wound", 3, "");
  DskCardClass* attack = AddCard("strike", 0, "");
  auto* filter = Push<DskPlaySpecificCardMultipleAndSuppressCardAddInfluence>("echo");
  DskCardInstance* card = Deal(attack, 1);
  DskCardInstance* other = Deal(attack, 1);
  // Asks the filter directly and changes nothing in the play itself, so the same question can be
  // put to both cards after each step.
  auto kept = [&](DskCardInstance* from) {
    DskCardAddRequest add;
    add.context = Play(from);
    for (DskCardClass* cls : {status, attack, status}) {
      StrongRef<DskCardInstance> made(new DskCardInstance(cls->GetName()));
      made->Init(cls, 0, false);
      add.cards.push_back(made);
    }
    filter->FilterAddedCard(&add, nullptr);
    return add.cards.size();
  };
  const size_t replaysBefore = screen->replays.size();
  // The steps run in order on one card, and each starts from the state the last one left. The two
  // sizes are the additions kept, out of 3, for the used card and for the other one.
  struct Step {
    const char* what;
    std::function<void()> act;
    size_t card, other;
  } steps[] = {
      {"before the drag", [] {}, 3, 3},
      {"dragged", [&] { DragBegin(card); }, 1, 3},
      {"used, its replay to come", [&] { Use(card), DragEnd(card); }, 1, 3},
      {"replayed", [&] { Frame(0.016f); }, 3, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(kept(card), step.card);
    EXPECT_EQ(kept(other), step.other);
  }
  EXPECT_EQ(screen->replays.size(), replaysBefore + 1);
  // One count of 2 went on the use and its replay. The eight filter calls in between cost nothing.
  EXPECT_EQ(filter->GetCounter(), 1);
}

// The burst pays for the card twice: the cost is 0 during the drag despite an empty mana pool, and
// the replay that follows is free as well.
TEST_F(CardReplayTest, AStaminaBurstPlaysAnUnaffordableCardTwice) {
  AddClass("stamina_burst", "DskStaminaBurstInfluence", 1, 1);
  DskCardClass* strike = AddCard("strike", 0, "");
  hero->piles->mana = 0;
  DskCardInstance* card = Deal(strike, 2);
  auto* burst = Push<DskStaminaBurstInfluence>("stamina_burst");
  EXPECT_TRUE(DskInfluenceHooks::IgnoresCostCheck(influences, Play(card)));
  DragBegin(card);
  EXPECT_EQ(card->Params().values[3], 0);
  Use(card);
  DragEnd(card);
  EXPECT_EQ(card->Params().values[3], 2);
  // The use has spent the only count, but the influence must live on until the frame below plays
  // the queued replay. After that frame the pointer is not used again, as the influence may be
  // gone.
  EXPECT_EQ(burst->GetCounter(), 0);
  Frame(0.016f);
  // The use and its replay each send one play event.
  EXPECT_EQ(state->Count(&DskEventPlayCard::kKind), 2);
  EXPECT_EQ(card->Params().values[3], 2);
  // Spent and nothing queued: gone.
  EXPECT_EQ(HeroGroup()->FindInfluenceByClass("stamina_burst"), nullptr);
  EXPECT_FALSE(DskInfluenceHooks::IgnoresCostCheck(influences, Play(card)));
}

TEST_F(CardReplayTest, StaminaBurstsOncePerFullThreshold) {
  DskInfluenceClass* stamina = AddClass("stamina", "DskStaminaInfluence", 1, 0);
  AddClass("stamina_burst", "DskDummyInfluence", 1, 1);
  AddClass("card_burst", "DskDummyInfluence", 1, 1);
  struct Case {
    int32_t threshold, cardsDrawn, from, to;
    bool immediateDraw;
    int32_t bursts, cardBursts, draws, left;
    size_t logLines;
  };
  // The whole counter is divided, not the gain: from 2 to 7 with threshold 3 gives 7 / 3 = 2
  // bursts and leaves 1, where the gain of 5 would give one. With immediate draw, each burst sends
  // one draw event in place of the card bursts. A threshold of 0 gives no burst, keeps all 5
  // stacks and logs a line.
  const Case cases[] = {
      {3, 1, 2, 7, false, 2, 2, 0, 1, 0}, {3, 0, 0, 3, false, 1, 0, 0, 0, 0}, {3, 2, 0, 6, true, 2, 0, 2, 0, 0},
      {3, 1, 0, 2, false, 0, 0, 0, 2, 0}, {0, 1, 0, 5, false, 0, 0, 0, 5, 1},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << index++);
    Set<ParamObjectInt>(stamina, "Treshold", c.threshold);
    Set<ParamObjectInt>(stamina, "Card drawn", c.cardsDrawn);
    screen->immediateDraw = c.immediateDraw;
    // Each row gets its own hero, so bursts left over from earlier rows are not in its counts.
    // Draw events are recorded for all rows together and are therefore compared by difference.
    DskCharacterObj* owner = AddHero("hero " + std::to_string(index));
    const int drawsBefore = state->Count(&DskEventDrawCards::kKind);
    VyrTest::LogCapture log;
    StrongRef<DskStaminaInfluence> influence = Make<DskStaminaInfluence>("stamina", owner->id);
    influences->PushInfluence(influence.Get(), otherHeroes.back().Get(), 1);
    // The starting value is below the threshold in each row, so any burst comes from the second
    // change.
    influence->SetCounter(c.from);
    influence->SetCounter(c.to);
    Frame(0.016f);
    Frame(0.016f);
    EXPECT_EQ(Count("stamina_burst", owner), c.bursts);
    EXPECT_EQ(Count("card_burst", owner), c.cardBursts);
    EXPECT_EQ(state->Count(&DskEventDrawCards::kKind) - drawsBefore, c.draws);
    EXPECT_EQ(influence->GetCounter(), c.left);
    EXPECT_EQ(log.Count("no burst"), c.logLines);
  }
}

TEST_F(CardReplayTest, OnlyAnHPLossAboveTheThresholdGivesStamina) {
  DskInfluenceClass* wind = AddClass("second_wind", "DskStaminaOnHPLoseInfluence", 0, 2);
  Set<ParamObjectInt>(wind, "HP threshold", 5);
  AddClass("stamina", "DskDummyInfluence", 1, 0);
  Push("second_wind");
  DskCharacterObj* ally = AddHero("ally");
  // The last column is the hero's running total. A loss of 5 equals the threshold and gives
  // nothing, while 6 gives the counter's 2 stacks. Lost block, healing and the ally's loss add
  // none. The loss of 7 adds 2 again, as the gift does not grow with the loss.
  const struct {
    int32_t index, change;
    Hero* of;
    int32_t stamina;
  } cases[] = {
      {DskCharacterDungeonComponent::PARAM_HP, -5, hero.Get(), 0},
      {DskCharacterDungeonComponent::PARAM_HP, -6, hero.Get(), 2},
      {DskCharacterDungeonComponent::PARAM_BLOCK, -9, hero.Get(), 2},
      {DskCharacterDungeonComponent::PARAM_HP, 8, hero.Get(), 2},
      {DskCharacterDungeonComponent::PARAM_HP, -9, otherHeroes.back().Get(), 2},
      {DskCharacterDungeonComponent::PARAM_HP, -7, hero.Get(), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " " << c.change);
    DskEventCharacterParamChanged changed(c.of->piles.Get(), c.index, c.change, "hit");
    Send(&changed);
    EXPECT_EQ(Count("stamina"), c.stamina);
  }
  EXPECT_EQ(Count("stamina", ally), 0);
}

TEST_F(CardReplayTest, InspireSharesGainsUpToItsCounter) {
  DskInfluenceClass* inspire = AddClass("inspire", "DskInspireInfluence", 0, 2);
  Set<ParamObjectString>(inspire, "Influence name", std::string("stamina_burst"));
  AddClass("stamina_burst", "DskDummyInfluence", 1, 1);
  DskCharacterObj* first = AddHero("first");
  DskCharacterObj* second = AddHero("second");
  struct Case {
    bool persistent, viaEvent, secondDead;
    int32_t firstGets, secondGets;
    bool removed;
  };
  // The hero gains 3. With a counter of 2, each other living hero gets 2 and the influence is used
  // up; a persistent one shares all 3 and stays. A dead hero gets nothing, and the share of the
  // living one does not grow.
  const Case cases[] = {
      {false, false, false, 2, 2, true},
      {false, true, false, 2, 2, true},
      {true, false, false, 3, 3, false},
      {false, false, true, 2, 0, true},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << index++);
    Set<ParamObjectBool>(inspire, "Persistent", c.persistent);
    second->state = c.secondDead ? DskCharacterObj::STATE_DEAD : DskCharacterObj::STATE_IDLE;
    // Clears every group, not just the hero's, because the stacks shared out in the last row lie
    // with the other heroes. Both lists are copied before anything is removed.
    for (auto* group : std::vector<DskInfluenceGroup*>(influences->Groups().Members()))
      for (DskInfluenceInstanceBase* old : std::vector<DskInfluenceInstanceBase*>(group->Influences()))
        group->RemoveInfluence(old);
    Push("inspire");
    Frame(0.016f);
    if (c.viaEvent) {
      // The gain is only announced here and no stack is pushed, yet the shares must be the same as
      // for a real gain.
      DskEventStaminaChanged gained(3, hero.Get());
      influences->ProcessEvent(&gained);
    } else {
      Push("stamina_burst")->SetCounter(3);
    }
    Frame(0.016f);
    EXPECT_EQ(Count("stamina_burst", first), c.firstGets);
    EXPECT_EQ(Count("stamina_burst", second), c.secondGets);
    // The influence is still there in the frame that shares the gain, even when its counter is
    // used up. It goes in the next one.
    EXPECT_NE(HeroGroup()->FindInfluenceByClass("inspire"), nullptr);
    Frame(0.016f);
    EXPECT_EQ(HeroGroup()->FindInfluenceByClass("inspire") == nullptr, c.removed);
    // Gains already shared are not shared again.
    Frame(0.016f);
    EXPECT_EQ(Count("stamina_burst", first), c.firstGets);
  }
}

// A peer's total of gained stacks: every unit gives a stack to each other hero, so one record moves
// the copy forward by at most its share, never back.
TEST_F(CardReplayTest, AnInspireCopyTakesAPeersTotalOneRecordsShareAtATime) {
  AddClass("inspire", "DskInspireInfluence", 0, 2);
  StrongRef<DskInspireInfluence> copy = Make<DskInspireInfluence>("inspire");
  // One copy takes the steps in turn. From 5, a total of 1 << 30 moves it by 64 at most, to 69,
  // and 1073741824 - 69 = 1073741755 stacks are skipped. Totals of 3 and 0xFFFFFFFF count as no
  // advance and log nothing. The last step is 31, within the limit, so 100 is reached in full.
  struct Step {
    uint32_t total;
    int32_t gained;
    bool logged;
  } steps[] = {
      {5, 5, false},
      {1u << 30, 5 + 64, true},
      {3, 69, false},
      {0xFFFFFFFFu, 69, false},
      {100, 100, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.total);
    Vyr::VectorFile record;
    // The base class's own version is called by name, so the record holds only the common part.
    // The total is then written by hand after it, where DecodeState reads it, which lets the test
    // send any value.
    ASSERT_TRUE(copy->DskInfluenceInstanceBase::EncodeState(&record));
    record.WriteU32Array(&step.total, 1);
    // Writing has moved the position to the end, so the record is rewound before it is read.
    record.Seek(0, Vyr::File::SEEK_FROM_START);
    VyrTest::LogCapture capture;
    ASSERT_TRUE(copy->DecodeState(&record));
    EXPECT_EQ(copy->GetGained(), step.gained);
    EXPECT_EQ(capture.Contains("DskInspireInfluence::DecodeState -> 1073741755 stacks beyond 64 skipped"), step.logged);
  }
}

}  // namespace
}  // namespace InfluenceTest
