// The battle controller: the state chain and its transitions, abandonment, event routing, card
// move requests, victory and defeat.
#include "engine/core/dyn_group.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/battle/transition_round_battle_state.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/monsters/monster_special_action.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/support/log_capture.h"

namespace BattleTest {
namespace {

// An influence that records the events reaching it.
class RecordingInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(RecordingInfluence)
 public:
  explicit RecordingInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    return 1;
  }
  // Addresses of the events' static `kKind` members. They stay good after the events, which in
  // these tests are locals of the sender, are gone.
  std::vector<const void*> kinds;
};
VYR_IMPLEMENT_CLASS(RecordingInfluence, "BattleTestRecordingInfluence", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(RecordingInfluence, DskInfluenceInstanceBase))

class ControllerTest : public BattleFixture {
 protected:
  // `Init` needs the arena set first and already enters the battle and its first state, so each
  // test starts with that state in place. The hub then links the hero to the controller, which the
  // tests that move cards directly through the piles rely on.
  void SetUp() override {
    BattleFixture::SetUp();
    controller = new DskBattleControllerSingle("Battle Controller");
    controller->SetArena(arena.Get());
    controller->Init(hero.Get(), nullptr);
    hero->hub = controller.Get();
    arena->SetServer(true);
  }
  // Releasing the controller can still abandon a running battle, so it happens while the fixture's
  // hero and arena are there.
  void TearDown() override {
    controller.Reset();
    BattleFixture::TearDown();
  }
  // The new state is handed over raw: `SetState` takes it, and the controller destroys it when it
  // is replaced or the controller itself goes.
  TestState* State(const std::string& name, bool playerSide = false) {
    return new TestState(name, &log, playerSide);
  }

  Vyr::StrongRef<DskBattleControllerSingle> controller;
  // States write here even as they are destroyed. Members go in reverse order, so this vector
  // would be gone before `controller`; the reset in `TearDown` ends the last state while the log
  // still exists.
  std::vector<std::string> log;
};

// Nothing here drives the controller; the checks read what `Init` left behind in `SetUp`.
TEST_F(ControllerTest, InitEntersTheBattleAndItsFirstState) {
  EXPECT_EQ(hero->log, (std::vector<std::string>{"enter 1"}));
  EXPECT_EQ(controller->GetLocalCharacter(), hero.Get());
  ASSERT_NE(controller->GetInfluenceController(), nullptr);
  EXPECT_EQ(controller->GetInfluenceController()->GetName(), "Influence Controller");
  ASSERT_NE(controller->GetState(), nullptr);
  EXPECT_STREQ(controller->GetState()->GetClassName(), "DskInitializeBattleStateSingle");
  std::vector<Vyr::Object*> characters;
  controller->GetCharacters(characters);
  EXPECT_EQ(characters, (std::vector<Vyr::Object*>{hero.Get()}));
}

TEST_F(ControllerTest, StatesHandOverThroughSetState) {
  VyrTest::LogCapture lines;
  TestState* first = State("first");
  controller->SetState(first);
  // The second name is the base class's, since `TestState` reports no class name of its own.
  EXPECT_TRUE(lines.Contains(
      "DskBattleControllerBase::SetState -> Transitioning from DskInitializeBattleStateSingle to DskBattleState"));
  first->next = State("second");
  controller->Update(0.5f);
  // The first state set its successor inside its own update and lived to finish the call.
  EXPECT_EQ(log, (std::vector<std::string>{"first enter", "first exit", "second enter", "first after SetState",
                                           "first gone"}));
  log.clear();
  controller->Update(0.25f);
  // The step of 0.5 that caused the hand-over was not passed on to the second state: it has
  // counted 0.25, not 0.75.
  EXPECT_FLOAT_EQ(controller->GetState()->elapsed, 0.25f);

  lines.Clear();
  controller->SetState(nullptr);
  EXPECT_TRUE(lines.Contains("Transitioning from DskBattleState to nullptr"));
  EXPECT_EQ(log, (std::vector<std::string>{"second exit", "second gone"}));
  // With the state cleared, updates and events must still get through the controller without one.
  controller->Update(0.1f);
  DskEventTimeScale pause(nullptr, 1);
  controller->ProcessEvent(&pause);  // no state: nothing to show it to
  EXPECT_EQ(controller->GetState(), nullptr);
}

