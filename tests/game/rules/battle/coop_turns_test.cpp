// The co-op player turn between peers on recording pools: the end-turn barrier with its time-outs
// and keep-alives, teammates' card plays, and card uses that the server settles while an influence
// limits them.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/class_registry.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "game/rules/battle/end_battle_state.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/coop_net/player_turn_battle_state_multi.h"
#include "game/rules/board/dungeon_logic_obj.h"
#include "game/rules/battle/influence_battle_state_base.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/card_params.h"
#include "game/rules/influences/round_robin_influence.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/coop_net/multiplayer_card_use_controller.h"
#include "game/rules/coop_net/influence_battle_state_multi.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/game/rules/battle/battle_tutorials.h"
#include "tests/game/rules/battle/coop_fixture.h"

// A limit on the party's card uses whose answer the test sets.
class TestCardUseGate : public DskInfluenceInstanceBase, public IMultiplayerCardUseInfluence {
  // The macro pairs with the VYR_IMPLEMENT_CLASS block below, which has to name both bases of this
  // class: the influence and the card-use interface.
  VYR_DECLARE_CLASS(TestCardUseGate)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return true; }
  // Counts the question before giving the preset answer, so a test can check both that a play
  // reached this gate and what came of it. The context is ignored: the answer is the same for any
  // hero or card.
  bool OnMultiplayerCardUse(DskCardContext) override {
    ++asked;
    return allow;
  }
  // Gate() overwrites this before the influence joins a group, so no play can meet the default by
  // accident.
  bool allow = true;
  int asked = 0;
};

VYR_IMPLEMENT_CLASS(TestCardUseGate, "TestCardUseGate", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(TestCardUseGate, DskInfluenceInstanceBase),
                    VYR_BASE(TestCardUseGate, IMultiplayerCardUseInfluence))

