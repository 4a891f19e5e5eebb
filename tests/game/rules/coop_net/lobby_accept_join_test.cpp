// Accepting a joiner: an owner and a member taking a third player in over three stand-in users, a
// friends-only lobby, the acknowledgement's time-out, and what a lobby of recorded peers may send.
#include "game/rules/coop_net/lobby_accept_join.h"

#include "game/rules/coop_net/lobby_with_id_join.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "tests/game/rules/coop_net/lobby_fixture.h"

namespace CoopTest {
namespace {

using Accept = DskLobbyAcceptJoin;

class AcceptJoinTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    AddHeroClasses();
  }

  // The returned pointers hold no references of their own, so the list must stay alive while they
  // are used. The first test keeps its two join results in scope for this.
  static std::vector<DskCharacterInstanceBase*> Heroes(
      const std::vector<Vyr::StrongRef<DskCharacterInstanceBase>>& list) {
    std::vector<DskCharacterInstanceBase*> heroes;
    for (const auto& hero : list) heroes.push_back(hero.Get());
    return heroes;
  }
};

TEST_F(AcceptJoinTest, AnOwnerAndAMemberTakeAThirdPlayerIn) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  Steam::Client& c = AddUser();
  auto heroA = HeroOf(a, "knight", 3);
  auto heroB = HeroOf(b, "mage", 3);
  auto heroC = HeroOf(c, "rogue", 4);
  std::shared_ptr<Vyr::MultiplayerLobby> lobbyA = Host(a, heroA.Get());
  ASSERT_TRUE(lobbyA);

  // B joins A alone.
  DskLobbyJoinResult firstA, resultB;
  {
    // The empty list is the party's remote heroes, as the owner is still alone. The 0 and 2 after
    // it are the friends-only and the normal places.
    Vyr::StrongRef<Accept> accept(new Accept(multiplayer, {heroA.Get()}, {}, 0, 2, {}, false, lobbyA));
    Vyr::StrongRef<DskLobbyWithIDJoin> join(
        new DskLobbyWithIDJoin(multiplayer, {heroB.Get()}, 0, 2, {}, lobbyA->GetId()));
    Start({&a, accept.Get()});
    Start({&b, join.Get()});
    std::vector<Run> runs{{&a, accept.Get()}, {&b, join.Get()}};
    // The two flows end at different moments. The joiner's ends first and yields the lobby that
    // SendJoined needs; the owner's ends only after that message, so it gets a wait of its own.
    ASSERT_TRUE(StepUntil(runs, [&] { return join->GetState() == Accept::STATE_FINISHED; }));
    resultB = join->GetResult();
    SendJoined(b, *resultB.lobby);
    ASSERT_TRUE(StepUntil(runs, [&] { return accept->GetState() == Accept::STATE_FINISHED; }));
    // Copied out because both flows are released at the end of this block, before the next two
    // accept flows are made over the same lobby.
    firstA = accept->GetResult();
  }
  ASSERT_EQ(firstA.remoteCharacters.size(), 1u);
  ASSERT_EQ(resultB.remoteCharacters.size(), 1u);
  EXPECT_EQ(resultB.remoteCharacters[0]->GetCharacterClass()->GetName(), "knight");
  EXPECT_EQ(firstA.remoteCharacters[0]->GetCharacterClass()->GetName(), "mage");

  // Both accept C; the owner answers last.
  Vyr::StrongRef<Accept> acceptA(
      new Accept(multiplayer, {heroA.Get()}, Heroes(firstA.remoteCharacters), 0, 1, {}, false, lobbyA));
  // Each party member runs an accept flow of its own, with its own lobby object and the other's
  // hero as the remote one. One normal place is left of the two, since the mage took the other.
  Vyr::StrongRef<Accept> acceptB(
      new Accept(multiplayer, {heroB.Get()}, Heroes(resultB.remoteCharacters), 0, 1, {}, false, resultB.lobby));
  Vyr::StrongRef<DskLobbyWithIDJoin> joinC(
      new DskLobbyWithIDJoin(multiplayer, {heroC.Get()}, 0, 2, {}, lobbyA->GetId()));
  Start({&a, acceptA.Get()});
  Start({&b, acceptB.Get()});
  {
    // Lobby calls are made as the user in scope, so the limit is read as the owner. It is the
    // party of 2 plus one seat for the next joiner.
    Steam::ClientScope scope(a);
    EXPECT_EQ(lobbyA->GetMemberLimit(), 3);
  }
  Start({&c, joinC.Get()});
  std::vector<Run> runs{{&a, acceptA.Get()}, {&b, acceptB.Get()}, {&c, joinC.Get()}};
  std::vector<int32_t> substatesA, substatesB, countsA;
  // Keeps changes only: polled values 0, 0, 2, 2, 1 are stored as 0, 2, 1. The lists therefore
  // don't depend on how many steps a substate lasts.
  auto note = [](std::vector<int32_t>& seen, int32_t value) {
    if (seen.empty() || seen.back() != value) seen.push_back(value);
  };
  ASSERT_TRUE(StepUntil(runs, [&] {
    // Noted only during the acknowledgement, so the substate and count from before the third
    // player's arrival don't get into the lists.
    if (acceptA->IsAcknowledging()) {
      note(substatesA, acceptA->GetSubstate());
      note(countsA, acceptA->GetAcceptedCount());
    }
    if (acceptB->IsAcknowledging()) note(substatesB, acceptB->GetSubstate());
    return joinC->GetState() == Accept::STATE_FINISHED;
  }));
  DskLobbyJoinResult resultC = joinC->GetResult();
  SendJoined(c, *resultC.lobby);
  // Here the substates are noted without asking whether an acknowledgement runs. The lists still
  // end in 4, so a finished flow has to keep its last substate.
  ASSERT_TRUE(StepUntil(runs, [&] {
    note(substatesA, acceptA->GetSubstate());
    note(substatesB, acceptB->GetSubstate());
    return acceptA->GetState() == Accept::STATE_FINISHED && acceptB->GetState() == Accept::STATE_FINISHED;
  }));
  // The owner passes through one substate more than the member, the 2, because it holds back its
  // own decision until the member has answered.
  EXPECT_EQ(substatesA, (std::vector<int32_t>{0, 2, 1, 4}));
  EXPECT_EQ(countsA, (std::vector<int32_t>{0, 1, 2})) << "the member's answer, then the owner's own";
  EXPECT_EQ(substatesB, (std::vector<int32_t>{0, 1, 4}));
  // Both flows write to the same log, so the line is expected twice, once from the owner's flow
  // and once from the member's.
  EXPECT_EQ(log->Count("DskLobbyAcceptJoin::OnJoinMessageReceived -> Client " + Vyr::PeerIdToString(PeerOf(c)) +
                       " ready, transitioning to ready state"),
            2u);

  DskLobbyJoinResult finalA = acceptA->GetResult();
  EXPECT_EQ(finalA.localCharacter.Get(), heroA.Get());
  ASSERT_EQ(finalA.remoteCharacters.size(), 2u);
  // The accepted hero goes behind the one the flow was started with, so the mage keeps index 0 and
  // the rogue gets index 1.
  EXPECT_EQ(finalA.remoteCharacters[1]->GetCharacterClass()->GetName(), "rogue");
  // The flow started with 0 friends-only and 1 normal place, and the rogue used the normal one,
  // which leaves 0 and 0.
  EXPECT_EQ(finalA.slots, (DskLobbyOpenSlots{0, 0, {}}));
  EXPECT_EQ(acceptB->GetResult().remoteCharacters.size(), 2u);
  ASSERT_EQ(resultC.remoteCharacters.size(), 2u);
  std::vector<std::string> classes;
  for (const auto& hero : resultC.remoteCharacters) classes.push_back(hero->GetCharacterClass()->GetName());
  EXPECT_EQ(classes, (std::vector<std::string>{"mage", "knight"})) << "in answer order, the owner last";
  Steam::ClientScope scope(a);
  EXPECT_EQ(lobbyA->GetMetadata("Num_characters"), "3");
  EXPECT_EQ(lobbyA->GetMetadata("Char_2_class"), "rogue");
}

