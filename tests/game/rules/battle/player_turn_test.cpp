// The heroes' half of a round: block reset, mana, forced starting cards and the opening draw; the
// turn with card play, the playability check, a turn taken back, the end of the turn and the hand.
#include "game/rules/influences/influence_group.h"
#include "game/rules/battle/influence_battle_state_base.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/run/force_starting_card_behaviour.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/battle/influence_battle_state_single.h"
#include "game/rules/battle/player_prepare_battle_state.h"
#include "game/rules/battle/player_turn_battle_state_base.h"
#include "game/rules/battle/player_turn_battle_state_single.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/battle/player_turn_states.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/screens/common/tutorial_class.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/game_common_gui.h"
#include "tests/game/rules/battle/battle_tutorials.h"
#include "tests/game/rules/battle/turn_flow_fixture.h"
#include "tests/support/log_capture.h"

namespace TurnFlowTest {
namespace {

using Vyr::StrongRef;

// Asks the battle to move the played card to a pile while it runs.
class MovingBlock : public DskCardBlockBase {
 public:
  MovingBlock(DskBattleControllerBase* battle_, uint8_t pile_) : DskCardBlockBase("move"), battle(battle_), pile(pile_) {}
  // Accepts every play, so this block does not affect whether the card is playable.
  bool Prepare(DskCardContext, uint32_t) override { return true; }
  void Execute(DskCardContext context, EffectOrigin) override {
    // Sent from inside Execute, so the card has changed piles before the turn state comes to
    // discard it.
    DskEventCardMoveRequest request(nullptr, context, pile, INSERT_BOTTOM);
    battle->ProcessEvent(&request);
  }
  void CollectResources(DskResourceList&) override {}
  DskBattleControllerBase* battle;
  uint8_t pile;
};

// Drives the battle controller through the prepare and turn states and reads the outcome from the
// hero's piles, the figure's queued controllers and the recorded block runs. Tests of the opening
// hand enter the prepare state and run a frame, while StartTurn goes straight into the turn.
// Tables whose rows alter the piles tear the fixture down and set it up again for each row.
class PlayerTurnTest : public TurnFlowFixture {
 protected:
  void SetUp() override {
    TurnFlowFixture::SetUp();
    // Sits in the card class's play list, where it records its runs; the pointer is kept so that a
    // test can make it refuse.
    playBlock = new BattleTest::RecordingBlock();
    playBlock->list = DskCardClass::ON_PLAY;
    cardClass->InsertObject(playBlock, DskCardClass::ON_PLAY, 1);
    artifactClass = new DskArtifactClass("charm");
    artifactClass->InsertObject(new DskForceStartingCardBehaviour("force"), 0, 1);
  }
  void TearDown() override {
    // Released ahead of the base fixture, which goes down last.
    artifactClass.Reset();
    TurnFlowFixture::TearDown();
  }
  // An artifact forcing the card with that id into the opening hand.
  void Force(const std::string& cardId, uint8_t state = DskArtifactInstance::STATE_ACTIVE) {
    // The artifact's parameter is the wanted card's id as text, which is how one artifact class
    // can force different cards.
    StrongRef<DskArtifactInstance> artifact(new DskArtifactInstance(artifactClass.Get(), 1));
    artifact->SetParameter(cardId);
    artifact->SetState(state);
    hero->InsertObject(artifact.Get(), 1, 1);
  }
  // The test cards carry their id in values[8]; the result follows the order of the pile.
  std::vector<int16_t> Ids(uint8_t pile) {
    std::vector<int16_t> ids;
    for (DskCardInstance* card : hero->piles->Pile(pile)) ids.push_back(card->Params().values[8]);
    return ids;
  }
  // The hero figure's queued block controllers' changes.
  std::vector<int32_t> BlockChanges() {
    // Controllers of other kinds in the queue are skipped, and one already running is not seen.
    std::vector<int32_t> changes;
    for (auto& queued : figure->queuedControllers)
      if (auto* block = Vyr::Cast<DskCharacterBlockController>(queued.Get())) changes.push_back(block->change);
    return changes;
  }
  // Drops queued and running controllers without finishing them, so that nothing holds the board
  // or turns up in the next check.
  void Settle() {
    figure->queuedControllers.clear();
    figure->runningController.Reset();
  }
  // Plays the hand card with that id through the turn state.
  void Play(uint16_t id, bool keepInPlace = false) {
    DskCardInstance* card = hero->piles->FindCardInstance(id);
    // Ends this helper alone; the calling test goes on.
    ASSERT_NE(card, nullptr);
    DskEventPlayCard play(nullptr, card, controller->BuildCardContext(card, hero->piles.Get()), keepInPlace);
    // The controller hands the event to its current state, so the turn has to be started first.
    controller->ProcessEvent(&play);
  }
  void StartTurn() {
    // The arena keeps a round of its own, brought level with the controller's before the state is
    // entered.
    arena->SetRound(static_cast<int32_t>(controller->round));
    controller->SetState(new DskPlayerTurnBattleStateSingle());
  }