namespace CoopTest {
namespace {

using Turn = DskPlayerTurnBattleStateMulti;

// Keeps the board busy while set.
class BusyLogic : public DskDungeonLogicObj {
 public:
  // Both answers come from the one flag: clearing `busy` makes the object finished and idle at the
  // same moment.
  bool IsFinished(DskDungeon*) override { return !busy; }
  bool IsBusy() override { return busy; }
  bool busy = true;
};

// Fixture for a party that is already in its player turn. It adds a small card content to the
// co-op fixture, and helpers that act as one peer: they touch that peer's own battle, board and
// pool, so an effect on another peer has to arrive as a message.
class CoopTurnsTest : public CoopFixture {
 protected:
  // Builds manager, group and card class as a chain. The local group reference ends with this
  // method, so from then on the manager holds the group and the group holds `strike`.
  void SetUp() override {
    CoopFixture::SetUp();
    cards = new DskCardManager("Cards");
    Vyr::StrongRef<DskCardGroup> group(new DskCardGroup("test_cards"));
    cards->InsertObject(group.Get(), DskCardManager::GROUPS, 1);
    strike = new DskCardClass("strike");
    group->InsertObject(strike, DskCardGroup::CARDS, 1);
  }
  // The battles go first and the card manager last, because cards in the heroes' piles still refer
  // to `strike`.
  void TearDown() override {
    CoopFixture::TearDown();
    cards.Reset();
  }
  // A party of `ids` on arenas, every hero alive, every peer in its player turn.
  void StartTurns(const std::vector<Vyr::VariantId>& ids) {
    // The order matters: figures have to exist before their HP can be set, and the turn state
    // comes last because entering it already looks at whether the hero is alive.
    AddParty(ids);
    InstallArenas();
    MarkStarted();
    for (auto& peer : peers)
      for (const auto& other : peers) {
        // Each peer has its own figure of every hero, so a party of three means nine components to
        // fill, not three.
        DskCharacterDungeonComponent* piles = peer->FigureOf(other->id)->GetBattleComponent();
        piles->SetMaxHP(30, "");
        piles->SetHP(30, "");
      }
    for (auto& peer : peers) peer->battle->SetState(new Turn());
  }
  // Null as soon as the peer has left its player turn, which the tests use as the sign that the
  // turn is over or the battle has ended.
  static Turn* TurnOf(PeerBattle& peer) { return Vyr::Cast<Turn>(peer.battle->GetState()); }
  // The peer's own hero on its own board. The copies of this hero on the teammates' boards have
  // separate piles and flags.
  static DskCharacterDungeonComponent* Piles(PeerBattle& peer) {
    return peer.FigureOf(peer.id)->GetBattleComponent();
  }
  // Raises the event on this peer's battle alone; teammates learn of it through the pools while
  // frames run.
  static void EndTurn(PeerBattle& peer) {
    DskEventEndTurnToggled end(nullptr, 0);
    peer.battle->ProcessEvent(&end);
  }
  static size_t CountSent(PeerBattle& peer, uint8_t type) { return peer.Pool().SentOfType(type).size(); }
  // Messages on a battle channel.
  static size_t CountOnChannel(PeerBattle& peer, uint8_t channel) {
    // The channel is the second byte, as in {3, 6, 0} for channel 6. The size check keeps a
    // message of a single byte from being read past its end.
    size_t count = 0;
    for (const auto& sent : peer.Pool().SentOfType(DskMultiplayerController::kMessageType))
      if (sent.bytes.size() > 1 && sent.bytes[1] == channel) ++count;
    return count;
  }
  // A card of the peer's hero in its hand, with cost `cost`.
  DskCardInstance* HandCard(PeerBattle& peer, uint16_t id, int16_t cost = 1) {
    // The local reference ends on return, so the pile is what keeps the card alive; the returned
    // pointer is good while the card stays in the hero's piles.
    Vyr::StrongRef<DskCardInstance> card(new DskCardInstance("card"));
    card->Init(strike, id, false);
    // Slot 3 is the cost taken from the mana: a card of cost 2 played with 3 mana leaves 1.
    card->Params().values[3] = cost;
    // The id is stored among the values too, in the same 16 bits in which a reply names the card.
    card->Params().values[8] = static_cast<int16_t>(id);
    Piles(peer)->AddCard(card.Get(), PILE_HAND, INSERT_BOTTOM, random);
    return card.Get();
  }
  // The context is built at the moment of the play, from the piles of the peer's own hero, and the
  // event is then handled at once without waiting for a frame.
  void Play(PeerBattle& peer, DskCardInstance* card) {
    DskCardContext context = peer.battle->BuildCardContext(card, Piles(peer));
    DskEventPlayCard play(nullptr, card, context, false);
    peer.battle->ProcessEvent(&play);
  }
  // Limits the card uses on this peer's battle only. A test in which a client asks and the server
  // decides therefore needs a gate on both. The group keeps the influence alive after the local
  // reference ends.
  TestCardUseGate* Gate(PeerBattle& peer, bool allow) {
    Vyr::StrongRef<TestCardUseGate> gate(new TestCardUseGate("gate"));
    gate->allow = allow;
    peer.battle->GetInfluenceController()->GetGlobalGroup()->AddInfluence(gate.Get(), 1);
    return gate.Get();
  }
  // Looks the controller up by its channel, the way the battle finds it, so the tests see the
  // queue that real plays use.
  static DskMultiplayerCardUseController* Uses(PeerBattle& peer) {
    return Vyr::Cast<DskMultiplayerCardUseController>(
        peer.battle->FindChannelController(DskMultiplayerCardUseController::kChannel));
  }
  // The server's answer to a card use, as it sends it.
  static std::vector<uint8_t> Reply(bool accepted, uint32_t figure, uint16_t card) {
    // Ten bytes: message type 3, channel 6, 1 for a reply (a request has 0 there), the verdict,
    // the figure's id in bytes 4 to 7 and the card's id in bytes 8 and 9. The ids are copied in
    // the byte order of the machine.
    std::vector<uint8_t> bytes{3, 6, 1, static_cast<uint8_t>(accepted ? 1 : 0), 0, 0, 0, 0, 0, 0};
    std::memcpy(&bytes[4], &figure, 4);
    std::memcpy(&bytes[8], &card, 2);
    return bytes;
  }
  // Compares instances, not ids, so another card with the same id does not count. The local list
  // hides the fixture's card manager of the same name.
  static bool InPile(PeerBattle& peer, DskCardInstance* card, uint8_t pile) {
    const std::vector<DskCardInstance*> cards = Piles(peer)->Pile(pile);
    return std::find(cards.begin(), cards.end(), card) != cards.end();
  }

