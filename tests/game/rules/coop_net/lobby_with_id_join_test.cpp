// Joining a lobby by id: rejections retried twice half a second later, the acknowledgement's time-out,
// every member's answer once per attempt, and the reasons a failed join shows.
#include "game/rules/coop_net/lobby_with_id_join.h"

#include "game/rules/coop_net/lobby_accept_join.h"
#include "game/rules/coop_net/lobby_utils.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "tests/game/rules/coop_net/lobby_fixture.h"

namespace CoopTest {
namespace {

using WithId = DskLobbyWithIDJoin;

// The base of the tests below. Its tests run two or three simulated users against a lobby opened
// through the fixture's Host, while the derived fixture further down swaps that lobby for a
// recorded one.
class WithIdJoinTest : public LobbyFixture {
 protected:
  // The base SetUp must run first, because the hero classes and torments are added to what it
  // creates. The second argument of Torment is its point value, which later tests add up: two of
  // gloom make 10, one of pain makes 2.
  void SetUp() override {
    LobbyFixture::SetUp();
    AddHeroClasses();
    pain = Torment("pain", 2);
    dread = Torment("dread", 3);
    gloom = Torment("gloom", 5);
  }

  DskTormentClass* pain = nullptr;
  DskTormentClass* dread = nullptr;
  DskTormentClass* gloom = nullptr;
};

// The host offers one friends-only place and no normal one, while the joiner offers two normal
// places and no friends-only one. They have nothing in common, so each attempt gets an answer, and
// that answer is a rejection.
TEST_F(WithIdJoinTest, ThreeRejectionsEndTheJoinAndEachRetryWaitsHalfASecond) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  auto heroA = HeroOf(a, "knight", 3);
  auto heroB = HeroOf(b, "mage", 3);
  std::shared_ptr<Vyr::MultiplayerLobby> lobby = Host(a, heroA.Get());
  // A friends-only lobby of no friend of B's.
  Vyr::StrongRef<DskLobbyAcceptJoin> accept(
      new DskLobbyAcceptJoin(multiplayer, {heroA.Get()}, {}, 1, 0, {}, false, lobby));
  Vyr::StrongRef<WithId> join(new WithId(multiplayer, {heroB.Get()}, 0, 2, {}, lobby->GetId()));
  Start({&a, accept.Get()});
  Start({&b, join.Get()});
  EXPECT_TRUE(log->Contains("DskLobbyWithIDJoin::Start (open friends only: 0, open normal: 2)"));
  std::vector<Run> runs{{&a, accept.Get()}, {&b, join.Get()}};
  // An eighth of a second is exact in binary, so the summed times carry no rounding and half a
  // second is exactly four steps.
  const float dt = 0.125f;
  float now = 0;
  std::vector<float> rejections, retries;
  // The 400 frames cap the run at 50 simulated seconds, so a join that never leaves the running
  // state fails the checks below instead of hanging the test.
  for (int frame = 0; frame < 400 && join->GetState() == WithId::STATE_RUNNING; ++frame) {
    Step(runs, dt);
    now += dt;
    // The log is the clock here: when a line's count exceeds the number of times noted so far, the
    // event happened in this step. One push per step is enough, since the events lie several steps
    // apart.
    if (log->Count("OnAcknowledgeMessageReceived -> rejected") > rejections.size()) rejections.push_back(now);
    if (log->Count("DskLobbyWithIDJoin::UpdateRetry -> Retrying join") > retries.size()) retries.push_back(now);
  }
  EXPECT_EQ(join->GetState(), WithId::STATE_FAILED);
  // The sizes are asserted before the loop below indexes both vectors. Three rejections go with
  // two retries, since the third rejection finds the limit reached and schedules nothing.
  ASSERT_EQ(rejections.size(), 3u);
  ASSERT_EQ(retries.size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(retries[i] - rejections[i], 0.5f) << i;
  EXPECT_EQ(log->Count("DskLobbyWithIDJoin::ScheduleRetry -> Retry scheduled (1/2)"), 1u);
  EXPECT_EQ(log->Count("DskLobbyWithIDJoin::ScheduleRetry -> Retry scheduled (2/2)"), 1u);
  EXPECT_EQ(log->Count("DskLobbyWithIDJoin::ScheduleRetry -> Retry limit reached (2)"), 1u);
  EXPECT_EQ(join->GetRetryCount(), 2);
  EXPECT_EQ(join->GetStatusTextId(), "withid_join_error");
  EXPECT_FALSE(join->IsStatusPlain());
  EXPECT_EQ(join->GetResult().lobby, nullptr) << "a failed join holds no lobby";
  // The accepting side is unaffected by turning a joiner away three times and keeps waiting for
  // another.
  EXPECT_EQ(accept->GetState(), WithId::STATE_RUNNING) << "the host is still open";
}

// The point is that the time-out is counted from the entry of each attempt. If the second attempt
// went on with the first one's clock, its time-out would come sooner than five seconds after its
// own entry.
TEST_F(WithIdJoinTest, ATimedOutAttemptIsFollowedByOneWithItsOwnFiveSeconds) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  auto heroA = HeroOf(a, "knight", 3);
  auto heroB = HeroOf(b, "mage", 3);
  // Nobody in this lobby answers.
  std::shared_ptr<Vyr::MultiplayerLobby> lobby = Host(a, heroA.Get());
  {
    // Lobby calls act for the current Steam user, so the limit is set in the owner's scope. The
    // braces end that scope before the join of the other user starts.
    Steam::ClientScope scope(a);
    lobby->SetMemberLimit(2);
  }
  Vyr::StrongRef<WithId> join(new WithId(multiplayer, {heroB.Get()}, 0, 2, {}, lobby->GetId()));
  Start({&b, join.Get()});
  const float dt = 0.125f;
  float now = 0;
  std::vector<float> entered, timeouts, retries;
  // The loop stops in the step of the second time-out, before the retry that follows it has begun.
  // That is why the retry count below is 1 and the join still counts as running.
  for (int frame = 0; frame < 400 && timeouts.size() < 2; ++frame) {
    // Just the joiner is stepped. The host has a lobby but no accepting object, so the request
    // stays unanswered and the time-out is the sole way out of an attempt.
    Step({{&b, join.Get()}}, dt);
    now += dt;
    if (log->Count("DskLobbyWithIDJoin -> Joined lobby") > entered.size()) entered.push_back(now);
    if (log->Count("timeout on acknowledge") > timeouts.size()) timeouts.push_back(now);
    if (log->Count("Retrying join") > retries.size()) retries.push_back(now);
  }
  ASSERT_EQ(timeouts.size(), 2u);
  ASSERT_EQ(entered.size(), 2u);
  EXPECT_EQ(join->GetRetryCount(), 1);
  EXPECT_TRUE(log->Contains("W. ") && log->Contains("DskLobbyWithIDJoin -> cannot join lobby: " +
                                                    Vyr::PeerIdToString(lobby->GetId()) + ", timeout on acknowledge"));
  // Five seconds are 40 steps of 0.125, measured from the step in which the lobby was entered and
  // not from the start of the join.
  for (size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(timeouts[i] - entered[i], 5.0f) << i;
  EXPECT_FLOAT_EQ(retries[0] - timeouts[0], 0.5f);
  EXPECT_EQ(join->GetState(), WithId::STATE_RUNNING);
}

// A lobby closed while its owner lets another joiner in is asked again every half second within the join's own 5
// seconds, spending no retry; one that stays closed spends the retries only after that.
TEST_F(WithIdJoinTest, ALobbyClosedForNowIsAskedAgainBeforeARetryIsSpent) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  Steam::Client& c = AddUser();
  auto heroA = HeroOf(a, "knight", 3);
  std::shared_ptr<Vyr::MultiplayerLobby> lobby = Host(a, heroA.Get());
  Vyr::StrongRef<DskLobbyAcceptJoin> accept(
      new DskLobbyAcceptJoin(multiplayer, {heroA.Get()}, {}, 0, 2, {}, false, lobby));
  Start({&a, accept.Get()});
  // Changes the lobby as its owner: true closes it to joiners, false opens it again. Both halves
  // of the test use it.
  auto closed = [&](bool flag) {
    Steam::ClientScope scope(a);
    lobby->SetJoinable(!flag);
  };
  closed(true);
  Vyr::StrongRef<WithId> join(new WithId(multiplayer, {HeroOf(b, "mage", 3).Get()}, 0, 2, {}, lobby->GetId()));
  Start({&b, join.Get()});
  std::vector<Run> runs{{&a, accept.Get()}, {&b, join.Get()}};
  // 24 steps of 0.125 are 3 seconds. That stays below the join's own 5 seconds, so no retry may be
  // spent yet, but leaves time for at least two of the half-second repeats counted below.
  for (int frame = 0; frame < 24; ++frame) Step(runs, 0.125f);
  EXPECT_EQ(join->GetState(), WithId::STATE_RUNNING);
  EXPECT_EQ(join->GetRetryCount(), 0);
  EXPECT_GE(log->Count("DskLobbyWithIDJoin -> lobby " + Vyr::PeerIdToString(lobby->GetId()) +
                       " turned us away for now, asking again"),
            2u);
  closed(false);
  // Once the lobby is open, the next repeated request gets in and the host answers it. The retry
  // count is still 0 afterwards, so the whole wait was free.
  ASSERT_TRUE(StepUntil(runs, [&] { return join->GetState() == WithId::STATE_FINISHED; }, 0.125f));
  EXPECT_EQ(join->GetRetryCount(), 0);

