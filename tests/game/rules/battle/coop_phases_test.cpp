// The co-op states around the player turn between peers on recording pools: the monster prepare and
// monster turn with their barriers, the influence phases' group order and announcements, and the
// battle-start conversion of the heroes' artifacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/online/peer_id.h"
#include "engine/storage/file.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/battle/monster_prepare_battle_state_base.h"
#include "game/rules/battle/monster_turn_battle_state_base.h"
#include "game/rules/coop_net/artifact_convert_battle_state_base.h"
#include "game/rules/coop_net/artifact_convert_battle_state_multi.h"
#include "game/rules/coop_net/battle_barrier.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/coop_net/player_turn_battle_state_multi.h"
#include "game/rules/battle/influence_battle_state_base.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/monsters/monster_special_action.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/coop_net/influence_battle_state_multi.h"
#include "game/rules/coop_net/monster_prepare_battle_state_multi.h"
#include "game/rules/coop_net/monster_turn_battle_state_multi.h"
#include "tests/game/rules/battle/coop_fixture.h"

// An influence that notes, in one list shared by every peer, where it began and where it was replayed.
class TestPhaseInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(TestPhaseInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return global; }
  void BeginExecute(const DskInfluenceExecution& execution) override {
    Given("begin", execution);
    Note("begin");
  }
  // Returns true from the third call on: the first two steps leave the influence running, and the
  // third reports it done.
  bool ExecuteStep(const DskInfluenceStep& step) override {
    Given("step", step);
    return ++steps >= 3;
  }
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override {
    Given("encode", execution);
    // The marker is written by the peer that runs the influence and read back in DecodeExecution.
    // If the stream were at another position there, the value would differ from 77 and the journal
    // would say "bad replay".
    const uint32_t marker = 77;
    stream->WriteU32Array(&marker, 1);
  }
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override {
    Given("decode", execution);
    uint32_t marker = 0;
    stream->ReadU32Array(&marker, 1);
    Note(marker == 77 ? "replay" : "bad replay");
  }
  // Gives lines such as "5 begin hero5". The tests search for the word with its spaces and compare
  // whole lines, so the format must stay as it is.
  void Note(const std::string& what) { journal->push_back(peer + " " + what + " " + GetName()); }
  // Kept per instance, unlike the shared journal, so a test can tell what each peer's copy was
  // called with and in which order. For a step, only its execution part is stored.
  void Given(const char* call, const DskInfluenceExecution& execution) { given.push_back({call, execution}); }

  struct Call {
    std::string call;
    DskInfluenceExecution execution;
  };
  // Must be set before the influence begins or is replayed, since Note writes through it
  // unchecked; AddInfluence does so.
  std::vector<std::string>* journal = nullptr;
  std::string peer;
  bool global = false;
  int steps = 0;
  std::vector<Call> given;
};

VYR_IMPLEMENT_CLASS(TestPhaseInfluence, "TestPhaseInfluence", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(TestPhaseInfluence, DskInfluenceInstanceBase))