  Vyr::StrongRef<DskCardManager> cards;
  // Not owned here: valid from SetUp until the manager lets go of its group. All cards of all
  // peers share this class, so a block added to it affects every one of them.
  DskCardClass* strike = nullptr;
  // A fixed seed, so that each run draws the same numbers.
  Vyr::RandomEngine random{7};
};

TEST_F(CoopTurnsTest, WhenEveryHeroEndedTheTurnThePeersMeetAtBarrier7AndGoToPhase1OfTheNextRound) {
  StartTurns({Id(3), Id(5), Id(9)});
  EndTurn(*peers[0]);
  EndTurn(*peers[1]);
  for (int i = 0; i < 10; ++i) Frame();
  // One hero still plays: nobody waits yet.
  for (auto& peer : peers) EXPECT_EQ(TurnOf(*peer)->GetBarrier(), nullptr);
  // The last hero to end the turn is what lets the peers start waiting at the barrier.
  EndTurn(*peers[2]);
  // A frame is a twentieth of a second, so 100 frames give the peers 5 seconds. The text after the
  // check gathers the whole log and is built only when the check fails.
  ASSERT_TRUE(RunUntil(
      [&] {
        for (auto& peer : peers)
          if (!Vyr::Cast<DskInfluenceBattleStateMulti>(peer->battle->GetState())) return false;
        return true;
      },
      100)) << [&] { std::string all; for (auto& l : log->lines) all += l + "\n"; return all; }();
  EXPECT_TRUE(log->Contains("Barrier 7 - sent"));
  for (auto& peer : peers) {
    EXPECT_EQ(peer->battle->GetRound(), 2u);
    EXPECT_EQ(Vyr::Cast<DskInfluenceBattleStateMulti>(peer->battle->GetState())->phase,
              DskInfluenceBattleStateBase::PHASE_AFTER_PLAYERS);
    // No forced end was sent, so the peers met at the barrier without a time-out.
    EXPECT_EQ(CountSent(*peer, Turn::MESSAGE_FORCE_END_TURN), 0u);
  }
}

TEST_F(CoopTurnsTest, AFallenHerosTurnIsOverFromTheStartAndItsWaitIsTimedFromThere) {
  // StartTurns is not used here: it would enter the turn before the hero could be marked dead.
  AddParty({Id(3), Id(5)});
  InstallArenas();
  // Dead on the first peer's board only, which is why the second peer's stopwatch stays paused
  // below.
  peers[0]->FigureOf(Id(3))->state = DskCharacterObj::STATE_DEAD;
  for (auto& peer : peers) peer->battle->SetState(new Turn());
  EXPECT_TRUE(Piles(*peers[0])->turnEnded);
  EXPECT_EQ(TurnOf(*peers[0])->stopwatch.state, Turn::Stopwatch::RUNNING);
  EXPECT_EQ(TurnOf(*peers[1])->stopwatch.state, Turn::Stopwatch::PAUSED);
  // Both battles get the same half second; the running stopwatch counts it and the paused one
  // stays at 0.
  peers[0]->battle->Update(0.5f);
  peers[1]->battle->Update(0.5f);
  EXPECT_FLOAT_EQ(TurnOf(*peers[0])->stopwatch.time, 0.5f);
  EXPECT_FLOAT_EQ(TurnOf(*peers[1])->stopwatch.time, 0.0f);
  // A stopwatch never started neither pauses nor resumes.
  Turn::Stopwatch idle;
  // Both calls must leave the state alone and log it; the 0 in the two lines is NEVER_STARTED.
  idle.Pause();
  idle.Resume();
  EXPECT_EQ(idle.state, Turn::Stopwatch::NEVER_STARTED);
  EXPECT_TRUE(log->Contains("Stopwatch: cannot pause in current state (0)"));
  EXPECT_TRUE(log->Contains("Stopwatch: cannot resume in current state (0)"));
}

TEST_F(CoopTurnsTest, FourEndTurnTimeOutsForceTheTurnEndAndTheFifthEndsTheBattleWith211) {
  StartTurns({Id(3), Id(5)});
  PeerBattle& server = *peers[0];
  // The teammate's process hangs after it ended its turn.
  peers[1]->frozen = true;
  // Set by hand on the server's board, since the frozen peer sends nothing. Without it the server
  // would see a hero still playing and never start to wait.
  server.FigureOf(Id(5))->GetBattleComponent()->turnEnded = true;
  EndTurn(server);
  int forced = 0;
  // 800 frames are 40 seconds, which leaves 8 seconds for each of the five time-outs. The loop
  // stops early once the server has left its turn.
  for (int i = 0; i < 800 && TurnOf(server); ++i) {
    Frame();
    // Counted anew after each frame, so the final value also covers the frame in which the battle
    // ended. The fifth time-out must not add a message.
    forced = static_cast<int>(CountSent(server, Turn::MESSAGE_FORCE_END_TURN));
  }
  EXPECT_EQ(forced, 4);
  auto* end = Vyr::Cast<DskEndBattleState>(server.battle->GetState());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->kind, END_ERROR);
  EXPECT_EQ(end->errorCode, BATTLE_ERROR_END_TURN_BARRIER);
  EXPECT_TRUE(log->Contains("end-turn barrier timed out (4 before)"));
}

TEST_F(CoopTurnsTest, AForcedTurnEndFromATeammateEndsTheLocalHerosTurn) {
  StartTurns({Id(3), Id(5)});
  PeerBattle& client = *peers[1];
  DskEventForceEndTurn force(nullptr, 0);
  // The event is raised on the first peer and has to end two turns: its own, checked after one
  // frame, and the teammate's, checked after a second one that gives the message time to arrive.
  peers[0]->battle->ProcessEvent(&force);
  Frame();
  EXPECT_TRUE(Piles(*peers[0])->turnEnded);
  Frame();
  EXPECT_TRUE(Piles(client)->turnEnded);
  // The forced end starts the timing of the wait just as a voluntary end does.
  EXPECT_EQ(TurnOf(client)->stopwatch.state, Turn::Stopwatch::RUNNING);
}

TEST_F(CoopTurnsTest, KeepAlivesOfABusyPeerStretchTheBarrierOncePerSecondPerSender) {
  StartTurns({Id(3), Id(5)});
  PeerBattle& server = *peers[0];
  PeerBattle& client = *peers[1];
  // Something still moves on the client's board alone.
  Vyr::StrongRef<BusyLogic> busy(new BusyLogic());
  // The server's board stays still, so the server reaches the barrier while the client does not
  // and sends keep-alives instead.
  client.arena->AddLogicObject(busy.Get(), false);
  EndTurn(server);
  EndTurn(client);
  for (int i = 0; i < 200; ++i) Frame();
  // Ten seconds: the server's barrier of five has been stretched and has not run out.
  ASSERT_TRUE(TurnOf(server));
  ASSERT_NE(TurnOf(server)->GetBarrier(), nullptr);
  // The barrier starts at 5 seconds and a keep-alive adds at most one. Over ten seconds at least 8
  // of them must have counted, which gives 13 or more.
  EXPECT_GE(TurnOf(server)->GetBarrier()->timeout, 5.0f + 8.0f);
  EXPECT_EQ(TurnOf(client)->GetBarrier(), nullptr);
  EXPECT_GE(CountSent(client, Turn::MESSAGE_KEEP_ALIVE), 9u);
  EXPECT_EQ(CountSent(server, Turn::MESSAGE_FORCE_END_TURN), 0u);
  // A flood counts once.
  const float before = TurnOf(server)->GetBarrier()->timeout;
  // Five keep-alives at one instant: if each counted, the barrier would grow by 5 seconds instead
  // of at most 1.
  for (int i = 0; i < 5; ++i) server.Pool().Deliver({Turn::MESSAGE_KEEP_ALIVE}, client.id);
  // An update of zero seconds handles the delivered messages without moving any clock, so the
  // time-out can change only through them.
  server.battle->Update(0);
  EXPECT_LE(TurnOf(server)->GetBarrier()->timeout, before + 1.0f);
  EXPECT_TRUE(log->Contains("keep-alive from 5 too soon, ignored"));
  // Once the board is still, the client reaches the barrier too and both go on.
  busy->busy = false;
  ASSERT_TRUE(RunUntil([&] { return !TurnOf(server) && !TurnOf(client); }, 200));
  EXPECT_TRUE(Vyr::Cast<DskInfluenceBattleStateMulti>(server.battle->GetState()));
}

TEST_F(CoopTurnsTest, ATeammatesCardPlayRunsWithTheSendersHeroAndBadPlaysAreRefused) {
  StartTurns({Id(3), Id(5)});
  PeerBattle& server = *peers[0];
  PeerBattle& client = *peers[1];
  DskCardInstance* card = HandCard(client, 4);
  Play(client, card);
  EXPECT_EQ(CountSent(client, Turn::MESSAGE_CARD_PLAY), 1u);
  // With no influence limiting it, the card goes straight to the discard pile without waiting on
  // an answer.
  EXPECT_TRUE(InPile(client, card, PILE_DISCARD));
  // The client's own copy comes back and is not played twice.
  Frame();
  Frame();
  // The sender counted its play when it made it. Had the copy that came back been run as well,
  // this would be 2.
  EXPECT_EQ(client.battle->GetPlayedCardCount(), 1);
  EXPECT_EQ(server.battle->GetPlayedCardCount(), 1);

  // Writes a card play as a teammate would, the trigger kind first and the encoded context after
  // it, and puts it into the server's pool. The context points at the local `params`, so it has to
  // be encoded before the lambda returns.
  auto play = [&](uint32_t kind, DskCardClass* cls) {
    Vyr::MultiplayerMessage message(Turn::MESSAGE_CARD_PLAY, client.id);
    message.GetStream()->WriteU32Array(&kind, 1);
    DskCardParams params;
    DskCardContext context;
    context.params = &params;
    context.cardClass = cls;
    DskCardContextSerialiator::EncodeContext(message.GetStream(), context);
    server.Pool().Deliver(message.GetBytes(), client.id);
    server.battle->Update(0);
  };
  play(7, strike);
  EXPECT_TRUE(log->Contains("trigger kind 7 from 5 refused"));
  play(0, nullptr);
  EXPECT_TRUE(log->Contains("card '' not found"));
  // Both refused plays leave the count at 1. The next one differs only in having a valid kind and
  // class, and counts, so the refusals were not due to the message's form.
  EXPECT_EQ(server.battle->GetPlayedCardCount(), 1);
  play(0, strike);
  EXPECT_EQ(server.battle->GetPlayedCardCount(), 2);
  // A show's end with an outcome above 2 is refused.
  server.Pool().Deliver({Turn::MESSAGE_CARD_SHOW_END, 3, 0, 0, 0}, client.id);
  server.battle->Update(0);
  EXPECT_TRUE(log->Contains("card show outcome 3 from 5 refused"));
}

// A webbed card's play list is announced to the teammates like any other, but none of its blocks run.
TEST_F(CoopTurnsTest, AWebbedCardsPlayListIsSentButNotRun) {
  StartTurns({Id(3), Id(5)});
  PeerBattle& server = *peers[0];
  // The block is handed over to the card class, which every card of this test shares, and records
  // each of its runs in a list common to all blocks.
  auto* block = new BattleTest::RecordingBlock();
  block->list = DskCardClass::ON_PLAY;
  strike->InsertObject(block, DskCardClass::ON_PLAY, 1);
  DskCardInstance* card = HandCard(server, 6);
  for (const bool webbed : {true, false}) {
    SCOPED_TRACE(webbed ? "webbed" : "free");
    // The list of runs outlives a pass, so it is emptied before each case; otherwise the second
    // count would include the first.
    BattleTest::RecordingBlock::Runs().clear();
    card->Params().webbed = webbed;
    // The pool keeps all it ever sent, so the check is on the growth by one message, not on the
    // total.
    const size_t sent = CountSent(server, DskBattleControllerMulti::MESSAGE_CARD_TRIGGER);
    server.battle->ExecuteCardTrigger(TRIGGER_PLAYED, server.battle->BuildCardContext(card, Piles(server)));
    EXPECT_EQ(CountSent(server, DskBattleControllerMulti::MESSAGE_CARD_TRIGGER), sent + 1);
    EXPECT_EQ(BattleTest::RecordingBlock::Runs().size(), webbed ? 0u : 1u);
  }
}

// ---- card uses settled by the server ----

TEST_F(CoopTurnsTest, WithoutALimitingInfluenceAPlayNeverTouchesChannel6) {
  StartTurns({Id(3), Id(5)});
  PeerBattle& client = *peers[1];
  Play(client, HandCard(client, 1));
  for (int i = 0; i < 5; ++i) Frame();
  // Neither a request nor an answer went out: the play travels as an ordinary card play message
  // and the queue is never used.
  EXPECT_EQ(CountOnChannel(client, DskMultiplayerCardUseController::kChannel), 0u);
  EXPECT_EQ(CountOnChannel(*peers[0], DskMultiplayerCardUseController::kChannel), 0u);
  EXPECT_TRUE(Uses(client)->GetQueue().empty());
  EXPECT_EQ(CountSent(client, Turn::MESSAGE_CARD_PLAY), 1u);
}

TEST_F(CoopTurnsTest, TheServersOwnRefusedPlayWaitsOnThePlayedPileFor5SecondsThenGoesLastToTheDiscardPile) {
  StartTurns({Id(3), Id(5)});
  PeerBattle& server = *peers[0];
  TestCardUseGate* gate = Gate(server, false);
  Piles(server)->SetMana(3, "");
  // A card that already lies in the discard pile, so that the order shows where the refused one is
  // put.
  DskCardInstance* earlier = HandCard(server, 1);
  Piles(server)->MoveCardFromAnyPile(earlier, PILE_DISCARD, INSERT_BOTTOM, random);
  DskCardInstance* card = HandCard(server, 2, 2);
  Play(server, card);
  EXPECT_EQ(gate->asked, 1);
  // The cost is paid when the card is played, before the verdict takes effect: 3 minus 2 leaves 1.
  EXPECT_EQ(Piles(server)->mana, 1);
  EXPECT_TRUE(InPile(server, card, PILE_PLAYED));
  // 98 frames are 4.9 seconds, just short of the limit; the 3 frames after the check bring it to
  // 5.05.
  for (int i = 0; i < 98; ++i) Frame();
  EXPECT_TRUE(InPile(server, card, PILE_PLAYED));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Piles(server)->Pile(PILE_DISCARD), (std::vector<DskCardInstance*>{earlier, card}));
  // Refused: its mana stays spent, and nothing went on the wire.
  EXPECT_EQ(Piles(server)->mana, 1);
  EXPECT_EQ(CountOnChannel(server, DskMultiplayerCardUseController::kChannel), 0u);
  EXPECT_EQ(CountSent(server, Turn::MESSAGE_CARD_PLAY), 0u);
  EXPECT_TRUE(Uses(server)->GetQueue().empty());
}