  // Closed for good: the first retry comes once the 5 seconds are spent, and the join fails as before.
  closed(true);
  // Emptied so that the search for the first scheduled retry sees nothing but lines of the second
  // join.
  log->Clear();
  Vyr::StrongRef<WithId> late(new WithId(multiplayer, {HeroOf(c, "rogue", 3).Get()}, 0, 2, {}, lobby->GetId()));
  Start({&c, late.Get()});
  // The -1 means that no retry has been seen. If none is ever scheduled it stays below 5 and the
  // last check fails.
  float now = 0, firstRetry = -1;
  for (int frame = 0; frame < 800 && late->GetState() == WithId::STATE_RUNNING; ++frame) {
    Step({{&c, late.Get()}}, 0.125f);
    now += 0.125f;
    if (firstRetry < 0 && log->Contains("Retry scheduled (1/2)")) firstRetry = now;
  }
  EXPECT_EQ(late->GetState(), WithId::STATE_FAILED);
  EXPECT_EQ(late->GetErrorCode(), WithId::ERROR_NO_LOBBY);
  EXPECT_GE(firstRetry, 5.0f);
}

// A join in a lobby of recorded peers: the owner 20 and the member 30, the local player 7.
class RecordedWithIdTest : public WithIdJoinTest {
 protected:
  // Fills the template from which the scripted multiplayer makes the lobby a join enters, with two
  // members who are both remote. A join therefore needs two accepting answers to finish.
  void SetUp() override {
    WithIdJoinTest::SetUp();
    VyrTest::RecordingLobby& lobby = scripted.joinTemplate;
    lobby.owner = kOwner;
    for (const Vyr::VariantId& id : {kOwner, kMember})
      lobby.members.push_back(std::make_shared<RecordedMember>(lobby.id, id, false));
    Metadata(3, 3, "mage", 3, 3);
  }
  // The join is released while the objects of the base fixture still exist, so the base TearDown
  // has to come second.
  void TearDown() override {
    join.Reset();
    WithIdJoinTest::TearDown();
  }
  // A lobby of one listed hero on `floor` with the torment range [low, high].
  void Metadata(int32_t low, int32_t high, const std::string& cls, int32_t floor, int32_t torment,
                const std::string& version = DskLobbyUtils::GetMatchmakingVersion()) {
    // Smallest and largest floor are the same value, while the torment range is separate from the
    // listed hero's own torment. A test can thus announce a range of 3 to 5 with a hero of 4.
    scripted.joinTemplate.metadata = {{"Num_characters", "1"},
                                      {"Is_quick_play", "0"},
                                      {"Version", version},
                                      {"Region", "0"},
                                      {"GameVariant", "0"},
                                      {"MinFloor", std::to_string(floor)},
                                      {"MaxFloor", std::to_string(floor)},
                                      {"MinTorment", std::to_string(low)},
                                      {"MaxTorment", std::to_string(high)},
                                      {"Char_0_class", cls},
                                      {"Char_0_floor", std::to_string(floor)},
                                      {"Char_0_torment", std::to_string(torment)}};
  }
  // Each attempt enters a lobby of its own and the newest is last in the list. The list holds weak
  // references, so the result is null before the first attempt and also once the join has let go
  // of that lobby.
  std::shared_ptr<VyrTest::RecordingLobby> Current() {
    return scripted.joined.empty() ? nullptr : scripted.joined.back().lock();
  }
  // Builds the bytes of one member's answer. A rejection ends after the answer itself; an
  // acceptance goes on with the member's hero and then the places that member still has open, here
  // one normal place. The reader has to take them in this order.
  std::vector<uint8_t> Answer(const Vyr::VariantId& from, bool accepted, const Vyr::VariantId& target) {
    Vyr::MultiplayerMessage message(DskLobbyAcceptJoin::MSG_ANSWER, from);
    DskLobbyAnswer{accepted, target, "owner-" + Vyr::PeerIdToString(from), false}.Write(message.GetStream());
    if (accepted) {
      auto hero = Hero(from == kOwner ? "knight" : "rogue", 3, {dread});
      hero->EncodeState(message.GetStream(), DskLobbyAcceptJoin::kMemberStateMask);
      DskLobbyOpenSlots{0, 1, {}}.Write(message.GetStream());
    }
    return message.GetBytes();
  }
  // Delivers an answer addressed to the local player. It dereferences the current lobby, so the
  // join must have entered one.
  void Answer(bool accepted, const Vyr::VariantId& from = kOwner) {
    PostMessage(*Current(), from, Answer(from, accepted, scripted.local));
  }
  // Runs attempts until the join fails, the owner rejecting every hero it is sent.
  void RejectEveryAttempt() {
    // At most 40 updates of a quarter second, 10 simulated seconds, which covers three attempts
    // and the two half-second waits between them.
    for (int i = 0; i < 40 && join->GetState() == WithId::STATE_RUNNING; ++i) {
      join->Update(0.25f);
      std::shared_ptr<VyrTest::RecordingLobby> lobby = Current();
      // An answer is posted only when a lobby exists, the request has gone out and the join waits
      // for the acknowledgement. During the wait between attempts nothing is posted.
      if (lobby && !lobby->sent.empty() && join->IsAcknowledging()) Answer(false);
    }
  }
  // Starts a join with no friends-only and two normal places. Assigning the new join drops the one
  // before it, which lets a test run several joins in turn. The lobby template should be set
  // before this call.
  void Begin(const std::vector<DskCharacterInstanceBase*>& candidates) {
    join = new WithId(scripted, candidates, 0, 2, {}, Vyr::VariantId(uint64_t{5}));
    join->Start();
  }