// Paused, the states stand still while the influences' highlights and the communication cooldown,
// which count in frame time, run on.
TEST_F(ControllerTest, PauseStopsOnlyTheStates) {
  controller->SetState(State("turn"));
  // Zeroed so that the 500 at the end can come only from the updates below.
  arena->battleClock = 0;
  Vyr::StrongRef<RecordingInfluence> lit(new RecordingInfluence("lit"));
  DskInfluenceGroup* group = controller->GetInfluenceController()->GetGroup(hero.Get());
  ASSERT_NE(group, nullptr);
  // The influence has to sit in a group of the influence controller, since that is how the
  // controller's update reaches it.
  ASSERT_TRUE(group->AddInfluence(lit.Get(), 1));
  DskEventTimeScale pause(nullptr, 0);
  EXPECT_EQ(controller->ProcessEvent(&pause), 0);
  EXPECT_EQ(controller->timeScale, 0.0f);
  EXPECT_EQ(arena->GetSpeedFactor(), 0.0f);
  controller->communicationCooldown = 1.0f;
  lit->SetActive(true);
  // Proves the highlight was on, so that finding it off after the paused update means something.
  ASSERT_TRUE(lit->GetActive());
  controller->Update(0.5f);
  EXPECT_EQ(controller->GetState()->elapsed, 0.0f);
  // The full step is taken off in spite of a time scale of 0: 1.0 less 0.5 leaves 0.5.
  EXPECT_FLOAT_EQ(controller->communicationCooldown, 0.5f);
  EXPECT_FALSE(lit->GetActive());
  // The 2 is not a factor: the next step of 0.5 adds 0.5 to the state and 500 to the clock, where
  // double speed would give 1.0 and 1000.
  DskEventTimeScale resume(nullptr, 2);
  controller->ProcessEvent(&resume);
  controller->Update(0.5f);
  EXPECT_FLOAT_EQ(controller->GetState()->elapsed, 0.5f);
  EXPECT_EQ(arena->battleClock, 500u);
}

TEST_F(ControllerTest, AbandoningEntersOneEndStateWithoutExitingTheTurn) {
  controller->SetState(State("turn", true));
  controller->AbandonBattle();
  auto* end = Vyr::Cast<DskEndBattleState>(controller->GetState());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->kind, END_ABANDONED);
  // There is no "turn exit": abandoning destroys the running state without calling its exit,
  // unlike a change through `SetState`.
  EXPECT_EQ(log, (std::vector<std::string>{"turn enter", "turn gone"}));
  controller->AbandonBattle();  // after the end: nothing more
  EXPECT_EQ(controller->GetState(), end);
  controller.Reset();
  EXPECT_EQ(log.size(), 2u);
}

// The destructor leaves the same trace as `AbandonBattle`: the turn is destroyed and never exited.
// The log belongs to the fixture, so it can be read after the controller is gone.
TEST_F(ControllerTest, DestroyingTheControllerMidTurnAbandonsTheBattle) {
  controller->SetState(State("turn", true));
  controller.Reset();
  EXPECT_EQ(log, (std::vector<std::string>{"turn enter", "turn gone"}));
}