TEST_F(CoopTurnsTest, TheServerAnswersAClientsRequestAndTheAcceptedCardIsPlayed) {
  StartTurns({Id(3), Id(5)});
  PeerBattle& server = *peers[0];
  PeerBattle& client = *peers[1];
  TestCardUseGate* gate = Gate(server, true);
  // The client's gate is what makes its play wait for the server; the server's gate gives the
  // verdict.
  Gate(client, true);
  DskCardInstance* card = HandCard(client, 6);
  Play(client, card);
  EXPECT_TRUE(InPile(client, card, PILE_PLAYED));
  // 20 frames are one second, well under the 5 seconds after which a card is put away unanswered,
  // so the move to the discard pile comes from the reply.
  ASSERT_TRUE(RunUntil([&] { return InPile(client, card, PILE_DISCARD); }, 20));
  EXPECT_EQ(gate->asked, 1);
  EXPECT_EQ(CountOnChannel(server, DskMultiplayerCardUseController::kChannel), 1u);
  EXPECT_EQ(CountSent(client, Turn::MESSAGE_CARD_PLAY), 1u);
  EXPECT_TRUE(Uses(client)->GetQueue().empty());
  // Only the server answers; a teammate that is not the server ignores a request.
  client.Pool().Deliver({3, 6, 0}, server.id);
  client.battle->Update(0);
  // The one message counted is the client's own request from before. An answer to the delivered
  // request would have made it 2.
  EXPECT_EQ(CountOnChannel(client, DskMultiplayerCardUseController::kChannel), 1u);
}