  // Static because the default argument of Answer names it, and a default argument cannot use an
  // ordinary member.
  static inline const Vyr::VariantId kOwner{uint64_t{20}};
  static inline const Vyr::VariantId kMember{uint64_t{30}};
  ScriptedMultiplayer scripted;
  Vyr::StrongRef<WithId> join;
};

TEST_F(RecordedWithIdTest, EveryMembersAnswerCountsOncePerAttempt) {
  auto hero = Hero("mage", 3, {dread});
  Begin({hero.Get()});
  // A single update takes the join from the start through entering the lobby to the sent request.
  join->Update(0.1f);
  ASSERT_TRUE(join->IsAcknowledging());
  EXPECT_EQ(join->GetStatusTextId(), "join_acknowledging");
  ASSERT_EQ(Current()->sent.size(), 1u);
  EXPECT_EQ(Current()->sent[0][0], DskLobbyAcceptJoin::MSG_JOIN_REQUEST);
  // The member accepts, the owner rejects: the next attempt needs both again.
  Answer(true, kMember);
  EXPECT_EQ(join->GetRemoteCount(), 1u);
  // The rejection ends the attempt, but the hero already received stays counted until the next
  // attempt begins.
  Answer(false, kOwner);
  EXPECT_EQ(join->GetRemoteCount(), 1u);
  // Three updates make 0.75 seconds, more than the half second a retry waits.
  for (int i = 0; i < 3; ++i) join->Update(0.25f);
  EXPECT_EQ(join->GetRetryCount(), 1);
  EXPECT_EQ(join->GetRemoteCount(), 0u) << "the earlier attempt's answers do not count";
  join->Update(0.1f);
  ASSERT_TRUE(join->IsAcknowledging());
  Answer(true, kMember);
  // Two acceptances are needed, and these are two from the same member. Counting messages instead
  // of members would finish the join without the owner.
  Answer(true, kMember);
  EXPECT_TRUE(log->Contains("Repeated answer from 30 ignored"));
  EXPECT_EQ(join->GetState(), WithId::STATE_RUNNING) << "a repeated answer does not finish the acknowledgement";
  // Answers from outside the lobby or for somebody else change nothing.
  PostMessage(*Current(), Vyr::VariantId(uint64_t{66}), Answer(Vyr::VariantId(uint64_t{66}), true, scripted.local));
  EXPECT_TRUE(log->Contains("Answer from 66, no lobby member, ignored"));
  PostMessage(*Current(), kOwner, Answer(kOwner, true, Vyr::VariantId(uint64_t{8})));
  EXPECT_TRUE(log->Contains("DskLobbyWithIDJoin::OnAcknowledgeMessageReceived -> Wrong target id (owner-20)"));
  // Neither the stranger's answer nor the one meant for player 8 is counted. The misdirected one
  // does not use up the owner's turn either, since the owner's proper answer next completes the
  // join.
  EXPECT_EQ(join->GetRemoteCount(), 1u);
  Answer(true, kOwner);
  EXPECT_EQ(join->GetState(), WithId::STATE_FINISHED);
  EXPECT_EQ(join->GetStatusTextId(), "join_ready");
  DskLobbyJoinResult result = join->GetResult();
  EXPECT_EQ(result.localCharacter.Get(), hero.Get());
  ASSERT_EQ(result.remoteCharacters.size(), 2u);
  // The heroes stand in the order in which their answers arrived: the member's rogue first, then
  // the owner's knight.
  EXPECT_EQ(result.remoteCharacters[0]->GetCharacterClass()->GetName(), "rogue");
  EXPECT_EQ(result.remoteCharacters[1]->GetCharacterClass()->GetName(), "knight");
  // Our normal place for each member, the host's last one for us.
  EXPECT_EQ(result.slots, (DskLobbyOpenSlots{0, 0, {}}));
  EXPECT_EQ(result.lobby, Current());
}

TEST_F(RecordedWithIdTest, AMembersHeroThatDoesNotDecodeWholeEndsTheAttempt) {
  auto hero = Hero("mage", 3, {dread});
  Begin({hero.Get()});
  join->Update(0.1f);
  std::vector<uint8_t> answer = Answer(kMember, true, scripted.local);
  // The missing ten bytes reach back past the open places into the hero's state, so decoding the
  // hero fails. The half-read hero is not kept, and a retry is scheduled while the message is
  // being handled.
  answer.resize(answer.size() - 10);
  PostMessage(*Current(), kMember, answer);
  EXPECT_TRUE(log->Contains("DskLobbyWithIDJoin::OnAcknowledgeMessageReceived -> Failed to decode character (30)"));
  EXPECT_EQ(join->GetRemoteCount(), 0u);
  EXPECT_TRUE(log->Contains("Retry scheduled (1/2)"));
}

TEST_F(RecordedWithIdTest, AFailedJoinTellsWhy) {
  // One row is a lobby, a hero and the texts expected from them. The owner's rejection is the same
  // in each row that enters a lobby, so the different reasons can come only from comparing the
  // lobby's metadata with the hero.
  struct Case {
    const char* label;
    std::function<void()> lobby;
    std::vector<DskTormentClass*> torments;
    int32_t floor;
    const char* text;
    const char* progress;
  } cases[] = {
      {"torment 10 for a lobby of 3 to 5",
       [&] { Metadata(3, 5, "mage", 3, 4); },
       {gloom, gloom},
       3,
       "join_error_no_character_torment",
       "[3, 5]"},
      {"torment 10 for a lobby of 4",
       [&] { Metadata(4, 4, "mage", 3, 4); },
       {gloom, gloom},
       3,
       "join_error_no_character_torment",
       "4"},
      {"another build",
       [&] { Metadata(2, 2, "mage", 3, 2, "another build"); },
       {pain},
       3,
       "join_error_version_mismatch",
       "[0, 99]"},
      {"a party on the final floor",
       [&] { Metadata(2, 2, "mage", 12, 2); },
       {pain},
       5,
       "join_error_no_character_boss",
       "2"},
      {"any other rejection", [&] { Metadata(2, 2, "mage", 5, 2); }, {pain}, 5, "withid_join_error", "[0, 99]"},
      {"no lobby to enter",
       [&] { scripted.joinTemplate.state = Vyr::MultiplayerLobby::FAILED; },
       {pain},
       5,
       "join_error_no_lobby",
       "[0, 99]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Restored for each row because the row without a lobby sets it to failed. It has to come
    // before the row's own setup, which may change it again.
    scripted.joinTemplate.state = Vyr::MultiplayerLobby::JOINED;
    c.lobby();
    auto hero = Hero("mage", c.floor, c.torments);
    Begin({hero.Get()});
    RejectEveryAttempt();
    EXPECT_EQ(join->GetState(), WithId::STATE_FAILED);
    EXPECT_EQ(join->GetStatusTextId(), c.text);
    // The progress text shows a torment range: 3 to 5 gives "[3, 5]", and a range with equal ends
    // gives the single number, as 4 to 4 gives "4".
    EXPECT_EQ(join->GetProgressText(), std::optional<std::string>(c.progress));
    EXPECT_FALSE(join->IsStatusPlain());
  }
}

TEST_F(RecordedWithIdTest, WithoutCandidatesANewHeroIsMadeForTheLobbyAndSent) {
  Metadata(2, 2, "mage", 3, 2);
  // Torment 2 is within what the player may choose.
  game->GetDuskvaneData().unlockData.maxWonTorment = 5;
  Begin({});
  // Before the first update the join has not entered the lobby, so the status is still the joining
  // one.
  EXPECT_EQ(join->GetStatusTextId(), "join_joining");
  join->Update(0.1f);
  ASSERT_NE(join->GetSelectedLocal(), nullptr);
  // The lobby already lists a mage, so the new hero gets another class, and its torment points add
  // up to the 2 the lobby asks for.
  EXPECT_NE(join->GetSelectedLocal()->GetCharacterClass()->GetName(), "mage");
  EXPECT_EQ(join->GetSelectedLocal()->SumTormentPoints(), 2);
  ASSERT_EQ(Current()->sent.size(), 1u);
  // The request carries that hero and our openings.
  Vyr::MultiplayerMessage sent(Current()->sent[0].data(), Current()->sent[0].size(), 0, scripted.local);
  uint8_t type = 0;
  // The type byte comes first and has to be read off before the hero's state can be decoded.
  sent.GetStream()->Read(&type, 1);
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> copy(
      DskCharacterInstanceMultiRemote::CreateForPlayer(scripted.local));
  ASSERT_TRUE(copy->DecodeState(sent.GetStream()));
  EXPECT_EQ(copy->GetCharacterClass(), join->GetSelectedLocal()->GetCharacterClass());
  DskLobbyOpenSlots slots;
  // The places follow the hero directly, so this read succeeds only if decoding consumed exactly
  // the bytes that were written for the hero. Both normal places are still open at this point.
  ASSERT_TRUE(slots.Read(sent.GetStream()));
  EXPECT_EQ(slots, (DskLobbyOpenSlots{0, 2, {}}));
}

}  // namespace
}  // namespace CoopTest