TEST_F(ControllerTest, CardMovesRunTheTriggerOfTheirPilePair) {
  Fill(2, 2);
  controller->SetState(State("turn", true));
  Vyr::RandomEngine engine(1);
  // `run` is the card id, a colon and the number of the trigger: "1:2" is card 1 running trigger 2
  // on its way from hand to discard. Null means that no trigger may run.
  struct Case {
    uint16_t card;
    uint8_t to;
    const char* run;
  };
  // Card 1 and 2 in hand, 3 and 4 in the draw pile.
  const Case cases[] = {
      {1, PILE_DISCARD, "1:2"}, {2, PILE_EXHAUST, "2:3"}, {3, PILE_HAND, "3:1"},
      {4, PILE_DISCARD, nullptr},  // draw to discard: no trigger
      {1, PILE_PLAYED, nullptr},   // discard to played: no trigger
  };
  // The cases share the piles and depend on their order: the last one moves card 1 out of the
  // discard pile, where the first one put it.
  for (const Case& c : cases) {
    // The record is shared by all blocks, so it is emptied before each move to leave only that
    // move's run.
    RecordingBlock::Runs().clear();
    hero->piles->MoveCardFromAnyPile(hero->piles->FindCardInstance(c.card), c.to, INSERT_BOTTOM, engine);
    if (c.run)
      EXPECT_EQ(RecordingBlock::Runs(), (std::vector<std::string>{c.run})) << c.card;
    else
      EXPECT_TRUE(RecordingBlock::Runs().empty()) << c.card;
  }
  // A card added to the hand runs its drawn trigger; a figure this machine does not run, none.
  RecordingBlock::Runs().clear();
  hero->piles->AddCard(MakeCard(9).Get(), PILE_HAND, INSERT_BOTTOM, engine);
  EXPECT_EQ(RecordingBlock::Runs(), (std::vector<std::string>{"9:1"}));
  // With the figure authoritative, this move from hand to discard would record "9:2", as card 1
  // did with "1:2".
  figure->authoritative = false;
  RecordingBlock::Runs().clear();
  hero->piles->MoveCardFromAnyPile(hero->piles->FindCardInstance(9), PILE_DISCARD, INSERT_BOTTOM, engine);
  EXPECT_TRUE(RecordingBlock::Runs().empty());
  // The state saw every event first.
  EXPECT_GT(std::count(log.begin(), log.end(), "turn event"), 5);
}

TEST_F(ControllerTest, ARefusingBlockStopsTheTrigger) {
  Fill(1, 0);
  // Only the discard blocks refuse. The drawn blocks of the same class stay willing, which the
  // second half needs for its "7:1".
  for (DskCardBlockBase* block : cardClass->Blocks(DskCardClass::ON_DISCARD).Members())
    static_cast<RecordingBlock*>(block)->refuse = true;
  hero->piles->MoveCardFromAnyPile(hero->piles->FindCardInstance(1), PILE_DISCARD, INSERT_BOTTOM,
                                   Vyr::SharedRandomEngine());
  EXPECT_TRUE(RecordingBlock::Runs().empty());
  // A card whose play the arena still holds runs no trigger either.
  Vyr::StrongRef<DskCardInstance> card = MakeCard(7);
  DskCardContext context = controller->BuildCardContext(card.Get(), hero->piles.Get());
  // The holder is given the address of this card's parameters. The same context is refused while
  // it runs on the figure and accepted once it is released, so the hold is the only difference
  // between the two calls.
  figure->runningController = new HoldingController(&card->Params());
  controller->ExecuteCardTrigger(TRIGGER_DRAWN, context);
  EXPECT_TRUE(RecordingBlock::Runs().empty());
  figure->runningController.Reset();
  controller->ExecuteCardTrigger(TRIGGER_DRAWN, context);
  EXPECT_EQ(RecordingBlock::Runs(), (std::vector<std::string>{"7:1"}));
}

TEST_F(ControllerTest, BattleTimeRunsOnlyInItsMode) {
  controller->Update(1.0f);
  EXPECT_EQ(controller->battleTime, 0.0f);
  controller->battleTimeMode = 1;
  controller->timeScale = 0.5f;
  controller->Update(1.0f);
  // In this mode the time grows by the scaled step: 1.0 at a time scale of 0.5 gives 0.5.
  EXPECT_FLOAT_EQ(controller->battleTime, 0.5f);
}