TEST_F(AcceptJoinTest, AFriendsOnlyLobbyTakesOnlyAFriend) {
  for (bool friends : {false, true}) {
    SCOPED_TRACE(friends ? "friends" : "strangers");
    // Each round adds users of its own, so the friendship made in the second round has nothing to
    // do with the pair from the first.
    Steam::Client& a = AddUser();
    Steam::Client& b = AddUser();
    if (friends) MakeFriends(a, b);
    auto heroA = HeroOf(a, "knight", 3);
    auto heroB = HeroOf(b, "mage", 3);
    std::shared_ptr<Vyr::MultiplayerLobby> lobby = Host(a, heroA.Get());
    // One friends-only place and no normal one: whether the joiner is accepted depends on
    // friendship alone.
    Vyr::StrongRef<Accept> accept(new Accept(multiplayer, {heroA.Get()}, {}, 1, 0, {}, false, lobby));
    Vyr::StrongRef<DskLobbyWithIDJoin> join(
        new DskLobbyWithIDJoin(multiplayer, {heroB.Get()}, 0, 2, {}, lobby->GetId()));
    Start({&a, accept.Get()});
    Start({&b, join.Get()});
    // Cleared after both flows have started, so the lines checked below come from this round's
    // decision and not from the round before.
    log->Clear();
    std::vector<Run> runs{{&a, accept.Get()}, {&b, join.Get()}};
    const std::string joiner = Vyr::PeerIdToString(PeerOf(b));
    if (friends) {
      // No SendJoined follows, so the result below is read without the arrival message. The place
      // is already counted as taken once the joiner's own flow has finished.
      ASSERT_TRUE(StepUntil(runs, [&] { return join->GetState() == Accept::STATE_FINISHED; }));
      EXPECT_TRUE(log->Contains("DskLobbyAcceptJoin::Decide -> Accepted character (" + joiner + ")"));
      // The friend takes the friends-only place.
      EXPECT_EQ(accept->GetResult().slots, (DskLobbyOpenSlots{0, 0, {}}));
    } else {
      ASSERT_TRUE(StepUntil(runs, [&] { return accept->GetSubstate() == Accept::SUBSTATE_REJECTED; }));
      EXPECT_TRUE(log->Contains("DskLobbyAcceptJoin::Decide -> Rejected character (" + joiner + ")"));
      // For the joiner a rejection is not the end of its flow: it counts one retry.
      ASSERT_TRUE(StepUntil(runs, [&] { return join->GetRetryCount() == 1; }));
      EXPECT_TRUE(log->Contains("DskLobbyWithIDJoin::OnAcknowledgeMessageReceived -> rejected"));
      EXPECT_EQ(accept->GetState(), Accept::STATE_RUNNING) << "a rejected joiner only has to leave";
    }
    accept.Reset();
    join.Reset();
    lobby.reset();
  }
}