TEST_F(CoopTurnsTest, AnUnansweredUseIsPutAwayAfter5SecondsAndALateReplyChangesNothing) {
  StartTurns({Id(3), Id(5)});
  PeerBattle& client = *peers[1];
  Gate(client, true);
  // The server never hears of it.
  peers[0]->frozen = true;
  DskCardInstance* card = HandCard(client, 3);
  Play(client, card);
  // 101 frames are 5.05 seconds, just past the limit.
  for (int i = 0; i < 101; ++i) Frame();
  EXPECT_TRUE(InPile(client, card, PILE_DISCARD));
  EXPECT_TRUE(Uses(client)->GetQueue().empty());
  const uint32_t figure = client.FigureOf(client.id)->id;
  // The reply comes from the server and names the right figure and card, so it has no effect
  // purely because the use is no longer in the queue.
  client.Pool().Deliver(Reply(true, figure, 3), Id(3));
  client.battle->Update(0);
  EXPECT_EQ(CountSent(client, Turn::MESSAGE_CARD_PLAY), 0u);
  EXPECT_EQ(client.battle->GetPlayedCardCount(), 0);
}

TEST_F(CoopTurnsTest, TwoUsesOfOneCardIdAreSettledOneReplyAtATimeAndOnlyTheServerIsHeard) {
  StartTurns({Id(3), Id(5)});
  PeerBattle& client = *peers[1];
  Gate(client, true);
  peers[0]->frozen = true;
  DskCardInstance* card = HandCard(client, 8);
  Play(client, card);
  // Puts the waiting card back into the hand so that the same instance can be played again. The
  // queue then holds two uses that a reply cannot tell apart by card id.
  Piles(client)->MoveCardFromAnyPile(card, PILE_HAND, INSERT_BOTTOM, random);
  Play(client, card);
  client.battle->Update(0);
  ASSERT_EQ(Uses(client)->GetQueue().size(), 2u);
  const uint32_t figure = client.FigureOf(client.id)->id;
  // A reply from a teammate who is not the server is refused.
  client.Pool().Deliver(Reply(true, figure, 8), Id(9));
  // The client's own id is refused as the sender too; the queue must still hold both uses after
  // these two replies.
  client.Pool().Deliver(Reply(true, figure, 8), client.id);
  client.battle->Update(0);
  EXPECT_EQ(Uses(client)->GetQueue().size(), 2u);
  // The first valid reply settles one use and has the card played, while the other use keeps
  // waiting for its own reply.
  client.Pool().Deliver(Reply(true, figure, 8), Id(3));
  client.battle->Update(0);
  EXPECT_EQ(Uses(client)->GetQueue().size(), 1u);
  EXPECT_EQ(CountSent(client, Turn::MESSAGE_CARD_PLAY), 1u);
  EXPECT_TRUE(InPile(client, card, PILE_DISCARD));
  // The second reply is a refusal: it empties the queue, and the count of card plays stays at 1.
  client.Pool().Deliver(Reply(false, figure, 8), Id(3));
  client.battle->Update(0);
  EXPECT_TRUE(Uses(client)->GetQueue().empty());
  EXPECT_EQ(CountSent(client, Turn::MESSAGE_CARD_PLAY), 1u);
}