TEST_F(ControllerTest, MoveRequestsAreKeptPerHeroAndOverwritten) {
  Fill(1, 2);
  // A second hero with a card of the same id.
  Vyr::StrongRef<TestHero> other(new TestHero("other"));
  Vyr::StrongRef<DskCharacterObj> otherFigure = arena->CreateCharacterObj(other.Get());
  other->piles->SetCharacterObj(otherFigure.Get());
  other->piles->InsertObject(MakeCard(2).Get(), PILE_DRAW, 1);

  // Fills in only the figure and the card's parameters, which is enough for the controller to tell
  // requests apart by hero and card.
  auto request = [&](DskCharacterObj* who, DskCharacterDungeonComponent* piles, uint16_t id, uint8_t pile) {
    DskCardContext context;
    context.character = who;
    context.params = &piles->FindCardInstance(id)->Params();
    DskEventCardMoveRequest move(nullptr, context, pile, INSERT_BOTTOM);
    controller->ProcessEvent(&move);
  };
  VyrTest::LogCapture lines;
  request(figure.Get(), hero->piles.Get(), 2, PILE_EXHAUST);
  request(otherFigure.Get(), other->piles.Get(), 2, PILE_DISCARD);
  // Both requests name card id 2, so two entries prove that the id alone is not the key.
  EXPECT_EQ(controller->GetCardMoveRequests().size(), 2u);
  EXPECT_EQ(lines.Count("RequestCardMove: overwriting move request for card id 2"), 0u);
  request(figure.Get(), hero->piles.Get(), 2, PILE_VOID);
  EXPECT_EQ(lines.Count("RequestCardMove: overwriting move request for card id 2"), 1u);
  ASSERT_EQ(controller->GetCardMoveRequests().size(), 2u);
  // The later request takes over the slot of the earlier one, so `PILE_EXHAUST` is forgotten and
  // the order of the queue stays.
  EXPECT_EQ(controller->GetCardMoveRequests()[0].pile, PILE_VOID);

  // Applying one hero's moves leaves the other's queued.
  DskEventApplyCardMoves apply(hero->piles.Get());
  controller->ProcessEvent(&apply);
  EXPECT_EQ(hero->piles->PileSize(PILE_VOID), 1u);
  EXPECT_EQ(other->piles->PileSize(PILE_DRAW), 1u);
  ASSERT_EQ(controller->GetCardMoveRequests().size(), 1u);
  controller->ApplyCardMoveRequests(other->piles.Get());
  EXPECT_EQ(other->piles->PileSize(PILE_DISCARD), 1u);
  EXPECT_TRUE(controller->GetCardMoveRequests().empty());
}

TEST_F(ControllerTest, AFullHandTurnsAMoveToTheHandIntoADiscard) {
  // Cards 1 to 10 fill the hand and card 11 is alone in the draw pile. Applying its move leaves
  // the hand at ten and puts card 11 on the discard pile instead of leaving it where it was.
  Fill(10, 1);
  DskCardContext context;
  context.character = figure.Get();
  context.params = &hero->piles->FindCardInstance(11)->Params();
  DskEventCardMoveRequest move(nullptr, context, PILE_HAND, INSERT_TOP);
  controller->ProcessEvent(&move);
  controller->ApplyCardMoveRequests(hero->piles.Get());
  EXPECT_EQ(hero->piles->PileSize(PILE_HAND), 10u);
  ASSERT_EQ(hero->piles->PileSize(PILE_DISCARD), 1u);
  EXPECT_EQ(hero->piles->Pile(PILE_DISCARD)[0]->GetInstanceId(), 11);
}

TEST_F(ControllerTest, InfluencePushesNeedAHeroFigureAndAnInstance) {
  VyrTest::LogCapture lines;
  Vyr::StrongRef<DskInfluenceClass> unknownKind(new DskInfluenceClass("ghost"));
  // No class is registered under this name, so the influence class exists but cannot make an
  // instance.
  unknownKind->StoreInfluenceInstanceClassName("NoSuchInfluence");
  DskEventPushInfluence onMonster(nullptr, 200, unknownKind.Get());
  // The object is checked before an instance is made: this class could not make one either, yet
  // the message is about object 200. A refused push still returns 1, so the refusal shows only in
  // the log and the groups.
  EXPECT_EQ(controller->ProcessEvent(&onMonster), 1);
  EXPECT_TRUE(lines.Contains("cannot push influence ghost: object 200 is no hero figure"));
  DskEventPushInfluence noInstance(nullptr, figure->id, unknownKind.Get());
  EXPECT_EQ(controller->ProcessEvent(&noInstance), 1);
  EXPECT_TRUE(lines.Contains("influence class ghost made no instance"));
  for (DskInfluenceGroup* group : controller->GetInfluenceController()->Groups().Members())
    EXPECT_TRUE(group->Influences().empty());
}