// A joiner that says nothing for 5 seconds loses its own place and nothing more: the flow goes on, the lobby takes
// one more while the stranger sits in it, its leaving is expected, and the next joiner comes in.
TEST_F(AcceptJoinTest, AJoinerSilentForFiveSecondsLosesOnlyItsOwnPlace) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  Steam::Client& c = AddUser();
  auto heroA = HeroOf(a, "knight", 3);
  auto heroC = HeroOf(c, "rogue", 3);
  std::shared_ptr<Vyr::MultiplayerLobby> lobby = Host(a, heroA.Get());
  Vyr::StrongRef<Accept> accept(new Accept(multiplayer, {heroA.Get()}, {}, 0, 2, {}, false, lobby));
  Start({&a, accept.Get()});
  // Reads the limit as the owner, whichever user a surrounding block has put in scope before.
  auto limit = [&] {
    Steam::ClientScope scope(a);
    return lobby->GetMemberLimit();
  };
  // The limit follows the seats in use, not the number of open places: 1 owner and 1 free seat
  // make 2, although 2 places are open. With the timed-out stranger still seated it becomes 1 + 1
  // + 1 = 3, and it falls back to 2 when the stranger leaves.
  EXPECT_EQ(limit(), 2);
  // Holding this pointer keeps the stranger in the lobby; resetting it further down is how the
  // stranger leaves. No join flow runs for this user, so no hero is ever sent.
  std::shared_ptr<Vyr::MultiplayerLobby> silent;
  {
    Steam::ClientScope scope(b);
    silent = multiplayer.JoinLobby(lobby->GetId());
  }
  // This wait must not use up the joiner's time, or the ten steps below would no longer add up to
  // exactly 5 seconds.
  ASSERT_TRUE(PumpUntil([&] { return accept->IsAcknowledging(); }));
  EXPECT_EQ(accept->GetStatusTextId(), "join_acknowledge");
  const std::string stranger = Vyr::PeerIdToString(PeerOf(b));
  EXPECT_TRUE(log->Contains("DskLobbyAcceptJoin -> Member with id " + stranger + " connected, waiting for data"));
  // 10 steps of 0.5 make 5.0 seconds, which is still within the limit. The time-out fires only
  // beyond it, on the eleventh step at 5.5.
  for (int i = 0; i < 10; ++i) Step({{&a, accept.Get()}}, 0.5f);
  EXPECT_TRUE(accept->IsAcknowledging()) << "5 seconds are allowed";
  Step({{&a, accept.Get()}}, 0.5f);
  EXPECT_TRUE(log->Contains("W. ") &&
              log->Contains("DskLobbyAcceptJoin::OnAcknowledgeTimeout -> Client " + stranger + " timeouted"));
  EXPECT_EQ(accept->GetState(), Accept::STATE_RUNNING);
  EXPECT_FALSE(accept->IsAcknowledging());
  EXPECT_EQ(accept->GetStatusTextId(), "accept_join_waiting_for_players");
  EXPECT_EQ(limit(), 3) << "the stranger's seat does not take the open place";

  {
    Steam::ClientScope scope(b);
    silent.reset();
  }
  // A party member's leaving ends the flow, as the last test shows. A timed-out joiner is
  // remembered as dismissed, so that its leaving gets a line of its own and changes no state.
  ASSERT_TRUE(PumpUntil([&] { return log->Contains("Dismissed member with id " + stranger + " left"); }));
  EXPECT_EQ(accept->GetState(), Accept::STATE_RUNNING) << "its leaving was expected";
  EXPECT_EQ(limit(), 2);

  // The rogue joins the same accept flow that timed the stranger out; it was neither restarted nor
  // replaced.
  Vyr::StrongRef<DskLobbyWithIDJoin> join(new DskLobbyWithIDJoin(multiplayer, {heroC.Get()}, 0, 2, {}, lobby->GetId()));
  Start({&c, join.Get()});
  std::vector<Run> runs{{&a, accept.Get()}, {&c, join.Get()}};
  ASSERT_TRUE(StepUntil(runs, [&] { return join->GetState() == Accept::STATE_FINISHED; }));
  SendJoined(c, *join->GetResult().lobby);
  ASSERT_TRUE(StepUntil(runs, [&] { return accept->GetState() == Accept::STATE_FINISHED; }));
  ASSERT_EQ(accept->GetResult().remoteCharacters.size(), 1u);
  EXPECT_EQ(accept->GetResult().remoteCharacters[0]->GetCharacterClass()->GetName(), "rogue");
}