  BattleTest::RecordingBlock* playBlock = nullptr;
  StrongRef<DskArtifactClass> artifactClass;
};

TEST_F(PlayerTurnTest, TheOpeningHandTakesForcedCardsFirst) {
  struct Case {
    const char* what;
    uint32_t round;
    std::vector<std::string> forced;
    uint8_t artifactState;
    std::vector<int16_t> hand;
    const char* error;
  };
  // The opening hand is five cards. With 7 and 9 forced, three more come from the top: 1, 2 and 3.
  // Card 42 does not exist, so it takes no place and four are drawn beside card 7.
  const Case cases[] = {
      {"two forced cards and three drawn", 1, {"7", "9"}, 0, {7, 9, 1, 2, 3}, nullptr},
      {"a forced card no pile holds", 1, {"7", "42"}, 0, {7, 1, 2, 3, 4},
       "DskPlayerPrepareBattleState::DrawForcedCards (charm) -> card 42 not found"},
      {"a used artifact forces nothing", 1, {"7"}, DskArtifactInstance::STATE_USED, {1, 2, 3, 4, 5}, nullptr},
      {"only the first round is forced", 2, {"7"}, 0, {1, 2, 3, 4, 5}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs fresh piles and a hero without the previous row's artifacts.
    TearDown();
    SetUp();
    // The hand is empty and cards 1 to 10 are in the draw pile, so a plain draw gives 1 to 5.
    Fill(0, 10);
    for (const std::string& id : c.forced) Force(id, c.artifactState);
    controller->round = c.round;
    VyrTest::LogCapture lines;
    // Artifacts and round are set before this, and the frame that follows carries out the draw.
    controller->SetState(new DskPlayerPrepareBattleState());
    Frame();
    EXPECT_EQ(Ids(PILE_HAND), c.hand);
    EXPECT_EQ(hero->piles->mana, 3);
    if (c.error) {
      EXPECT_EQ(lines.Count(c.error), 1u);
    }
    EXPECT_EQ(StateName(), "DskInfluenceBattleStateSingle");
  }
}

TEST_F(PlayerTurnTest, TurnManaGoesThroughInfluencesAndIsClamped) {
  // The influence's answer is brought into 0 to 32767, the range a signed 16-bit mana can hold: -7
  // becomes 0 and 40000 becomes 32767.
  const std::pair<int32_t, int16_t> cases[] = {{5, 5}, {-7, 0}, {40000, 32767}};
  for (auto [answer, mana] : cases) {
    SCOPED_TRACE(answer);
    FlowInfluence* influence = Push("mana");
    influence->mana = answer;
    controller->SetState(new DskPlayerPrepareBattleState());
    Frame();
    EXPECT_EQ(hero->piles->mana, mana);
    // Otherwise this influence would still take part in the next row's mana.
    influences->GetGroup(hero.Get())->RemoveInfluence(influence);
  }
}

TEST_F(PlayerTurnTest, BlockIsResetUnlessAnInfluenceKeepsIt) {
  hero->piles->block = 6;
  controller->SetState(new DskPlayerPrepareBattleState());
  // The reset shows as a queued controller that takes away all 6 points.
  EXPECT_EQ(BlockChanges(), (std::vector<int32_t>{-6}));
  EXPECT_EQ(game->achievements, (std::vector<int32_t>{DskAchievementEvents::KIND_TURN_STARTED}));
  // Without this the first reset's -6 would still be queued and hide whether the second prepare
  // adds one.
  Settle();
  Push("keeper")->keepsBlock = true;
  controller->SetState(new DskPlayerPrepareBattleState());
  EXPECT_TRUE(BlockChanges().empty());
}

TEST_F(PlayerTurnTest, DrawsAskedForDuringThePrepareWaitForTheOpeningHand) {
  Fill(0, 10);
  // No frame runs yet, so both requests arrive before the opening draw.
  controller->SetState(new DskPlayerPrepareBattleState());
  DskEventDrawCards forHero(nullptr, figure->id, 2);
  DskEventDrawCards forNobody(nullptr, 77, 3);
  controller->ProcessEvent(&forHero);
  controller->ProcessEvent(&forNobody);
  EXPECT_TRUE(Ids(PILE_HAND).empty());
  Frame();
  // Five cards of the opening hand and the hero's two extra make seven. The three asked for figure
  // 77 add nothing, or the hand would hold ten.
  EXPECT_EQ(Ids(PILE_HAND), (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(PlayerTurnTest, PlayingPaysMovesAndRunsTheCard) {
  struct Case {
    const char* what;
    bool webbed;
    bool keepInPlace;
    int movePile;  // -1: no block moves the card
    std::vector<std::string> runs;
    std::vector<int16_t> hand, discard, exhaust;
  };
  // A webbed card runs its discard block but not its play block. A card kept in place runs the
  // play block and no discard, and an exhausted one runs the exhaust block instead of the discard
  // one.
  const Case cases[] = {
      // Card id : block list (0 played, 2 discarded, 3 exhausted).
      {"a plain card", false, false, -1, {"1:0", "1:2"}, {2}, {1}, {}},
      {"a webbed card only loses its web", true, false, -1, {"1:2"}, {2}, {1}, {}},
      {"a card kept in place", false, true, -1, {"1:0"}, {1, 2}, {}, {}},
      {"a card its block exhausts", false, false, PILE_EXHAUST, {"1:0", "1:3"}, {2}, {}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (c.movePile >= 0)
      cardClass->InsertObject(new MovingBlock(controller.Get(), static_cast<uint8_t>(c.movePile)), DskCardClass::ON_PLAY, 1);
    Fill(2, 0);
    // values[3] is the cost: 2 out of 3 mana leaves 1 in every row, so the webbed card and the one
    // kept in place are paid for too.
    hero->piles->FindCardInstance(1)->Params().values[3] = 2;
    hero->piles->FindCardInstance(1)->Params().webbed = c.webbed;
    hero->piles->mana = 3;
    StartTurn();
    // The list of runs is shared by all recording blocks; emptied here, it holds what the play
    // causes.
    BattleTest::RecordingBlock::Runs().clear();
    Play(1, c.keepInPlace);
    EXPECT_EQ(hero->piles->mana, 1);
    EXPECT_EQ(BattleTest::RecordingBlock::Runs(), c.runs);
    EXPECT_FALSE(hero->piles->FindCardInstance(1)->Params().webbed);
    EXPECT_EQ(Ids(PILE_HAND), c.hand);
    EXPECT_EQ(Ids(PILE_DISCARD), c.discard);
    EXPECT_EQ(Ids(PILE_EXHAUST), c.exhaust);
    // The played pile is a stop on the way: no row leaves a card in it.
    EXPECT_TRUE(Ids(PILE_PLAYED).empty());
    // Counts one even for the webbed card, whose play block did not run.
    EXPECT_EQ(controller->GetPlayedCardCount(), 1);
  }
}

TEST_F(PlayerTurnTest, ACardMissingFromAnOccupiedPlayedPileIsReported) {
  // The block takes card 1 out of the played pile while it runs, so the state no longer finds it
  // there afterwards.
  cardClass->InsertObject(new MovingBlock(controller.Get(), PILE_EXHAUST), DskCardClass::ON_PLAY, 1);
  Fill(1, 0);
  // Keeps the played pile from being empty once card 1 has gone.
  hero->piles->InsertObject(MakeCard(5).Get(), PILE_PLAYED, 1);
  StartTurn();
  VyrTest::LogCapture lines;
  Play(1);
  EXPECT_EQ(lines.Count("DskPlayerTurnBattleStateBase::DiscardPlayedCard -> card not found"), 1u);
  // Card 1 stays where its block sent it, and card 5 is not discarded in its place.
  EXPECT_EQ(Ids(PILE_EXHAUST), (std::vector<int16_t>{1}));
  EXPECT_EQ(Ids(PILE_PLAYED), (std::vector<int16_t>{5}));
}

TEST_F(PlayerTurnTest, PlayabilityFollowsTheChecksInOrder) {
  struct Case {
    const char* what;
    int16_t cost;
    bool dead, held, refused, turnEnded, cantPlay, ignoreCost;
    // 0 is playable, 1 is not playable and 2 means that the board still holds the play.
    int32_t answer;
  };
  // Rows that set two conditions fix the order of the checks. A dead hero on a held board gives 1,
  // so death comes before the hold; a held board with a refusing block gives 2, so the hold comes
  // before the block. An ended turn or a forbidding influence wins over a waived cost.
  const Case cases[] = {
      {"affordable", 3, false, false, false, false, false, false, 0},
      {"too dear", 4, false, false, false, false, false, false, 1},
      {"a negative cost", -2, false, false, false, false, false, false, 0},
      {"a dead hero", 0, true, true, false, false, false, false, 1},
      {"the board still holds the play", 0, false, true, true, false, false, false, 2},
      {"a refusing block", 0, false, false, true, false, false, false, 1},
      {"an ended turn", 0, false, false, false, true, false, true, 1},
      {"an influence forbids it", 0, false, false, false, false, true, true, 1},
      {"an influence waives the cost", 30, false, false, false, false, false, true, 0},
  };
  Fill(1, 0);
  DskCardInstance* card = hero->piles->FindCardInstance(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One card and one hero serve all rows, so every condition is set anew on each pass.
    hero->piles->mana = 3;
    card->Params().values[3] = c.cost;
    figure->state = c.dead ? DskCharacterObj::STATE_DEAD : DskCharacterObj::STATE_IDLE;
    // Removes the previous row's holding controller before this row decides whether to push one.
    Settle();
    if (c.held) figure->PushController(new BattleTest::HoldingController(&card->Params()));
    playBlock->refuse = c.refused;
    hero->piles->turnEnded = c.turnEnded;
    FlowInfluence* influence = Push("rule");
    influence->playable = !c.cantPlay;
    influence->ignoresCost = c.ignoreCost;
    EXPECT_EQ(controller->BuildCardContext(card, hero->piles.Get()).CheckPlayable(), c.answer);
    influences->GetGroup(hero.Get())->RemoveInfluence(influence);
  }
  Settle();
}

TEST_F(PlayerTurnTest, AnEndedTurnComesBackWithManaOrAPlayableCard) {
  struct Case {
    const char* what;
    int action;  // 0 mana +1, 1 mana -1, 2 card to hand, 3 card to discard
    int16_t cost;
    bool ended;
  };
  // The hero starts with 2 mana. A rise to 3 brings the turn back and a fall to 1 does not; a card
  // of cost 1 in hand can be paid and does, one of cost 9 cannot.
  const Case cases[] = {
      {"mana gained", 0, 0, false},
      {"mana lost", 1, 0, true},
      {"a playable card in hand", 2, 1, false},
      {"an unplayable card in hand", 2, 9, true},
      {"a card to the discard pile", 3, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Written to the field rather than through SetMana, which would report a change.
    hero->piles->mana = 2;
    StartTurn();
    // Set once the turn state is in place, so that the state is there to see the change that
    // follows.
    hero->piles->SetTurnEnded(true, "");
    StrongRef<DskCardInstance> card = Card(30, c.cost);
    switch (c.action) {
      case 0: hero->piles->SetMana(3, ""); break;
      case 1: hero->piles->SetMana(1, ""); break;
      case 2: hero->piles->AddCard(card.Get(), PILE_HAND, INSERT_BOTTOM, arena->GetRandom()); break;
      default: hero->piles->AddCard(card.Get(), PILE_DISCARD, INSERT_BOTTOM, arena->GetRandom()); break;
    }
    EXPECT_EQ(hero->piles->turnEnded, c.ended);
  }
}

TEST_F(PlayerTurnTest, EndingTheTurnWaitsForTheBoardThenDiscardsTheHand) {
  Fill(3, 0);
  controller->round = 1;
  StartTurn();
  EXPECT_TRUE(arena->playerTurnActive);
  // An object that reports itself busy keeps the board from settling, which holds back the end of
  // the turn.
  StrongRef<BusyObject> busy(new BusyObject);
  arena->AddLogicObject(busy.Get(), false);
  DskEventEndTurnToggled end(nullptr, 1);
  controller->ProcessEvent(&end);
  // The end has been asked for, yet a frame with a busy board must leave the state as it is.
  Frame();
  EXPECT_EQ(StateName(), "DskPlayerTurnBattleStateSingle");
  busy->busy = false;
  Frame();
  EXPECT_EQ(StateName(), "DskInfluenceBattleStateSingle");
  // The turn leads to the influence state in phase 1, with the round raised from 1 to 2 in
  // controller and arena alike.
  EXPECT_EQ(Vyr::Cast<DskInfluenceBattleStateSingle>(controller->GetState())->phase, 1);
  EXPECT_EQ(controller->GetRound(), 2u);
  EXPECT_EQ(arena->GetRound(), 2);
  EXPECT_FALSE(arena->playerTurnActive);
  EXPECT_TRUE(Ids(PILE_HAND).empty());
  EXPECT_EQ(Ids(PILE_DISCARD), (std::vector<int16_t>{1, 2, 3}));
  EXPECT_EQ(game->achievements,
            (std::vector<int32_t>{DskAchievementEvents::KIND_PLAYER_TURN_STARTED, DskAchievementEvents::KIND_PLAYER_TURN_ENDED}));
}

TEST_F(PlayerTurnTest, InfluencesMayKeepTheHand) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    TearDown();
    SetUp();
    Fill(2, 0);
    Push("first")->keepsHand = keep;
    Push("second");
    // Called directly, so the log holds the hand's questions and notices without those of a full
    // turn.
    DskPlayerTurnBattleStateBase::DiscardHand(hero.Get(), controller.Get());
    EXPECT_EQ(Ids(PILE_HAND).size(), keep ? 2u : 0u);
    // Once one keeps, the rest are not asked; every one hears of the turn's end.
    const std::vector<std::string> kept = {"first:KeepsCardsInHand", "first:OnDiscardHand", "second:OnDiscardHand"};
    // Each step goes through all influences before the next begins: the question, the notice of
    // the turn's end, then the notice of the discarding. The last is missing when the hand is
    // kept.
    const std::vector<std::string> discarded = {"first:KeepsCardsInHand",   "second:KeepsCardsInHand",
                                                "first:OnDiscardHand",      "second:OnDiscardHand",
                                                "first:OnHandDiscarding",   "second:OnHandDiscarding"};
    EXPECT_EQ(FlowInfluence::Log(), keep ? kept : discarded);
  }
}

TEST_F(PlayerTurnTest, AFinishedBattleLeavesTheHandAlone) {
  Fill(2, 0);
  StartTurn();
  // Finishing leaves the turn without the ordinary end of turn, so both cards must still be in
  // hand.
  controller->FinishBattle(false);
  EXPECT_EQ(Ids(PILE_HAND).size(), 2u);
}

TEST_F(PlayerTurnTest, TheTurnQueuesTheFirstBattleWindowOrLaterPointsOutAMonsterWithFeatures) {
  // Hides the fixture's member of the same name for this test; the seen tutorials below are read
  // from this one.
  StrongRef<DuskvaneGame> game(new DuskvaneGame("game"));
  StrongRef<DskTutorialManager> tutorials(new DskTutorialManager("Tutorials"));
  for (auto [name, group] : {std::pair{"battle", DskTutorialManager::FULL},
                             std::pair{"monster_features", DskTutorialManager::CONTEXTUAL}})
    tutorials->InsertObject(new DskTutorialClass(name), group, 1);
  // The rows change the class's heart sprite, which the monster on the board sees through this
  // link.
  monster->SetMonsterClass(monsterClass.Get());
  struct Case {
    const char* what;
    bool battleSeen;
    uint32_t heart;
    const char* queued;  // null: nothing
  };
  // The first row also has the featured heart value 300, which shows that the battle window takes
  // precedence and that the features are not queued beside it.
  const Case cases[] = {
      {"a first battle", false, 300, "battle"},
      {"a later battle with plain monsters", true, 292, nullptr},
      {"a later battle with a featured monster", true, 300, "monster_features"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new one for each row starts with an empty queue, and it has to exist before the turn
    // starts and queues into it.
    StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
    // A reference to the game's own set, so the edits below are what the turn state reads.
    std::set<std::string>& seen = game->GetDuskvaneData().tutorialsSeen;
    seen.clear();
    if (c.battleSeen) seen.insert("battle");
    monsterClass->heartSprite = c.heart;
    StartTurn();
    const std::deque<TutorialQueueEntry> queue = common->GetTutorialQueue();
    if (!c.queued) {
      EXPECT_TRUE(queue.empty());
    } else {
      ASSERT_EQ(queue.size(), 1u);
      EXPECT_EQ(queue.front().tutorial->GetName(), c.queued);
      const bool features = std::string(c.queued) == "monster_features";
      EXPECT_EQ(queue.front().kind, features ? DskTutorialManager::CONTEXTUAL : DskTutorialManager::FULL);
      // The contextual hint carries a delay of 15 and a display value of 90; the full window has 0
      // for both.
      EXPECT_EQ(queue.front().delay, features ? 15.0f : 0.0f);
      EXPECT_EQ(queue.front().display, features ? 90.0f : 0.0f);
    }
  }
}

TEST_F(PlayerTurnTest, AHeroWithACompanionIsToldOfItBeforeTheFirstBattleWindow) {
  BattleTest::BattleTutorials tutorials({"battle", "companion_battle_1"});
  struct Case {
    const char* what;
    bool companion;
    std::set<std::string> seen;
    std::vector<std::string> queued;
  };
  // The two windows are judged separately: a seen battle window does not hold back the
  // companion's, and when both are due the companion's comes first.
  const Case cases[] = {
      {"alone in a first battle", false, {}, {"battle"}},
      {"with a companion in a first battle", true, {}, {"companion_battle_1", "battle"}},
      {"with a companion in a later battle", true, {"battle"}, {"companion_battle_1"}},
      {"with a companion, both known", true, {"battle", "companion_battle_1"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Anything the battle holds as a companion makes a party of two.
    StrongRef<Vyr::Object> companion(new Vyr::Object("companion"));
    // Added before the turn starts, because the windows are chosen as the turn state is entered.
    if (c.companion) controller->InsertObject(companion.Get(), DskBattleControllerSingle::GROUP_COMPANIONS, 1);
    StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
    tutorials.Seen() = c.seen;
    StartTurn();
    EXPECT_EQ(BattleTest::BattleTutorials::QueuedFull(*common), c.queued);
    // The controller is kept from row to row, so a companion left in it would count in the next
    // one.
    if (c.companion) controller->RemoveObject(companion.Get(), DskBattleControllerSingle::GROUP_COMPANIONS, 1);
  }
}

}  // namespace
}  // namespace TurnFlowTest