namespace CoopTest {
namespace {

class CoopPhasesTest : public CoopFixture {
 protected:
  // The arenas come before the hit points because FigureOf gives null until they are installed.
  // Every peer's copy of every hero gets the same 30, so the battles start out in agreement.
  void Party(const std::vector<Vyr::VariantId>& ids) {
    AddParty(ids);
    InstallArenas();
    for (auto& peer : peers)
      for (const auto& other : peers) {
        DskCharacterDungeonComponent* piles = peer->FigureOf(other->id)->GetBattleComponent();
        piles->SetMaxHP(30, "");
        piles->SetHP(30, "");
      }
  }
  template <class State, class... Args>
  void Enter(Args... args) {
    // Each battle gets a state object of its own. All peers enter before any frame runs, so none
    // has heard of another's entry yet.
    for (auto& peer : peers) peer->battle->SetState(new State(args...));
  }
  template <class State>
  static State* As(PeerBattle& peer) {
    // Null when the battle is in a state of another type. A pointer kept from here is good only
    // while the battle stays in that state.
    return Vyr::Cast<State>(peer.battle->GetState());
  }
  static int32_t ErrorOf(PeerBattle& peer) {
    auto* end = As<DskEndBattleState>(peer);
    // Zero stands for a battle that has not ended, or that ended in another way than by an error.
    return end && end->kind == END_ERROR ? end->errorCode : 0;
  }
  template <class State>
  bool AllIn(int frames) {
    // All peers must be in the state after the same frame; one that has already left it again
    // makes the check fail, even if each was there at some time.
    return RunUntil(
        [&] {
          for (auto& peer : peers)
            if (!As<State>(*peer)) return false;
          return true;
        },
        frames);
  }
  // The same influence on every peer, in the group of `owner`'s hero (none: the global group) and
  // linked to that hero's figure; `made` holds them in the peers' order.
  void AddInfluence(const std::string& name, const Vyr::VariantId* owner) {
    // Only the copies of the latest influence are listed. The pointers do not own them; the groups
    // they are added to keep them alive.
    made.clear();
    for (auto& peer : peers) {
      Vyr::StrongRef<TestPhaseInfluence> influence(new TestPhaseInfluence(name));
      influence->journal = &journal;
      influence->peer = Vyr::PeerIdToString(peer->id);
      influence->global = owner == nullptr;
      // The figure is looked up in the peer's own battle, so the link holds whatever id the figure
      // has there.
      if (owner) influence->SetLinkedCharacterId(peer->FigureOf(*owner)->id);
      made.push_back(influence.Get());
      DskInfluenceController* influences = peer->battle->GetInfluenceController();
      DskInfluenceGroup* group = owner ? influences->GetGroup(peer->HeroOf(*owner)) : influences->GetGlobalGroup();
      // A failure here leaves only this helper, and the calling test goes on.
      ASSERT_TRUE(group->AddInfluence(influence.Get(), 1));
    }
  }
  std::vector<std::string> journal;
  std::vector<TestPhaseInfluence*> made;
};

// ---- monster prepare and monster turn ----

TEST_F(CoopPhasesTest, TheMonsterPrepareRevealsOnceEveryoneIsThereMeetsAtBarrier11AndOpensTheHeroesTurns) {
  Party({Id(3), Id(5)});
  // Set beforehand so that the check after entering shows the state itself clearing the flag on
  // each peer's own hero.
  for (auto& peer : peers) peer->FigureOf(peer->id)->GetBattleComponent()->turnEnded = true;
  Enter<DskMonsterPrepareBattleStateMulti>();
  for (auto& peer : peers) EXPECT_FALSE(peer->FigureOf(peer->id)->GetBattleComponent()->turnEnded);
  // Before the teammate's state has been heard of, nothing is chosen and no time passes.
  peers[0]->battle->Update(0.5f);
  EXPECT_FALSE(As<DskMonsterPrepareBattleStateMulti>(*peers[0])->intentsAssigned);
  EXPECT_EQ(As<DskMonsterPrepareBattleStateMulti>(*peers[0])->elapsed, 0.0f);
  // 200 frames of 0.05 make 10 seconds of battle time for the reveal and the barrier together.
  ASSERT_TRUE(AllIn<DskInfluenceBattleStateMulti>(200));
  EXPECT_TRUE(log->Contains("Barrier 11 - confirmed"));
  for (auto& peer : peers)
    EXPECT_EQ(As<DskInfluenceBattleStateMulti>(*peer)->phase, DskInfluenceBattleStateBase::PHASE_BEFORE_PLAYERS);
}

TEST_F(CoopPhasesTest, APeerThatHangsEndsThePhaseBarriersWithTheirCodes) {
  struct Case {
    const char* what;
    int32_t code;
    const char* line;
  };
  // The code also selects the setup: 216 takes the influence path below, 215 the monster prepare
  // and 214 the monster turn. A null line means that only the error code is checked.
  for (const Case& c : {Case{"prepare", 215, nullptr},
                        Case{"turn", 214, "DskMonsterTurnBattleStateMulti::Update -> Timeouted"},
                        Case{"influences", 216, "DskInfluenceBattleStateMulti::UpdateBarrier -> Timeouted"}}) {
    SCOPED_TRACE(c.what);
    // Each case needs new battles, as the one before ended in an error. The last SetUp is matched
    // by the TearDown the test framework runs at the end.
    TearDown();
    SetUp();
    Party({Id(3), Id(5)});
    if (c.code == 216) {
      // The teammate runs its group with the others, then hangs as the server calls the end.
      Enter<DskInfluenceBattleStateMulti>(DskInfluenceBattleStateBase::PHASE_BEFORE_PLAYERS);
      ASSERT_TRUE(RunUntil(
          [&] {
            // Looked up again after every frame, since the battle may change its state and the old
            // pointer would then dangle.
            auto* phase = As<DskInfluenceBattleStateMulti>(*peers[0]);
            return phase && phase->GetBarrier() && phase->GetBarrier()->sent;
          },
          600));
      peers[1]->frozen = true;
    } else {
      // The teammate hangs just after it entered the state.
      peers[1]->frozen = true;
      if (c.code == 215)
        Enter<DskMonsterPrepareBattleStateMulti>();
      else
        Enter<DskMonsterTurnBattleStateMulti>();
    }
    // 600 frames are 30 seconds of battle time, within which the waiting peer must give up.
    ASSERT_TRUE(RunUntil([&] { return ErrorOf(*peers[0]) != 0; }, 600));
    EXPECT_EQ(ErrorOf(*peers[0]), c.code);
    if (c.line) {
      EXPECT_TRUE(log->Contains(c.line));
    }
  }
}

// The server goes while a monster acts: the peer that takes over carries on with that monster, whose
// running action is its intent, and starts the next one only once it is done.
TEST_F(CoopPhasesTest, ANewServerResumesTheActingMonsterBeforeStartingTheNext) {
  Party({Id(3), Id(5)});
  MarkStarted();
  DskMonsterClass* cls = AddMonsterClass("resumed");
  // An action that runs until the test says it is over.
  class HeldAction : public DskMonsterSpecialAction {
   public:
    using DskMonsterSpecialAction::DskMonsterSpecialAction;
    // Held open by the test so that the takeover falls in the middle of the action, however many
    // frames go by.
    int32_t UpdateAction(float, EmwDungeonBase*, DskMonsterObj*) override { return over ? FINISHED : RUNNING; }
    bool over = false;
  };
  Vyr::StrongRef<HeldAction> bite(new HeldAction("bite"));
  Vyr::StrongRef<DskMonsterActionBase> claw(new DskMonsterSpecialAction("claw"));
  std::vector<DskMonsterObj*> acting, waiting;
  for (auto& peer : peers) {
    // Both battles use ids 200 and 201, so that the same monster has the same id on each peer.
    acting.push_back(PlaceMonster(*peer, cls, {900, 800}, 200));
    waiting.push_back(PlaceMonster(*peer, cls, {700, 800}, 201));  // first in board order
  }
  PeerBattle& heir = *peers[1];
  // Only the heir's copy gets an intent, as the server will hang before it acts. Without one the
  // waiting monster would have nothing to start after the takeover.
  waiting[1]->SetIntent(claw.Get());
  // The server enters the turn and hangs there; the heir hears that it did.
  Enter<DskMonsterTurnBattleStateMulti>();
  // Frozen before its first update, the server starts no monster itself; the three frames below
  // only bring its entry to the heir.
  peers[0]->frozen = true;
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_FALSE(heir.battle->IsServer());
  auto* turn = As<DskMonsterTurnBattleStateMulti>(heir);
  ASSERT_NE(turn, nullptr);
  EXPECT_FALSE(turn->HasActingMonster()) << "a client starts no monster";
  // Put in place by hand, since the hanging server never sends an action. The other monster has
  // just an intent, so this running action is what marks the one to resume.
  acting[1]->SetRunningAction(bite.Get());
  // Ownership is handed over directly instead of through a lost connection. The checks that follow
  // run without a frame between, so the monster must be picked up within this call.
  heir.battle->UpdateServerOwnership(true);
  EXPECT_EQ(turn->actingMonster.Get(), acting[1]);
  EXPECT_TRUE(turn->windDown) << "an action of no feature is the intent: it winds down when it stops";
  // One second of frames, each of which would give the turn a chance to start the other monster
  // too early. Its intent must still be there afterwards.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(turn->actingMonster.Get(), acting[1]) << "the first monster in board order waits";
  EXPECT_NE(waiting[1]->GetIntent(), nullptr);

  bite->over = true;
  // Finishing the held action is the only change, so the switch to the waiting monster must follow
  // from it.
  ASSERT_TRUE(RunUntil([&] { return turn->actingMonster.Get() == waiting[1]; }, 20));
  EXPECT_EQ(acting[1]->GetRunningAction(), nullptr);
}

TEST_F(CoopPhasesTest, TheMonsterTurnWithoutIntentsMeetsAtBarrier10AndGoesToPhase2) {
  // No monster is placed, so the turn has nothing to play and goes to its barrier. The arena's
  // flag is raised on entering and must be down again once the next phase has begun.
  Party({Id(3), Id(5), Id(9)});
  Enter<DskMonsterTurnBattleStateMulti>();
  for (auto& peer : peers) EXPECT_TRUE(peer->arena->monsterTurn);
  ASSERT_TRUE(AllIn<DskInfluenceBattleStateMulti>(200));
  EXPECT_TRUE(log->Contains("Barrier 10 - confirmed"));
  for (auto& peer : peers) {
    EXPECT_EQ(As<DskInfluenceBattleStateMulti>(*peer)->phase, DskInfluenceBattleStateBase::PHASE_AFTER_MONSTERS);
    EXPECT_FALSE(peer->arena->monsterTurn);
  }
}

// ---- influence phases ----

TEST_F(CoopPhasesTest, TheHeroesGroupsRunInPeerIdOrderEachOnItsOwnPeerThenTheGlobalGroupOnTheServer) {
  // Made in another order than their ids sort.
  Party({Id(9), Id(3), Id(5)});
  // The influences are added as 9, 3, 5, like the peers, so the order 3, 5, 9 expected below
  // cannot come from the order of insertion.
  for (uint64_t id : {9, 3, 5}) {
    const Vyr::VariantId owner = Id(id);
    AddInfluence("hero" + std::to_string(id), &owner);
  }
  AddInfluence("global", nullptr);
  Enter<DskInfluenceBattleStateMulti>(DskInfluenceBattleStateBase::PHASE_BEFORE_PLAYERS);
  ASSERT_TRUE(AllIn<DskPlayerTurnBattleStateMulti>(400));
  std::vector<std::string> begun;
  // Picks the begin lines out of the shared journal, which holds the replays as well; their order
  // there is the order across all peers.
  for (const std::string& line : journal)
    if (line.find(" begin ") != std::string::npos) begun.push_back(line);
  // Each hero's influence begins on its owner's peer. The global one comes last and begins on peer
  // 3, the server, although that peer was added second.
  EXPECT_EQ(begun, (std::vector<std::string>{"3 begin hero3", "5 begin hero5", "9 begin hero9", "3 begin global"}));
  // Each influence was replayed once on each of the two other peers.
  for (const char* name : {"hero3", "hero5", "hero9", "global"}) {
    // Of three peers one runs the influence and two replay it, so each name must be found twice.
    int replays = 0;
    for (const std::string& line : journal)
      if (line.find(std::string(" replay ") + name) != std::string::npos) ++replays;
    EXPECT_EQ(replays, 2) << name;
  }
  EXPECT_TRUE(log->Contains("Barrier 8 - confirmed"));
}

TEST_F(CoopPhasesTest, TheOwnerAndTheReplayingPeerAreEachGivenThePhaseTheirOwnBattleAndTheLinkedHero) {
  Party({Id(3), Id(5)});
  const Vyr::VariantId five = Id(5);
  AddInfluence("hero5", &five);
  Enter<DskInfluenceBattleStateMulti>(DskInfluenceBattleStateBase::PHASE_AFTER_PLAYERS);
  // The wait covers both sides: the replay has reached peer 3, and peer 5 has taken its third and
  // last step.
  ASSERT_TRUE(RunUntil([&] { return made[0]->given.size() == 1 && made[1]->steps >= 3; }, 400));
  struct Case {
    size_t peer;
    std::vector<std::string> calls;
  };
  // Peer 5 runs its hero's influence and sends the outcome; peer 3 only replays it.
  for (const Case& c : {Case{1, {"begin", "encode", "step", "step", "step"}}, Case{0, {"decode"}}}) {
    SCOPED_TRACE(c.peer);
    const TestPhaseInfluence& influence = *made[c.peer];
    std::vector<std::string> calls;
    // The battle's PHASE_AFTER_PLAYERS arrives at the influence as PHASE_HEROES_TURN_END.
    // Controller and linked hero are compared with the peer's own objects, so an execution holding
    // another peer's battle would be caught.
    for (const auto& [call, execution] : influence.given) {
      calls.push_back(call);
      EXPECT_EQ(execution.phase, DskInfluenceInstanceBase::PHASE_HEROES_TURN_END) << call;
      EXPECT_EQ(execution.controller, peers[c.peer]->battle.Get()) << call;
      EXPECT_EQ(execution.linkedCharacterId, peers[c.peer]->FigureOf(five)->id) << call;
    }
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(CoopPhasesTest, AnnouncementsAreTakenOnlyFromThePeersThatMaySendThem) {
  Party({Id(3), Id(5), Id(9)});
  const Vyr::VariantId five = Id(5);
  AddInfluence("hero5", &five);
  Enter<DskInfluenceBattleStateMulti>(DskInfluenceBattleStateBase::PHASE_AFTER_PLAYERS);
  // Peer 9 is neither the server nor the owner of the influence, so it only follows announcements.
  // No Frame runs in this test, hence the messages delivered by hand are the ones that move its
  // state.
  PeerBattle& nine = *peers[2];
  auto send = [&](const std::vector<uint8_t>& payload, const Vyr::VariantId& from,
                  std::optional<Vyr::VariantId> player = std::nullopt) {
    // The payload starts with the kind, and the player concerned, if any, is appended as a peer
    // id. Update(0) then handles the message without letting time pass.
    Vyr::MultiplayerMessage message(STATE_MESSAGE_INFLUENCE, from);
    message.GetStream()->Write(payload.data(), static_cast<int>(payload.size()));
    if (player) Vyr::WritePeerId(*player, message.GetStream());
    nine.Pool().Deliver(message.GetBytes(), from);
    nine.battle->Update(0);
  };
  auto* phase = As<DskInfluenceBattleStateMulti>(nine);
  // A begin from a player who is not the server.
  send({DskInfluenceBattleStateMulti::KIND_BEGIN_PLAYER}, Id(5), Id(5));
  EXPECT_EQ(phase->subState, DskInfluenceBattleStateMulti::SUB_WAITING);
  EXPECT_TRUE(log->Contains("BeginPlayerExecution from 5 refused"));
  // The same announcement as before with only the sender changed: from peer 3, the server, it
  // opens the group.
  send({DskInfluenceBattleStateMulti::KIND_BEGIN_PLAYER}, Id(3), Id(5));
  EXPECT_EQ(phase->subState, DskInfluenceBattleStateMulti::SUB_PLAYER_GROUP);
  // Hero 5's influences speak only through peer 5.
  Vyr::MultiplayerMessage execute(STATE_MESSAGE_INFLUENCE, Id(3));
  const uint8_t kind = DskInfluenceBattleStateMulti::KIND_EXECUTE;
  execute.GetStream()->Write(&kind, 1);
  const uint32_t id = 1;
  execute.GetStream()->WriteU32Array(&id, 1);
  Vyr::WritePeerId(Id(5), execute.GetStream());
  const uint8_t notGlobal = 0;
  execute.GetStream()->Write(&notGlobal, 1);
  const uint32_t marker = 77;
  execute.GetStream()->WriteU32Array(&marker, 1);
  // Peer 3 is the server, yet it may not speak for hero 5. The same bytes are delivered again
  // below from peer 5 and accepted, so the sender given to Deliver decides.
  nine.Pool().Deliver(execute.GetBytes(), Id(3));
  nine.battle->Update(0);
  EXPECT_TRUE(log->Contains("Execute from 3 refused"));
  // The refusal comes before the influence is asked to decode anything.
  EXPECT_TRUE(journal.empty());
  nine.Pool().Deliver(execute.GetBytes(), Id(5));
  nine.battle->Update(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"9 replay hero5"}));
  // Its group's end only from its owner; the phase's end only from the server.
  send({DskInfluenceBattleStateMulti::KIND_GROUP_END, 0}, Id(9), Id(5));
  EXPECT_EQ(phase->subState, DskInfluenceBattleStateMulti::SUB_PLAYER_GROUP);
  send({DskInfluenceBattleStateMulti::KIND_END}, Id(5));
  EXPECT_EQ(phase->subState, DskInfluenceBattleStateMulti::SUB_PLAYER_GROUP);
  send({DskInfluenceBattleStateMulti::KIND_GROUP_END, 0}, Id(5), Id(5));
  EXPECT_EQ(phase->subState, DskInfluenceBattleStateMulti::SUB_GROUP_ENDED);
  send({DskInfluenceBattleStateMulti::KIND_END}, Id(3));
  EXPECT_EQ(phase->subState, DskInfluenceBattleStateMulti::SUB_ALL_DONE);
  // With everything done, peer 9 reports at the barrier in the same update, without another frame.
  EXPECT_TRUE(phase->GetBarrier()->sent);
}

TEST_F(CoopPhasesTest, ATeammatesCardPlayThatComesBeforeThisPeersTurnWaitsForIt) {
  Party({Id(3), Id(5)});
  Enter<DskInfluenceBattleStateMulti>(DskInfluenceBattleStateBase::PHASE_BEFORE_PLAYERS);
  PeerBattle& client = *peers[1];
  const std::vector<uint8_t> play{DskPlayerTurnBattleStateMulti::MESSAGE_CARD_PLAY, 0, 0, 0, 0};
  // Delivered while the client is still in the influence phase, where a card play cannot be
  // carried out; it is counted as deferred instead of being handled or dropped.
  client.Pool().Deliver(play, Id(3));
  client.battle->Update(0);
  EXPECT_EQ(client.battle->GetDeferredMessageCount(), 1u);
  // After the phase it is no longer kept.
  client.battle->SetState(new DskInfluenceBattleStateMulti(DskInfluenceBattleStateBase::PHASE_AFTER_PLAYERS));
  client.battle->Update(0);
  EXPECT_EQ(client.battle->GetDeferredMessageCount(), 0u);
}

// ---- battle-start conversion ----

TEST_F(CoopPhasesTest, TheArtifactConversionWaitsAtBarrier9OnEveryPeerThenTheTormentsAct) {
  Party({Id(3), Id(5)});
  Enter<DskArtifactConvertBattleStateMulti>();
  // The teammate hangs for a while after it entered: nobody goes on without it.
  peers[1]->frozen = true;
  // 120 frames are 6 seconds, long enough for peer 0 to convert and report at the barrier, and
  // short of the timeout that the next test waits for.
  for (int i = 0; i < 120; ++i) Frame();
  auto* waiting = As<DskArtifactConvertBattleStateMulti>(*peers[0]);
  ASSERT_NE(waiting, nullptr);
  // Conversion begun and barrier sent, yet still in this state: what holds peer 0 back is the
  // missing teammate.
  EXPECT_TRUE(waiting->started);
  EXPECT_TRUE(waiting->GetBarrier()->sent);
  peers[1]->frozen = false;
  // The torments act, and the round banner (no time without a screen) leads to the monster prepare.
  ASSERT_TRUE(AllIn<DskMonsterPrepareBattleStateMulti>(200));
  EXPECT_TRUE(log->Contains("Barrier 9 - confirmed"));
  // The torments' state is checked through the log because it may come and go between two looks at
  // the current state.
  EXPECT_TRUE(log->Contains("Transitioning from DskArtifactConvertBattleStateMulti to DskTormentInfluencesBattleState"));
}

TEST_F(CoopPhasesTest, AConversionBarrierNobodyElseReachesEndsTheBattleWith213) {
  Party({Id(3), Id(5)});
  Enter<DskArtifactConvertBattleStateMulti>();
  // One frame runs before the hang, so both battles have updated once and their first messages
  // have been relayed. The teammate then stops for good, unlike in the test above.
  Frame();
  peers[1]->frozen = true;
  ASSERT_TRUE(RunUntil([&] { return ErrorOf(*peers[0]) != 0; }, 600));
  EXPECT_EQ(ErrorOf(*peers[0]), BATTLE_ERROR_ARTIFACT_CONVERT_BARRIER);
  EXPECT_TRUE(log->Contains("DskArtifactConvertBattleStateMulti::Update -> Timeouted"));
}

}  // namespace
}  // namespace CoopTest