// The accept flow of the lobby's owner (peer 7) with one member (peer 30) in its party, in a lobby of
// recorded peers.
class RecordedAcceptTest : public AcceptJoinTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first: it adds the hero classes that Hero and FindByName look up
    // below.
    AcceptJoinTest::SetUp();
    lobby = std::make_shared<VyrTest::RecordingLobby>();
    lobby->local = lobby->owner = scripted.local;
    // Peer 40 is in the lobby's member list from the start, but the flow does not treat it as a
    // joiner until a test posts its MemberJoined event.
    for (uint64_t id : {uint64_t{7}, uint64_t{30}, uint64_t{40}})
      lobby->members.push_back(std::make_shared<RecordedMember>(lobby->id, Vyr::VariantId(id), id == 7));
    local = Hero("knight", 3);
    // No state message fills this remote hero, so its class and floor are set by hand. Answer
    // later encodes this same hero as the member's state.
    member = DskCharacterInstanceMultiRemote::CreateForPlayer(kMember);
    member->SetCharacterClass(characters->FindByName("mage"));
    member->SetCharParam(CP_FLOOR, 3);
  }
  void TearDown() override {
    // The flow goes before the lobby it works on, and both go before the base fixture is taken
    // down.
    accept.Reset();
    lobby.reset();
    AcceptJoinTest::TearDown();
  }
  void StartAccept(int32_t friendsOnly = 0, int32_t normal = 1) {
    // Assigning releases the flow of an earlier call, so a test can start over with no joiner
    // under way. The lobby is kept, along with its sent messages, metadata and flags, so tests
    // reset those they check.
    accept = new Accept(scripted, {local.Get()}, {member.Get()}, friendsOnly, normal, {}, false, lobby);
    accept->Start();
  }
  // The joiner's join request: its hero's state and its openings.
  std::vector<uint8_t> Request(DskCharacterInstanceBase* hero, const DskLobbyOpenSlots& slots = {0, 2, {}}) {
    // The order of writing is the message's layout: type byte, hero state under kMemberStateMask,
    // then the openings.
    Vyr::MultiplayerMessage message(Accept::MSG_JOIN_REQUEST, kJoiner);
    hero->EncodeState(message.GetStream(), Accept::kMemberStateMask);
    slots.Write(message.GetStream());
    return message.GetBytes();
  }
  std::vector<uint8_t> Answer(bool accepted, const Vyr::VariantId& target = kJoiner) {
    Vyr::MultiplayerMessage message(Accept::MSG_ANSWER, kMember);
    DskLobbyAnswer{accepted, target, "", false}.Write(message.GetStream());
    // Only an acceptance carries the member's hero and openings after the head; a rejection ends
    // with the head.
    if (accepted) {
      member->EncodeState(message.GetStream(), Accept::kMemberStateMask);
      DskLobbyOpenSlots{0, 1, {}}.Write(message.GetStream());
    }
    return message.GetBytes();
  }
  // An arrival message has no body, so its type byte is the whole message.
  static std::vector<uint8_t> Bare(uint8_t type) { return {type}; }
  // A joiner arrives and sends its hero.
  void JoinerRequests() {
    // The arrival event must come before the request, because a hero sent while nobody is
    // acknowledged is ignored.
    PostMember(*lobby, &Vyr::LobbyEventMemberJoined, kJoiner);
    joinerHero = Hero("rogue", 3);
    PostMessage(*lobby, kJoiner, Request(joinerHero.Get()));
  }

  static inline const Vyr::VariantId kMember{uint64_t{30}};
  static inline const Vyr::VariantId kJoiner{uint64_t{40}};
  ScriptedMultiplayer scripted;
  std::shared_ptr<VyrTest::RecordingLobby> lobby;
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> local;
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> member;
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> joinerHero;
  Vyr::StrongRef<Accept> accept;
};