TEST_F(CoopTurnsTest, TheTurnsEndPutsEveryWaitingCardOnTheDiscardPileAndEmptiesTheQueue) {
  StartTurns({Id(3), Id(5)});
  PeerBattle& client = *peers[1];
  Gate(client, true);
  peers[0]->frozen = true;
  DskCardInstance* first = HandCard(client, 1);
  DskCardInstance* second = HandCard(client, 2);
  Play(client, first);
  Play(client, second);
  ASSERT_EQ(Uses(client)->GetQueue().size(), 2u);
  // Raised directly, with no reply and no 5 seconds passed, so the event alone has to clear both
  // uses.
  DskEventPlayerTurnOver over(nullptr, 0);
  client.battle->ProcessEvent(&over);
  EXPECT_TRUE(Uses(client)->GetQueue().empty());
  EXPECT_TRUE(InPile(client, first, PILE_DISCARD));
  EXPECT_TRUE(InPile(client, second, PILE_DISCARD));
  // The controller must also let go of the cards it held for the queue, not just drop the entries.
  EXPECT_EQ(Uses(client)->GetHeldCardCount(), 0u);
}

// The round robin takes a change of the party only while at most one player is connected.
TEST_F(CoopTurnsTest, TheRoundRobinTakesAPartyChangeOnlyWithOneConnectedPlayer) {
  StartTurns({Id(3), Id(5)});
  PeerBattle& server = *peers[0];
  for (auto& peer : peers) peer->arena->SetArenaReady(true);
  Vyr::StrongRef<DskRoundRobinInfluence> robin(new DskRoundRobinInfluence("round_robin"));
  server.battle->GetInfluenceController()->GetGlobalGroup()->AddInfluence(robin.Get(), 1);
  DskCharacterObj* own = server.FigureOf(server.id);
  // The influence is called directly here and not through a played card, so the context gets just
  // the dungeon and the hero.
  DskCardContext context;
  context.dungeon = server.arena.Get();
  context.character = own;
  // After this use the influence waits for the server's own hero, which gives the party change
  // below something to reset.
  ASSERT_TRUE(robin->OnMultiplayerCardUse(context));
  ASSERT_EQ(robin->GetWaitingHeroId(), own->id);
  DskCharacterDungeonComponent* teammate = server.FigureOf(Id(5))->GetBattleComponent();
  // Two players are still connected, so the change is ignored and the waiting hero stays.
  robin->OnPartyChanged(server.battle.Get(), teammate);
  EXPECT_EQ(robin->GetWaitingHeroId(), own->id);
  // The teammate's connection is gone: one player is left, and the change counts.
  server.Pool().Disconnect(Id(5), false);
  ASSERT_EQ(server.battle->GetConnectedPlayerCount(), 1);
  robin->OnPartyChanged(server.battle.Get(), teammate);
  // 0 stands for no waiting hero: the same call as before now takes effect.
  EXPECT_EQ(robin->GetWaitingHeroId(), 0u);
}