TEST_F(ControllerTest, VictoryWaitsForAnIdleArena) {
  controller->SetState(State("monsters"));
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  // A controller running on a monster keeps the arena busy, which is what holds the victory back.
  monster->runningController = new DskDungeonObjController;
  monster->hitPoints = 0;
  DskEventMonsterDied died(arena.Get(), 0);
  EXPECT_EQ(controller->ProcessEvent(&died), 1);
  EXPECT_TRUE(controller->victoryPending);
  EXPECT_EQ(std::count(log.begin(), log.end(), "monsters event"), 0);  // it goes no further
  // The pending victory is tried again on each update: this one finds the arena busy, the next,
  // after the release, finds it idle and ends the battle.
  controller->Update(0.1f);
  EXPECT_FALSE(controller->IsFinished());
  monster->runningController.Reset();
  controller->Update(0.1f);
  EXPECT_TRUE(controller->IsFinished());
  auto* closing = Vyr::Cast<DskTransitionRoundBattleState>(controller->GetState());
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(closing->kind, TRANSITION_VICTORY);
  // The side follows the state that was replaced: "monsters" was made with `playerSide` false. In
  // the defeat test below, "turn" has it true and gives `SIDE_PLAYERS`.
  EXPECT_EQ(closing->side, SIDE_MONSTERS);
  // A battle ends once.
  controller->WinBattle();
  EXPECT_EQ(controller->GetState(), closing);
}

TEST_F(ControllerTest, TheLastHeroDyingClearsIntentsAndLoses) {
  controller->SetState(State("turn", true));
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  Vyr::StrongRef<DskMonsterActionBase> intent(new DskMonsterSpecialAction("bite"));
  monster->SetIntent(intent.Get());
  // The event only announces the death; the figure must already be marked dead for the controller
  // to find no hero left.
  figure->state = DskCharacterObj::kStateDead;
  DskEventCharacterDied died(hero.Get(), 0);
  controller->ProcessEvent(&died);
  EXPECT_EQ(monster->GetIntent(), nullptr);
  // Defeat is entered within `ProcessEvent`, with no update in between, unlike the victory that
  // waits for an idle arena.
  auto* closing = Vyr::Cast<DskTransitionRoundBattleState>(controller->GetState());
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(closing->kind, TRANSITION_DEFEAT);
  EXPECT_EQ(closing->side, SIDE_PLAYERS);
  EXPECT_EQ(hero->deathsSeen, 1);
  EXPECT_EQ(hero->log.back(), "marker Character Death");
}

TEST_F(ControllerTest, InfluenceSendersAreNotForwardedToInfluences) {
  Vyr::StrongRef<RecordingInfluence> listener(new RecordingInfluence("listener"));
  Vyr::StrongRef<RecordingInfluence> sender(new RecordingInfluence("sender"));
  DskInfluenceGroup* group = controller->GetInfluenceController()->GetGroup(hero.Get());
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(group->AddInfluence(listener.Get(), 1));
  // Drops whatever the influence heard while joining the group, so the checks below see only the
  // events sent here.
  listener->kinds.clear();

  DskEventDeckShuffled fromInfluence(sender.Get(), 3);
  EXPECT_EQ(controller->ProcessEvent(&fromInfluence), 1);
  EXPECT_TRUE(listener->kinds.empty());
  // The same event as before with another sender: from the piles it reaches the influence, which
  // leaves the sender as the reason for the silence above.
  DskEventDeckShuffled fromPiles(hero->piles.Get(), 3);
  controller->ProcessEvent(&fromPiles);
  EXPECT_EQ(listener->kinds, (std::vector<const void*>{&DskEventDeckShuffled::kKind}));
  // Card plays are counted whoever sent them; events outside the influences' list stay away.
  DskEventCardPlayed played(sender.Get(), DskCardContext{});
  controller->ProcessEvent(&played);
  EXPECT_EQ(controller->GetPlayedCardCount(), 1);
  DskEventDrawCards draw(nullptr, 1, 2);
  controller->ProcessEvent(&draw);
  // Still just the shuffle from the piles: neither the card played by an influence nor the draw
  // was passed on.
  EXPECT_EQ(listener->kinds.size(), 1u);
}

}  // namespace
}  // namespace BattleTest