TEST_F(RecordedAcceptTest, TheOwnerOpensTheLobbyAsFarAsItsPlaces) {
  struct Case {
    int32_t friendsOnly, normal, access;
  } cases[] = {
      {0, 1, Vyr::LOBBY_ACCESS_PUBLIC}, {1, 0, Vyr::LOBBY_ACCESS_FRIENDS_ONLY}, {0, 0, Vyr::LOBBY_ACCESS_PRIVATE}};
  for (const Case& c : cases) {
    // The rounds share one lobby, so the flag is lowered first to show that each start raises it
    // again.
    lobby->joinable = false;
    StartAccept(c.friendsOnly, c.normal);
    EXPECT_EQ(lobby->access, c.access);
    EXPECT_TRUE(lobby->joinable);
    // The limit is 3 in all three cases, the party of 2 and one seat more. Only the access level
    // shows whether anybody may come in.
    EXPECT_EQ(lobby->memberLimit, 3);
    // Counts the party's heroes, the local one and the member's, and not peer 40, which is also in
    // the lobby's member list.
    EXPECT_EQ(lobby->metadata["Num_characters"], "2");
    EXPECT_EQ(accept->GetStatusTextId(), "accept_join_waiting_for_players");
  }
  // The log is not cleared between the rounds; this line comes from the last one, with no places
  // open.
  EXPECT_TRUE(log->Contains("DskLobbyAcceptJoin::Start (open friends only: 0, open normal: 0, reconnect: 0)"));
}