// A party that has learnt the battle hears how to talk to each other in its first round only.
TEST_F(CoopTurnsTest, TheFirstRoundOfALaterBattleTeachesThePartyItsSigns) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  PeerBattle& peer = *peers[0];
  BattleTest::BattleTutorials tutorials({"battle", "communication"});
  struct Case {
    const char* what;
    uint32_t round;
    std::set<std::string> seen;
    std::vector<std::string> queued;
  };
  // Each row gives the round, the tutorials already seen and those the turn must queue. With
  // nothing seen in round 1 the battle tutorial is queued alone; the communication one has to wait
  // until the battle one has been seen.
  const Case cases[] = {
      {"the first round of a later battle", 1, {"battle"}, {"communication"}},
      {"the first round of the first battle", 1, {}, {"battle"}},
      {"a later round", 2, {"battle"}, {}},
      {"signs already taught", 1, {"battle", "communication"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new GUI for each case, so that its queue holds nothing from the case before.
    Vyr::StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
    tutorials.Seen() = c.seen;
    // Round and seen tutorials are set before the new turn state is entered, because entering it
    // is what queues the tutorial.
    peer.battle->round = c.round;
    peer.battle->SetState(new Turn());
    EXPECT_EQ(BattleTest::BattleTutorials::QueuedFull(*common), c.queued);
  }
}

}  // namespace
}  // namespace CoopTest