// A joiner's hero or arrival out of its turn (any member can send one), a second arrival while one is acknowledged, an
// answer out of turn and a member outside the party leaving are ignored with a line, and the flow goes on.
TEST_F(RecordedAcceptTest, OutOfTurnMessagesAndStrangersLeavingAreIgnoredWithALine) {
  struct Case {
    const char* label;
    std::function<void()> act;
    const char* line;
  } cases[] = {
      {"a hero while nobody is acknowledged", [&] { PostMessage(*lobby, kJoiner, Request(Hero("rogue", 3).Get())); },
       "Data received but character is not being acked (40), ignored"},
      {"a hero from a peer other than the joiner",
       [&] {
         PostMember(*lobby, &Vyr::LobbyEventMemberJoined, kJoiner);
         PostMessage(*lobby, kMember, Request(Hero("rogue", 3).Get()));
       },
       "Data received but from character with wrong id (received: 30, expected: 40), ignored"},
      {"a second hero",
       [&] {
         JoinerRequests();
         PostMessage(*lobby, kJoiner, Request(joinerHero.Get()));
       },
       "DskLobbyAcceptJoin::OnMemberRequestedAck -> Data received, but wasn't expected (40), ignored"},
      {"an arrival before the party accepted",
       [&] {
         // The hero has been received, but neither the member nor the owner has answered yet, so
         // the arrival comes too early.
         JoinerRequests();
         PostMessage(*lobby, kJoiner, Bare(Accept::MSG_JOINED));
       },
       "DskLobbyAcceptJoin::OnJoinMessageReceived -> Unexpected message from 40, ignored"},
      {"an arrival of a member nobody acknowledges", [&] { PostMessage(*lobby, kJoiner, Bare(Accept::MSG_JOINED)); },
       "DskLobbyAcceptJoin::OnJoinMessageReceived -> Unexpected message from 40, ignored"},
      {"a second member while one is acknowledged",
       [&] {
         PostMember(*lobby, &Vyr::LobbyEventMemberJoined, kJoiner);
         PostMember(*lobby, &Vyr::LobbyEventMemberJoined, Vyr::VariantId(uint64_t{50}));
       },
       "DskLobbyAcceptJoin -> Member connected while another was acknowledging"},
      {"an answer for another joiner",
       [&] {
         // The answer is complete and comes from a party member; only its target, 99 instead of
         // 40, makes it unexpected.
         JoinerRequests();
         PostMessage(*lobby, kMember, Answer(true, Vyr::VariantId(uint64_t{99})));
       },
       "DskLobbyAcceptJoin::OnAcknowledgeMessageReceived -> Unexpected message from 30, ignored"},
      {"a member nobody knew left",
       [&] { PostMember(*lobby, &Vyr::LobbyEventMemberLeft, Vyr::VariantId(uint64_t{77})); },
       "Member with id 77 disconnected - wasn't nor acknowledged neither acknowledging"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Every case gets a new flow, and the log is cleared after the start, so the expected line can
    // only come from the case's own action.
    StartAccept();
    log->Clear();
    c.act();
    EXPECT_EQ(accept->GetState(), Accept::STATE_RUNNING);
    EXPECT_TRUE(log->Contains(c.line)) << c.line;
  }
  // After an arrival out of its turn the joiner is still acknowledged as usual.
  StartAccept();
  JoinerRequests();
  PostMessage(*lobby, kJoiner, Bare(Accept::MSG_JOINED));
  PostMessage(*lobby, kMember, Answer(true));
  // Two updates are needed: the first makes the owner's own decision, the second finds that all
  // have accepted. Only then does an arrival message finish the flow.
  accept->Update(0.1f);
  accept->Update(0.1f);
  EXPECT_EQ(accept->GetSubstate(), Accept::SUBSTATE_ALL_ACCEPTED);
  PostMessage(*lobby, kJoiner, Bare(Accept::MSG_JOINED));
  EXPECT_EQ(accept->GetState(), Accept::STATE_FINISHED);
}

TEST_F(RecordedAcceptTest, EachMembersAnswerCountsOncePerJoiner) {
  StartAccept();
  JoinerRequests();
  EXPECT_EQ(accept->GetSubstate(), Accept::SUBSTATE_OWNER_WAITING);
  // Drops whatever was sent so far, so that the single message counted below is the owner's
  // answer.
  lobby->sent.clear();
  // The member answers twice; the joiner answers for itself. Only the member's first answer counts.
  PostMessage(*lobby, kMember, Answer(true));
  PostMessage(*lobby, kMember, Answer(true));
  // The joiner accepts itself here. The answer is dropped because its sender is no party member,
  // so a joiner cannot raise its own count.
  Vyr::MultiplayerMessage forged(Accept::MSG_ANSWER, kJoiner);
  DskLobbyAnswer{true, kJoiner, "", false}.Write(forged.GetStream());
  PostMessage(*lobby, kJoiner, forged.GetBytes());
  EXPECT_EQ(accept->GetAcceptedCount(), 1);
  EXPECT_TRUE(log->Contains("Repeated answer from 30 for 40 ignored"));
  EXPECT_TRUE(log->Contains("Answer from 40, no party member, ignored"));
  EXPECT_EQ(accept->GetState(), Accept::STATE_RUNNING);
  // Still waiting on the owner's own decision, which then completes the count.
  EXPECT_EQ(accept->GetSubstate(), Accept::SUBSTATE_OWNER_WAITING);
  // The owner decides in Update and not on receiving the member's answer. Its own acceptance takes
  // the count from 1 to 2, the size of the party.
  accept->Update(0.1f);
  EXPECT_EQ(accept->GetSubstate(), Accept::SUBSTATE_ACCEPTED);
  EXPECT_EQ(accept->GetAcceptedCount(), 2);
  ASSERT_EQ(lobby->sent.size(), 1u);
  EXPECT_EQ(lobby->sent[0][0], Accept::MSG_ANSWER);
  accept->Update(0.1f);
  EXPECT_EQ(accept->GetSubstate(), Accept::SUBSTATE_ALL_ACCEPTED);
  PostMessage(*lobby, kJoiner, Bare(Accept::MSG_JOINED));
  EXPECT_EQ(accept->GetState(), Accept::STATE_FINISHED);
  EXPECT_EQ(accept->GetResult().remoteCharacters.size(), 2u);
}

TEST_F(RecordedAcceptTest, AHeroThatDoesNotDecodeWholeRejectsTheJoiner) {
  StartAccept();
  PostMember(*lobby, &Vyr::LobbyEventMemberJoined, kJoiner);
  std::vector<uint8_t> request = Request(Hero("rogue", 3).Get());
  // Half of the bytes still begin with the type, so the message is taken as a join request and
  // fails only while it is being decoded.
  request.resize(request.size() / 2);
  lobby->sent.clear();
  PostMessage(*lobby, kJoiner, request);
  EXPECT_EQ(accept->GetState(), Accept::STATE_RUNNING);
  // The rejection is immediate: the substate is set and the answer sent while the message is
  // handled, without an Update.
  EXPECT_EQ(accept->GetSubstate(), Accept::SUBSTATE_REJECTED);
  EXPECT_TRUE(log->Contains("W. ") && log->Contains("DskLobbyAcceptJoin::OnMemberRequestedAck -> Failed to decode "
                                                    "character (40)"));
  // The rejection: its head and nothing after it.
  ASSERT_EQ(lobby->sent.size(), 1u);
  Vyr::MultiplayerMessage sent(lobby->sent[0].data(), lobby->sent[0].size(), 0, scripted.local);
  uint8_t type = 0;
  // The type byte comes before the answer's head and has to be read off first, or the head would
  // be read from the wrong position.
  sent.GetStream()->Read(&type, 1);
  EXPECT_EQ(type, Accept::MSG_ANSWER);
  DskLobbyAnswer answer;
  ASSERT_TRUE(answer.Read(sent.GetStream()));
  EXPECT_FALSE(answer.accepted);
  EXPECT_EQ(answer.target, kJoiner);
  EXPECT_EQ(sent.GetStream()->BytesLeft(), 0);
  // A join message cannot slip the rejected hero in.
  PostMessage(*lobby, kJoiner, Bare(Accept::MSG_JOINED));
  EXPECT_NE(accept->GetState(), Accept::STATE_FINISHED);
  EXPECT_EQ(accept->GetSubstate(), Accept::SUBSTATE_REJECTED);
  // Only the member's hero the flow was started with is left; nothing of the half-decoded one is
  // kept.
  EXPECT_EQ(accept->GetResult().remoteCharacters.size(), 1u);
}

TEST_F(RecordedAcceptTest, OnlyTheJoinersOwnStateReachesItsHero) {
  StartAccept();
  JoinerRequests();
  ASSERT_NE(accept->GetJoiner(), nullptr);
  EXPECT_EQ(accept->GetJoiner()->GetCharacterClass()->GetName(), "rogue");
  auto other = Hero("knight", 9);
  // Both updates carry the same knight and differ only in their sender. The joiner's hero ignores
  // the one from 30 and takes over the one from 40.
  Vyr::MultiplayerMessage update(Accept::MSG_STATE, kMember);
  other->EncodeState(update.GetStream(), DskCharacterInstanceBase::STATE_BASE);
  PostMessage(*lobby, kMember, update.GetBytes());
  EXPECT_EQ(accept->GetJoiner()->GetCharacterClass()->GetName(), "rogue");
  Vyr::MultiplayerMessage own(Accept::MSG_STATE, kJoiner);
  other->EncodeState(own.GetStream(), DskCharacterInstanceBase::STATE_BASE);
  PostMessage(*lobby, kJoiner, own.GetBytes());
  EXPECT_EQ(accept->GetJoiner()->GetCharacterClass()->GetName(), "knight");
  EXPECT_EQ(accept->GetState(), Accept::STATE_RUNNING);
}

TEST_F(RecordedAcceptTest, AMemberLeavingEndsTheFlow) {
  StartAccept();
  PostMember(*lobby, &Vyr::LobbyEventMemberLeft, kMember);
  EXPECT_EQ(accept->GetState(), Accept::STATE_FINISHED);
  EXPECT_TRUE(log->Contains("DskLobbyAcceptJoin -> Member with id 30 disconnected"));
  // The member's hero is gone from the result, and the published count falls from 2 to 1, the
  // owner alone.
  EXPECT_TRUE(accept->GetResult().remoteCharacters.empty());
  EXPECT_EQ(lobby->metadata["Num_characters"], "1");

  // While a joiner is acknowledged the flow waits for it to go first.
  StartAccept();
  JoinerRequests();
  PostMember(*lobby, &Vyr::LobbyEventMemberLeft, kMember);
  EXPECT_EQ(accept->GetState(), Accept::STATE_RUNNING);
  // Lowered by hand so that the check below proves that the joiner's leaving makes the lobby
  // joinable again.
  lobby->joinable = false;
  PostMember(*lobby, &Vyr::LobbyEventMemberLeft, kJoiner);
  EXPECT_TRUE(log->Contains("DskLobbyAcceptJoin -> Acknowledging member with id 40 left"));
  EXPECT_TRUE(lobby->joinable);
  // The end put off when the member left takes effect as soon as the joiner is gone too.
  EXPECT_EQ(accept->GetState(), Accept::STATE_FINISHED);
  EXPECT_FALSE(accept->IsAcknowledging());
}

}  // namespace
}  // namespace CoopTest
