// The Steam lobby, its members, metadata checks and lobby searches on stand-in users of one process
// (their own lobby directory), and a lobby hosted by a child process.
#include "engine/online/steam_multiplayer_lobby.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/online/steam_multiplayer.h"
#include "engine/online/steam_multiplayer_lobby_search.h"
#include "tests/support/child_lobby_host.h"
#include "tests/support/stand_in_users.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::LobbyCreateParams;
using Vyr::MultiplayerLobby;
using Vyr::MultiplayerLobbySearch;
using Vyr::VariantId;
using VyrTest::StandInLog;

// What one observer heard from a lobby, with the member count the lobby showed at that moment.
struct Heard {
  // The address of the event kind's own object, such as &Vyr::LobbyEventMemberJoined. Kinds are
  // told apart by comparing addresses, never by content.
  const void* kind;
  // Set for joined and left events only; for the other kinds it keeps its default value, as bytes
  // and sender do for all but messages.
  VariantId member;
  std::vector<uint8_t> bytes;
  VariantId sender;
  // Taken while the event is being delivered, so a test can tell whether the member list had
  // already changed when observers were told.
  size_t membersSeen;
};

// Records what a lobby tells its observers, in order of arrival, so that tests can check counts,
// order and contents afterwards.
class LobbyObserver : public Vyr::Object {
 public:
  // Registers at once, so only events delivered after construction are recorded. Tests choose
  // where to construct it: after Settle() to skip the events of joining, or straight after
  // JoinLobby to catch them.
  explicit LobbyObserver(const std::shared_ptr<MultiplayerLobby>& lobby)
      : Object("lobby observer"), lobby_(lobby.get()) {
    lobby->AddObserver(this);
  }
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // The cast is unchecked, so this observer may only be added to senders whose events are
    // LobbyEvents.
    auto* e = static_cast<Vyr::LobbyEvent*>(event);
    Heard h{e->kind, VariantId(), {}, VariantId(), lobby_->GetMembers().size()};
    // Only these two kinds are read as LobbyMemberEvent here. The kind has to be compared before
    // the downcast, because reading memberId from another event type would be undefined.
    if (e->kind == &Vyr::LobbyEventMemberJoined || e->kind == &Vyr::LobbyEventMemberLeft)
      h.member = static_cast<Vyr::LobbyMemberEvent*>(e)->memberId;
    if (e->kind == &Vyr::LobbyEventMessageReceived) {
      auto* m = static_cast<Vyr::LobbyMessageEvent*>(e);
      // The bytes go into the record's own vector, so they can still be compared after the event
      // itself is gone.
      h.bytes = m->message.GetBytes();
      h.sender = m->message.GetSender();
    }
    heard.push_back(std::move(h));
    return 1;
  }
  // The member ids of the joined (or left) events, in order.
  std::vector<VariantId> Members(const void* kind) const {
    std::vector<VariantId> ids;
    for (const Heard& h : heard)
      if (h.kind == kind) ids.push_back(h.member);
    return ids;
  }
  size_t Count(const void* kind) const {
    size_t n = 0;
    for (const Heard& h : heard) n += h.kind == kind ? 1 : 0;
    return n;
  }

  std::vector<Heard> heard;

 private:
  // A plain pointer, so watching a lobby does not keep it alive. The first test relies on this
  // when it resets lobbyB under its observer and expects the destructor's log line at once. It is
  // read only during delivery.
  MultiplayerLobby* lobby_;
};

class SteamLobbyTest : public VyrTest::StandInUsers {
 protected:
  // The root comes first because it owns the log output that `log` points to, and the users are
  // set up with that log already in place.
  void SetUp() override {
    root_.emplace();
    log = root_->log;
    StandInUsers::SetUp();
  }
  // The reverse of SetUp: the users go while the log still exists. After the reset `log` points to
  // nothing, so it must not be used past this point.
  void TearDown() override {
    StandInUsers::TearDown();
    root_.reset();
  }

  static VariantId PeerOf(Steam::Client& client) { return VariantId(IdOf(client).ConvertToUint64()); }

  // A lobby created by `owner`, pumped until the creation has its answer.
  std::shared_ptr<MultiplayerLobby> CreateAs(Steam::Client& owner, const LobbyCreateParams& params) {
    // Issues the creation as `owner`, then pumps outside the scope. The wait ends on any state but
    // CREATING, so a refused creation comes back as FAILED; callers that need a usable lobby check
    // for JOINED themselves.
    std::shared_ptr<MultiplayerLobby> lobby;
    {
      // The scope picks the user a request is made for and covers only the request. Later calls on
      // the lobby need none: in the tests below lobbyA and lobbyB act as their own users without a
      // scope.
      Steam::ClientScope scope(owner);
      lobby = Vyr::SteamMultiplayer().CreateLobby(params);
    }
    EXPECT_TRUE(PumpUntil([&] { return lobby->GetState() != MultiplayerLobby::CREATING; }));
    return lobby;
  }

  std::shared_ptr<MultiplayerLobby> CreateAs(Steam::Client& owner, int32_t limit = 4) {
    LobbyCreateParams params;
    params.memberLimit = limit;
    return CreateAs(owner, params);
  }

  // Joins as `user` and returns once the join is answered, either JOINED or FAILED. Joined events
  // delivered during that wait are missed by an observer added to the result, so tests that need
  // them call JoinLobby directly.
  std::shared_ptr<MultiplayerLobby> JoinAs(Steam::Client& user, const VariantId& id) {
    std::shared_ptr<MultiplayerLobby> lobby;
    {
      Steam::ClientScope scope(user);
      lobby = Vyr::SteamMultiplayer().JoinLobby(id);
    }
    EXPECT_EQ(lobby->GetState(), MultiplayerLobby::JOINING);
    // The id asked for is not shown yet: until the answer arrives the lobby reports id 0, and
    // after a refusal it is still not a member of anything.
    EXPECT_EQ(lobby->GetId(), VariantId(uint64_t{0}));
    EXPECT_TRUE(PumpUntil([&] { return lobby->GetState() != MultiplayerLobby::JOINING; }));
    return lobby;
  }

  static std::vector<VariantId> MemberIds(const MultiplayerLobby& lobby) {
    std::vector<VariantId> ids;
    for (const auto& member : lobby.GetMembers()) ids.push_back(member->memberId);
    return ids;
  }

  // A few rounds for answers already on their way.
  void Settle() {
    // The number of rounds is fixed because there is no condition to wait for. It is used before
    // checks that something did not happen, and to drain events before an observer is added.
    for (int i = 0; i < 3; ++i) Pump();
  }

  // Points into root_ and is valid from SetUp to TearDown.
  VyrTest::CapturingLogOutput* log = nullptr;

 private:
  // Optional so that its lifetime follows SetUp and TearDown rather than the fixture's constructor
  // and destructor.
  std::optional<VyrTest::FreshRootScope> root_;
};

// Three users enter one lobby in turn and the second leaves. Each list is checked in joining
// order, and each observer must hear of the others but not of its own user.
TEST_F(SteamLobbyTest, MembersJoinAndLeaveInOrderAndNeverAsTheLocalUser) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  Steam::Client& c = AddUser();
  LobbyCreateParams params;
  params.initialMetadata = {{"mode", "coop"}, {"seed", "42"}};
  params.memberLimit = 3;
  auto lobbyA = CreateAs(a, params);
  ASSERT_EQ(lobbyA->GetState(), MultiplayerLobby::JOINED);
  const VariantId id = lobbyA->GetId();
  EXPECT_NE(id, VariantId(uint64_t{0}));
  EXPECT_TRUE(lobbyA->IsOwner());
  EXPECT_EQ(lobbyA->GetOwner(), PeerOf(a));
  EXPECT_EQ(lobbyA->GetMetadata("mode"), "coop");
  EXPECT_EQ(lobbyA->GetMetadata("seed"), "42");
  EXPECT_EQ(lobbyA->GetMetadata("absent"), "");
  EXPECT_EQ(lobbyA->GetMemberLimit(), 3);
  EXPECT_EQ(MemberIds(*lobbyA), std::vector<VariantId>{PeerOf(a)});
  ASSERT_EQ(lobbyA->GetMembers().size(), 1u);
  EXPECT_TRUE(lobbyA->GetMembers()[0]->IsLocal());
  EXPECT_EQ(lobbyA->GetMembers()[0]->lobbyId, id);
  // Added after the creation, so the joined count starts at 0: B brings it to 1 and C to 2.
  LobbyObserver heardA(lobbyA);

  // The joiner hears of the members already in, never of itself; they hear of it.
  auto lobbyB = JoinAs(b, id);
  ASSERT_EQ(lobbyB->GetState(), MultiplayerLobby::JOINED);
  EXPECT_EQ(lobbyB->GetId(), id);
  EXPECT_FALSE(lobbyB->IsOwner());
  EXPECT_EQ(MemberIds(*lobbyB), (std::vector<VariantId>{PeerOf(a), PeerOf(b)}));
  EXPECT_FALSE(lobbyB->GetMembers()[0]->IsLocal());
  EXPECT_TRUE(lobbyB->GetMembers()[1]->IsLocal());
  LobbyObserver heardB(lobbyB);
  // B's join being answered does not mean A has heard of it yet, so A's event gets its own wait.
  ASSERT_TRUE(PumpUntil([&] { return heardA.Count(&Vyr::LobbyEventMemberJoined) == 1; }));
  EXPECT_EQ(heardA.Members(&Vyr::LobbyEventMemberJoined), std::vector<VariantId>{PeerOf(b)});

  // Not done through JoinAs, which returns only after the join is answered. The observer has to be
  // in place before that, because C's joined events for A and B come with the answer.
  std::shared_ptr<MultiplayerLobby> lobbyC;
  {
    Steam::ClientScope scope(c);
    lobbyC = Vyr::SteamMultiplayer().JoinLobby(id);
  }
  LobbyObserver heardC(lobbyC);
  ASSERT_TRUE(PumpUntil([&] {
    return lobbyC->GetState() == MultiplayerLobby::JOINED && heardA.Count(&Vyr::LobbyEventMemberJoined) == 2 &&
           heardB.Count(&Vyr::LobbyEventMemberJoined) == 1;
  }));
  // C hears of the members already present in the order they entered, A before B, the same order
  // its member list has.
  EXPECT_EQ(heardC.Members(&Vyr::LobbyEventMemberJoined), (std::vector<VariantId>{PeerOf(a), PeerOf(b)}));
  EXPECT_EQ(heardA.Members(&Vyr::LobbyEventMemberJoined), (std::vector<VariantId>{PeerOf(b), PeerOf(c)}));
  EXPECT_EQ(heardB.Members(&Vyr::LobbyEventMemberJoined), std::vector<VariantId>{PeerOf(c)});
  EXPECT_EQ(heardC.Count(&Vyr::LobbyEventMemberLeft), 0u);

  // A member that goes is reported once, to observers that still see the list before it went.
  log->Clear();
  // The test holds the only owner of B's lobby object, so this runs the destructor, which leaves
  // the Steam lobby. heardB is not looked at again.
  lobbyB.reset();
  EXPECT_TRUE(log->Contains("Y. ~MultiplayerLobby -> Lobby left"));
  ASSERT_TRUE(PumpUntil(
      [&] { return heardA.Count(&Vyr::LobbyEventMemberLeft) == 1 && heardC.Count(&Vyr::LobbyEventMemberLeft) == 1; }));
  // Both counts are already 1. The extra rounds give a second, mistaken report time to arrive,
  // which the exact comparisons below would then catch.
  Settle();
  for (LobbyObserver* heard : {&heardA, &heardC}) {
    EXPECT_EQ(heard->Members(&Vyr::LobbyEventMemberLeft), std::vector<VariantId>{PeerOf(b)});
    // Three members, A, B and C, were still listed while the leaving of B was told; only after
    // that does the list shrink to the two checked below.
    EXPECT_EQ(heard->heard.back().membersSeen, 3u);
  }
  for (const Heard& h : heardA.heard) EXPECT_FALSE(h.kind == &Vyr::LobbyEventMemberJoined && h.member == PeerOf(a));
  for (const Heard& h : heardC.heard) EXPECT_FALSE(h.kind == &Vyr::LobbyEventMemberJoined && h.member == PeerOf(c));
  EXPECT_EQ(MemberIds(*lobbyA), (std::vector<VariantId>{PeerOf(a), PeerOf(c)}));
  EXPECT_EQ(MemberIds(*lobbyC), (std::vector<VariantId>{PeerOf(a), PeerOf(c)}));
  EXPECT_TRUE(log->Contains("Y. SteamMultiplayerLobby::UpdateMembers -> Member left: " + PeerIdToString(PeerOf(b))));
  // Both numbers are B's, since a member that leaves by itself is also the one making the change.
  EXPECT_TRUE(
      log->Contains("I. SteamMultiplayerLobby::OnLobbyChatUpdate -> changed: " + std::to_string(PeerOf(b).GetNumber()) +
                    ", making change: " + std::to_string(PeerOf(b).GetNumber()) +
                    ", message: This user has left or is leaving the chat room"));
}

TEST_F(SteamLobbyTest, DataChangesReachEveryMemberAsLobbyOrMemberDataEvents) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  auto lobbyA = CreateAs(a);
  auto lobbyB = JoinAs(b, lobbyA->GetId());
  // Drains what creating and joining still have under way. The test ends by requiring exactly two
  // events at A, so a late joined event would spoil the count.
  Settle();
  LobbyObserver heardA(lobbyA), heardB(lobbyB);

  // The writer hears of its own change too, so both observers are expected to count one.
  EXPECT_TRUE(lobbyA->SetMetadata("stage", "3"));
  ASSERT_TRUE(PumpUntil([&] {
    return heardA.Count(&Vyr::LobbyEventDataUpdated) == 1 && heardB.Count(&Vyr::LobbyEventDataUpdated) == 1;
  }));
  EXPECT_EQ(lobbyB->GetMetadata("stage"), "3");
  {
    // Member data is written straight through the Steam interface, so the scope is needed to make
    // the entry B's.
    Steam::ClientScope scope(b);
    Steam::SteamMatchmaking()->SetLobbyMemberData(Steam::CSteamID(lobbyB->GetId().GetNumber()), "ready", "1");
  }
  ASSERT_TRUE(PumpUntil([&] {
    return heardA.Count(&Vyr::LobbyEventMemberDataUpdated) == 1 && heardB.Count(&Vyr::LobbyEventMemberDataUpdated) == 1;
  }));

  // Only the owner writes the lobby's data: refused, logged, nothing changes and nobody hears of it.
  StandInLog().clear();
  EXPECT_FALSE(lobbyB->SetMetadata("stage", "9"));
  EXPECT_EQ(LogLinesWith("not the owner"), 1u);
  Settle();
  EXPECT_EQ(lobbyA->GetMetadata("stage"), "3");
  EXPECT_EQ(heardA.Count(&Vyr::LobbyEventDataUpdated), 1u);
  EXPECT_EQ(heardB.Count(&Vyr::LobbyEventDataUpdated), 1u);

  // Updates of another lobby, and unsuccessful ones of this lobby, tell nothing.
  Steam::Client& c = AddUser();
  auto lobbyC = CreateAs(c);
  EXPECT_TRUE(lobbyC->SetMetadata("stage", "5"));
  {
    Steam::ClientScope scope(a);
    Steam::LobbyDataUpdate_t failed;
    // Steam marks an update of the lobby's own data by giving the lobby's id as the member id as
    // well. That leaves m_bSuccess as the only thing wrong with this notice.
    failed.m_ulSteamIDLobby = failed.m_ulSteamIDMember = lobbyA->GetId().GetNumber();
    failed.m_bSuccess = 0;
    // Posted under A's scope so that it reaches A's lobby object, the one heardA watches.
    Steam::PostCallback(failed);
  }
  Settle();
  // The two are the lobby data and the member data update from above. Counting every kind shows
  // that nothing else was told.
  EXPECT_EQ(heardA.heard.size(), 2u);
}

TEST_F(SteamLobbyTest, AMessageOfSeveralChunksArrivesWholeOnceAtEveryMember) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  auto lobbyA = CreateAs(a);
  auto lobbyB = JoinAs(b, lobbyA->GetId());
  Settle();
  LobbyObserver heardA(lobbyA), heardB(lobbyB);

  // 8197 bytes: two full chunks of 4090 and a last one of 17, so both the full and the partial
  // case are covered.
  std::vector<uint8_t> big(2 * 4090 + 17);
  // The values run through a cycle of 256, which 4090 is not a multiple of. Byte 0 is 3 and byte
  // 4090 is 217, so chunks put together in the wrong order would not compare equal.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7 + 3);
  EXPECT_TRUE(lobbyA->Send(big.data(), big.size()));
  const std::vector<uint8_t> small = {9, 8, 7};
  // Sent by the other member after the large message, and expected second at both observers: a
  // message is told when it is whole, in the order sent.
  EXPECT_TRUE(lobbyB->Send(small.data(), small.size()));
  EXPECT_TRUE(lobbyB->Send(nullptr, 0));  // nothing goes out
  ASSERT_TRUE(PumpUntil([&] {
    return heardA.Count(&Vyr::LobbyEventMessageReceived) == 2 && heardB.Count(&Vyr::LobbyEventMessageReceived) == 2;
  }));
  // Leaves time for a repeated message, or one from the empty send, to show up before the counts
  // are checked again.
  Settle();
  // Both observers are held to the same list, so a sender also receives its own message with
  // itself as the sender.
  for (LobbyObserver* heard : {&heardA, &heardB}) {
    ASSERT_EQ(heard->Count(&Vyr::LobbyEventMessageReceived), 2u);
    EXPECT_EQ(heard->heard[0].bytes, big);
    EXPECT_EQ(heard->heard[0].sender, PeerOf(a));
    EXPECT_EQ(heard->heard[1].bytes, small);
    EXPECT_EQ(heard->heard[1].sender, PeerOf(b));
  }

  // A message beyond 255 chunks is refused before anything is sent.
  std::vector<uint8_t> huge(255 * 4090 + 1);
  EXPECT_FALSE(lobbyA->Send(huge.data(), huge.size()));
  EXPECT_TRUE(log->Contains("E. MultiplayerPacketFragmentation::Send -> message of 1042951 bytes"));
  Settle();
  EXPECT_EQ(heardB.Count(&Vyr::LobbyEventMessageReceived), 2u);
}

TEST_F(SteamLobbyTest, OwnershipMovesAndRefusedSettersOnlyLog) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  Steam::Client& seeker = AddUser();
  auto lobbyA = CreateAs(a, 3);
  auto lobbyB = JoinAs(b, lobbyA->GetId());
  Settle();
  // True if a user outside the lobby finds exactly one lobby. The test creates just this one, so
  // that is lobbyA's. Access and joinability are checked this way, by their effect on a search.
  auto findable = [&] {
    Steam::ClientScope scope(seeker);
    auto search = Vyr::SteamMultiplayer().CreateLobbySearch();
    // Forced, so that an earlier search still marked as waiting could not turn this one away.
    EXPECT_TRUE(search->Start(true));
    EXPECT_TRUE(PumpUntil([&] { return search->state != MultiplayerLobbySearch::SEARCHING; }));
    return search->results.size() == 1;
  };
  EXPECT_TRUE(findable());

  // A member that is not the owner changes nothing.
  log->Clear();
  // These setters report a refusal only in the log: one line with the value asked for, then a
  // warning that it failed. The real check is that A's view stays the same further down.
  lobbyB->SetJoinable(false);
  lobbyB->SetAccess(Vyr::LOBBY_ACCESS_PRIVATE);
  lobbyB->SetMemberLimit(8);
  lobbyB->SetOwner(PeerOf(b));
  EXPECT_TRUE(log->Contains("Y. SteamMultiplayerLobby::SetJoinable -> false"));
  EXPECT_TRUE(log->Contains("W. SteamMultiplayerLobby::SetJoinable -> failed"));
  EXPECT_TRUE(log->Contains("Y. SteamMultiplayerLobby::SetAccess -> 0"));
  EXPECT_TRUE(log->Contains("W. SteamMultiplayerLobby::SetAccess -> failed"));
  EXPECT_TRUE(log->Contains("Y. SteamMultiplayerLobby::SetMemberLimit -> 8"));
  EXPECT_TRUE(log->Contains("W. SteamMultiplayerLobby::SetMemberLimit -> failed"));
  Settle();
  EXPECT_EQ(lobbyA->GetMemberLimit(), 3);
  EXPECT_TRUE(lobbyA->IsOwner());
  EXPECT_TRUE(findable());

  // An access without a lobby type is refused before Steam is asked.
  for (int32_t access : {-1, 4, 1000}) {
    log->Clear();
    StandInLog().clear();
    lobbyA->SetAccess(access);
    EXPECT_EQ(log->Count("SteamMultiplayerLobby::SetAccess -> access " + std::to_string(access) + " has no lobby type"),
              1u)
        << access;
    EXPECT_TRUE(StandInLog().empty());
  }
  EXPECT_TRUE(findable());

  // The owner's setters take effect.
  log->Clear();
  // Two members are in, so this makes the lobby exactly full. The searches below still expect to
  // find it when it is public and joinable.
  lobbyA->SetMemberLimit(2);
  EXPECT_EQ(lobbyA->GetMemberLimit(), 2);
  lobbyA->SetAccess(Vyr::LOBBY_ACCESS_FRIENDS_ONLY);
  // The seeker is not a friend of the owner, so a lobby for friends only does not turn up in its
  // search.
  EXPECT_FALSE(findable());
  lobbyA->SetAccess(Vyr::LOBBY_ACCESS_PUBLIC);
  lobbyA->SetJoinable(false);
  EXPECT_FALSE(findable());
  lobbyA->SetJoinable(true);
  EXPECT_TRUE(findable());
  // The log was cleared before the owner's first setter, so this covers all of them.
  EXPECT_FALSE(log->Contains("-> failed"));

  lobbyA->SetOwner(PeerOf(b));
  // B learns of the new owner only through its own callbacks, hence the wait. The right to write
  // metadata has moved with the ownership, as the last two lines show.
  ASSERT_TRUE(PumpUntil([&] { return lobbyB->IsOwner(); }));
  EXPECT_FALSE(lobbyA->IsOwner());
  EXPECT_EQ(lobbyA->GetOwner(), PeerOf(b));
  EXPECT_FALSE(lobbyA->SetMetadata("k", "v"));
  EXPECT_TRUE(lobbyB->SetMetadata("k", "v"));
}

TEST_F(SteamLobbyTest, RefusedCreationsAndJoinsEndFailedWithTheirText) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  Steam::Client& c = AddUser();

  // No lobby type for the access: nothing is created.
  LobbyCreateParams badAccess;
  badAccess.access = 7;
  std::shared_ptr<MultiplayerLobby> refused;
  {
    Steam::ClientScope scope(a);
    refused = Vyr::SteamMultiplayer().CreateLobby(badAccess);
  }
  // Checked without pumping: the refusal happens inside CreateLobby, before there is any request
  // to wait for.
  EXPECT_EQ(refused->GetState(), MultiplayerLobby::FAILED);
  EXPECT_TRUE(log->Contains("E. SteamMultiplayerLobby::Create -> access 7 has no lobby type"));
  EXPECT_EQ(directory->LobbyCount(), 0u);

  // A result the table does not know is still reported.
  auto noMembers = CreateAs(a, 0);
  EXPECT_EQ(noMembers->GetState(), MultiplayerLobby::FAILED);
  EXPECT_TRUE(log->Contains("W. SteamMultiplayerLobby::OnLobbyCreated -> unknown result 8"));
  EXPECT_EQ(noMembers->GetId(), VariantId(uint64_t{0}));

  // No lobby in the directory has this id.
  auto none = JoinAs(b, VariantId(uint64_t{0x0186000000000099ull}));
  EXPECT_EQ(none->GetState(), MultiplayerLobby::FAILED);
  EXPECT_TRUE(log->Contains("W. SteamMultiplayerLobby::OnLobbyJoined -> Chat doesn't exist (probably closed)."));

  auto lobbyA = CreateAs(a, 2);
  auto lobbyB = JoinAs(b, lobbyA->GetId());
  // The limit is 2 and A and B are in, so C is one too many.
  auto full = JoinAs(c, lobbyA->GetId());
  EXPECT_EQ(full->GetState(), MultiplayerLobby::FAILED);
  EXPECT_TRUE(log->Contains("W. SteamMultiplayerLobby::OnLobbyJoined -> Chat room has reached its maximum size."));
  EXPECT_TRUE(full->GetMembers().empty());
  log->Clear();
  // A lobby that was never entered has nothing to leave, and its destructor says so with a
  // different line from the "Lobby left" of a joined one. A and B must not notice.
  full.reset();
  EXPECT_TRUE(log->Contains("Y. ~MultiplayerLobby -> Lobby destroyed, but LeaveLobby wasn't called"));
  Settle();
  EXPECT_EQ(MemberIds(*lobbyA), (std::vector<VariantId>{PeerOf(a), PeerOf(b)}));
}

TEST_F(SteamLobbyTest, InputOutputFailuresAndTooManyLobbiesEndFailed) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  auto lobbyA = CreateAs(a);
  {
    Steam::ClientScope scope(b);
    // Set on the client in scope, so only B's requests fail: A goes on creating lobbies below
    // while this stays true.
    Steam::StandIn().failLobbyIO = true;
  }
  auto created = CreateAs(b);
  EXPECT_EQ(created->GetState(), MultiplayerLobby::FAILED);
  EXPECT_TRUE(log->Contains("W. SteamMultiplayerLobby::OnLobbyCreated -> IO failure"));
  auto joined = JoinAs(b, lobbyA->GetId());
  EXPECT_EQ(joined->GetState(), MultiplayerLobby::FAILED);
  EXPECT_TRUE(log->Contains("W. SteamMultiplayerLobby::OnLobbyJoined -> IO failure"));
  Settle();
  // Only A's lobby is there, so neither the failed creation nor the failed join left a lobby or a
  // member behind.
  EXPECT_EQ(directory->LobbyCount(), 1u);
  EXPECT_EQ(MemberIds(*lobbyA), std::vector<VariantId>{PeerOf(a)});

  // The platform refuses a client in sixteen lobbies a seventeenth.
  std::vector<std::shared_ptr<MultiplayerLobby>> more;
  for (int i = 0; i < 15; ++i) more.push_back(CreateAs(a, 1));
  EXPECT_EQ(more.back()->GetState(), MultiplayerLobby::JOINED);
  auto tooMany = CreateAs(a, 1);
  EXPECT_EQ(tooMany->GetState(), MultiplayerLobby::FAILED);
  EXPECT_TRUE(
      log->Contains("W. SteamMultiplayerLobby::OnLobbyCreated -> Your game client has created too many lobbies"));
  EXPECT_EQ(directory->LobbyCount(), 16u);
}

// The answer of a creation or join whose lobby object is gone names a lobby nobody holds: it is left.
TEST_F(SteamLobbyTest, ALobbyDestroyedBeforeItsAnswerLeavesTheLobbyTheAnswerNames) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  {
    Steam::ClientScope scope(a);
    // The only owner ends with this block, before any callback has run, so the object is gone
    // while its creation is still unanswered.
    auto creating = Vyr::SteamMultiplayer().CreateLobby(LobbyCreateParams{{}, 4, Vyr::LOBBY_ACCESS_PUBLIC});
    EXPECT_EQ(creating->GetState(), MultiplayerLobby::CREATING);
  }
  EXPECT_TRUE(log->Contains("Y. ~MultiplayerLobby -> Lobby destroyed, but LeaveLobby wasn't called"));
  ASSERT_TRUE(PumpUntil([&] { return directory->LobbyCount() == 0; }));
  // The log is not cleared in this test, so the count is a running total: 1 after the creation, 2
  // after the join, and still 2 after the refused join.
  EXPECT_EQ(log->Count("late answer"), 1u);

  auto lobbyA = CreateAs(a);
  LobbyObserver heardA(lobbyA);
  {
    Steam::ClientScope scope(b);
    auto joining = Vyr::SteamMultiplayer().JoinLobby(lobbyA->GetId());
    EXPECT_EQ(joining->GetState(), MultiplayerLobby::JOINING);
  }
  // The late answer makes B a member for a moment before it is left again, so A sees it go like
  // any other member.
  ASSERT_TRUE(PumpUntil([&] { return heardA.Count(&Vyr::LobbyEventMemberLeft) == 1; }));
  EXPECT_EQ(heardA.Members(&Vyr::LobbyEventMemberLeft), std::vector<VariantId>{PeerOf(b)});
  EXPECT_EQ(MemberIds(*lobbyA), std::vector<VariantId>{PeerOf(a)});
  EXPECT_EQ(log->Count("late answer"), 2u);

  // A refused answer names no lobby to leave.
  {
    Steam::ClientScope scope(b);
    // The returned pointer is dropped at the end of this statement, which destroys the lobby
    // before its refusal arrives.
    Vyr::SteamMultiplayer().JoinLobby(VariantId(uint64_t{0x0186000000000077ull}));
  }
  Settle();
  EXPECT_EQ(log->Count("late answer"), 2u);
  EXPECT_EQ(MemberIds(*lobbyA), std::vector<VariantId>{PeerOf(a)});
}

// An observer may drop the last owner of the lobby while it is being told; the update still finishes.
TEST_F(SteamLobbyTest, AnObserverMayLetTheLobbyGoWhileItIsTold) {
  // Holds the only owner of the lobby it observes and lets go on the first event. The second reset
  // finds an empty pointer and does nothing, so `told` counts every event delivered.
  struct Dropper : Vyr::Object {
    int ProcessEvent(Vyr::VyrEvent*) override {
      ++told;
      lobby.reset();
      return 1;
    }
    std::shared_ptr<MultiplayerLobby> lobby;
    int told = 0;
  };
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  Steam::Client& c = AddUser();
  auto lobbyA = CreateAs(a);
  // B is in as well so that C hears two joined events. With one, nothing would be left to tell
  // after the lobby was dropped.
  auto lobbyB = JoinAs(b, lobbyA->GetId());
  Settle();
  LobbyObserver heardA(lobbyA);
  Dropper dropper;
  {
    Steam::ClientScope scope(c);
    dropper.lobby = Vyr::SteamMultiplayer().JoinLobby(lobbyA->GetId());
  }
  // Added before any pumping, so that the joined events that come with the answer reach it.
  dropper.lobby->AddObserver(&dropper);
  // The first of the two joined events drops the lobby: the update still tells of both, then it leaves.
  ASSERT_TRUE(PumpUntil([&] { return !dropper.lobby; }));
  // 2 means that the update went on to the second event although the first had already released
  // the lobby; it has to keep the object alive until it is done.
  EXPECT_EQ(dropper.told, 2);
  EXPECT_TRUE(log->Contains("Y. ~MultiplayerLobby -> Lobby left"));
  ASSERT_TRUE(PumpUntil([&] { return heardA.Count(&Vyr::LobbyEventMemberLeft) == 1; }));
  EXPECT_EQ(heardA.Members(&Vyr::LobbyEventMemberJoined), std::vector<VariantId>{PeerOf(c)});
  EXPECT_EQ(MemberIds(*lobbyA), (std::vector<VariantId>{PeerOf(a), PeerOf(b)}));
}

TEST_F(SteamLobbyTest, MetadataChecksFollowTheUpdatesTheyHear) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  LobbyCreateParams params;
  params.initialMetadata = {{"name", "hall"}};
  auto lobby = CreateAs(a, params);
  Settle();

  std::shared_ptr<Vyr::MultiplayerLobbyMetadataCheck> check, unknown;
  {
    Steam::ClientScope scope(b);
    // B is not a member of the lobby: a check reads the metadata without joining.
    check = Vyr::SteamMultiplayer().CreateLobbyMetadataCheck(lobby->GetId());
  }
  EXPECT_EQ(check->GetState(), Vyr::MultiplayerLobbyMetadataCheck::PENDING);
  ASSERT_TRUE(PumpUntil([&] { return check->GetState() != Vyr::MultiplayerLobbyMetadataCheck::PENDING; }));
  EXPECT_EQ(check->GetState(), Vyr::MultiplayerLobbyMetadataCheck::RECEIVED);
  EXPECT_EQ(check->GetMetadata("name"), "hall");
  EXPECT_EQ(check->GetMetadata("absent"), "");

  // An unsuccessful update of any lobby fails every check of that user; a later good one mends it.
  {
    Steam::ClientScope scope(b);
    unknown = Vyr::SteamMultiplayer().CreateLobbyMetadataCheck(VariantId(uint64_t{0x0186000000000055ull}));
  }
  ASSERT_TRUE(PumpUntil([&] { return unknown->GetState() == Vyr::MultiplayerLobbyMetadataCheck::FAILED; }));
  // The failure belongs to the unknown id, yet this check, which had its data, turns FAILED as
  // well.
  EXPECT_EQ(check->GetState(), Vyr::MultiplayerLobbyMetadataCheck::FAILED);
  {
    Steam::ClientScope scope(b);
    Steam::SteamMatchmaking()->RequestLobbyData(Steam::CSteamID(lobby->GetId().GetNumber()));
  }
  ASSERT_TRUE(PumpUntil([&] { return check->GetState() == Vyr::MultiplayerLobbyMetadataCheck::RECEIVED; }));
  // Good updates are matched by lobby: the one that mended `check` names the hall lobby, so the
  // check on the unknown id stays as it was.
  EXPECT_EQ(unknown->GetState(), Vyr::MultiplayerLobbyMetadataCheck::FAILED);

  // A check gone stops listening.
  unknown.reset();
  {
    Steam::ClientScope scope(b);
    Steam::SteamMatchmaking()->RequestLobbyData(Steam::CSteamID(lobby->GetId().GetNumber()));
  }
  Settle();
  EXPECT_EQ(check->GetState(), Vyr::MultiplayerLobbyMetadataCheck::RECEIVED);
}

TEST_F(SteamLobbyTest, OpenInviteDialogOpensItForTheLobby) {
  Steam::Client& a = AddUser();
  auto lobby = CreateAs(a);
  Steam::ClientScope scope(a);
  Vyr::SteamMultiplayer multiplayer;
  EXPECT_EQ(multiplayer.GetLocalPeerId(), PeerOf(a));
  multiplayer.OpenInviteDialog(lobby);
  // Null opens nothing: the record compared below holds a single entry, the one for the real
  // lobby.
  multiplayer.OpenInviteDialog(nullptr);
  EXPECT_EQ(Steam::StandIn().inviteDialogLobbies,
            std::vector<Steam::CSteamID>{Steam::CSteamID(lobby->GetId().GetNumber())});
}

// Lobbies of five owners with a number and a text each, found by a sixth user.
class SteamLobbySearchTest : public SteamLobbyTest {
 protected:
  void SetUp() override {
    SteamLobbyTest::SetUp();
    const char* modes[] = {"coop", "coop", "versus", "coop", "versus"};
    for (int i = 0; i < 5; ++i) {
      Steam::Client& owner = AddUser();
      LobbyCreateParams params;
      params.initialMetadata = {{"level", std::to_string(i + 1)}, {"mode", modes[i]}};
      params.memberLimit = 2 + i;
      lobbies.push_back(CreateAs(owner, params));
      ASSERT_EQ(lobbies.back()->GetState(), MultiplayerLobby::JOINED);
    }
    seeker = &AddUser();
  }
  void TearDown() override {
    // The lobbies go first, because their destructors leave through Steam and write to the log,
    // which the base teardown takes away.
    lobbies.clear();
    SteamLobbyTest::TearDown();
  }

  std::unique_ptr<MultiplayerLobbySearch> NewSearch() {
    Steam::ClientScope scope(*seeker);
    return Vyr::SteamMultiplayer().CreateLobbySearch();
  }

  // The levels of the lobbies found, in the order found.
  std::vector<std::string> Run(MultiplayerLobbySearch& search) {
    // Starts the search with whatever filters the caller has set and waits for it to finish. It
    // also requires FINISHED, so tests of a failure call Start themselves.
    EXPECT_TRUE(search.Start(true));
    EXPECT_EQ(search.state, MultiplayerLobbySearch::SEARCHING);
    EXPECT_TRUE(PumpUntil([&] { return search.state != MultiplayerLobbySearch::SEARCHING; }));
    EXPECT_EQ(search.state, MultiplayerLobbySearch::FINISHED);
    std::vector<std::string> levels;
    for (const auto& result : search.results) levels.push_back(result->GetMetadata("level"));
    return levels;
  }

  std::vector<std::shared_ptr<MultiplayerLobby>> lobbies;
  Steam::Client* seeker = nullptr;
};

TEST_F(SteamLobbySearchTest, FiltersNarrowTheResults) {
  auto search = NewSearch();
  EXPECT_EQ(search->state, MultiplayerLobbySearch::IDLE);
  EXPECT_EQ(search->distance, Vyr::LOBBY_DISTANCE_DEFAULT);
  EXPECT_EQ(search->maxResults, 20);
  EXPECT_EQ(Run(*search), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  ASSERT_EQ(search->results.size(), 5u);
  // Index 2 is the lobby of level 3: its owner is the only member and its limit is 2 + 2.
  EXPECT_EQ(search->results[2]->GetMemberCount(), 1);
  EXPECT_EQ(search->results[2]->GetMemberLimit(), 4);
  EXPECT_EQ(search->results[2]->lobbyId, lobbies[2]->GetId());
  EXPECT_EQ(search->results[2]->GetMetadata("mode"), "versus");

  struct Case {
    int32_t comparison;
    int32_t value;
    std::vector<std::string> levels;
  };
  const Case cases[] = {
      {Vyr::LobbySearchNumberFilter::LESS, 3, {"1", "2"}},
      {Vyr::LobbySearchNumberFilter::LESS_OR_EQUAL, 3, {"1", "2", "3"}},
      {Vyr::LobbySearchNumberFilter::EQUAL, 3, {"3"}},
      {Vyr::LobbySearchNumberFilter::GREATER_OR_EQUAL, 3, {"3", "4", "5"}},
      {Vyr::LobbySearchNumberFilter::GREATER, 3, {"4", "5"}},
      {Vyr::LobbySearchNumberFilter::NEAR, 4, {"4", "3", "5", "2", "1"}},
      {7, 3, {"1", "2", "3", "4", "5"}},  // no such comparison: no filter
  };
  for (const Case& c : cases) {
    search->numberFilters = {{"level", c.comparison, c.value}};
    search->textFilters.clear();
    EXPECT_EQ(Run(*search), c.levels) << c.comparison;
  }
  // Filters add up: above 1 leaves levels 2 to 5, and of these only 2 and 4 are "coop".
  search->numberFilters = {{"level", Vyr::LobbySearchNumberFilter::GREATER, 1}};
  search->textFilters = {{"mode", "coop"}};
  EXPECT_EQ(Run(*search), (std::vector<std::string>{"2", "4"}));
  search->textFilters = {{"mode", "solo"}};
  EXPECT_TRUE(Run(*search).empty());
}

TEST_F(SteamLobbySearchTest, ExcludedLobbiesAreLeftOutAndTheMaximumHolds) {
  auto search = NewSearch();
  // Steam is asked for the maximum plus the exclusions, and the excluded ones are dropped.
  search->maxResults = 2;
  search->excludedLobbies = {lobbies[0]->GetId(), lobbies[2]->GetId()};
  // 2 + 2 asks for four lobbies, levels 1 to 4. Dropping 1 and 3 leaves exactly the two wanted;
  // asking for only two would have left just level 2.
  EXPECT_EQ(Run(*search), (std::vector<std::string>{"2", "4"}));
  // Exclusions that are not found leave the maximum as it is.
  search->excludedLobbies = {lobbies[4]->GetId(), VariantId(uint64_t{0x0186000000000042ull})};
  // Four are asked for again and levels 1 to 4 come back, none of them excluded, so the list has
  // to be cut to the maximum of 2.
  EXPECT_EQ(Run(*search), (std::vector<std::string>{"1", "2"}));
  search->maxResults = 0;
  search->excludedLobbies.clear();
  // With a maximum of 0 the search still ends as FINISHED, which Run checks, only without results.
  EXPECT_TRUE(Run(*search).empty());
}

TEST_F(SteamLobbySearchTest, DistancesMapOneToOneAndUnknownOnesSearchAtTheDefault) {
  auto search = NewSearch();
  for (int32_t distance : {0, 1, 2, 3, -1, 4}) {
    search->distance = distance;
    EXPECT_EQ(Run(*search).size(), 5u);
  }
  Steam::ClientScope scope(*seeker);
  EXPECT_EQ(Steam::StandIn().lobbyDistanceFilters,
            (std::vector<Steam::ELobbyDistanceFilter>{
                Steam::k_ELobbyDistanceFilterClose, Steam::k_ELobbyDistanceFilterDefault,
                Steam::k_ELobbyDistanceFilterFar, Steam::k_ELobbyDistanceFilterWorldwide,
                Steam::k_ELobbyDistanceFilterDefault, Steam::k_ELobbyDistanceFilterDefault}));
}

TEST_F(SteamLobbySearchTest, OnlyOneSearchWaitsUnlessForced) {
  auto first = NewSearch(), second = NewSearch();
  EXPECT_TRUE(first->Start(false));
  // A marker: the refused start has to leave both the results and the state alone, so the one
  // entry must still be there.
  second->results.push_back(nullptr);  // stays as it was
  EXPECT_FALSE(second->Start(false));
  EXPECT_EQ(log->Count("E. MultiplayerLobbySearch - there can be only one active search at the time"), 1u);
  EXPECT_EQ(second->state, MultiplayerLobbySearch::IDLE);
  EXPECT_EQ(second->results.size(), 1u);
  second->results.clear();
  // Forced, it starts although `first` is still waiting, and both get their answer.
  EXPECT_TRUE(second->Start(true));
  ASSERT_TRUE(PumpUntil([&] {
    return first->state == MultiplayerLobbySearch::FINISHED && second->state == MultiplayerLobbySearch::FINISHED;
  }));
  EXPECT_EQ(second->results.size(), 5u);

  // Answered, the flag is down again.
  log->Clear();
  EXPECT_TRUE(second->Start(false));
  ASSERT_TRUE(PumpUntil([&] { return second->state == MultiplayerLobbySearch::FINISHED; }));

  // A search destroyed while it waits does not keep others out.
  EXPECT_TRUE(first->Start(false));
  first.reset();
  // The answer to the destroyed search comes in during these rounds, with nobody left to receive
  // it.
  Settle();
  EXPECT_TRUE(second->Start(false));
  EXPECT_FALSE(log->Contains("only one active search"));
  ASSERT_TRUE(PumpUntil([&] { return second->state == MultiplayerLobbySearch::FINISHED; }));
  EXPECT_EQ(second->results.size(), 5u);
}

TEST_F(SteamLobbySearchTest, AnInputOutputFailureLeavesNoResultsAndTheNextSearchStarts) {
  auto search = NewSearch();
  EXPECT_EQ(Run(*search).size(), 5u);
  {
    Steam::ClientScope scope(*seeker);
    Steam::StandIn().failLobbyIO = true;
  }
  EXPECT_TRUE(search->Start(false));
  ASSERT_TRUE(PumpUntil([&] { return search->state != MultiplayerLobbySearch::SEARCHING; }));
  EXPECT_EQ(search->state, MultiplayerLobbySearch::FAILED);
  // The five results of the run before must not outlive the failure.
  EXPECT_TRUE(search->results.empty());
  EXPECT_EQ(log->Count("E. MultiplayerLobbySearch - IO failure"), 1u);
  {
    Steam::ClientScope scope(*seeker);
    Steam::StandIn().failLobbyIO = false;
  }
  // Not forced, so it starts only if the failed search has stopped counting as active.
  EXPECT_TRUE(search->Start(false));
  ASSERT_TRUE(PumpUntil([&] { return search->state != MultiplayerLobbySearch::SEARCHING; }));
  EXPECT_EQ(search->state, MultiplayerLobbySearch::FINISHED);
  EXPECT_EQ(search->results.size(), 5u);
  EXPECT_FALSE(log->Contains("only one active search"));
}

// A lobby hosted by a child process: found through the entry folder, joined by its id, and skipped
// once its host is killed.
class SteamHostedLobbyTest : public SteamLobbyTest {
 protected:
  void SetUp() override {
    SteamLobbyTest::SetUp();
    folder = VyrTest::MakeScratchFolder("lobby_entries").string();
  }
  void TearDown() override {
    SteamLobbyTest::TearDown();
    // The directories go after the users, whose clients were given them.
    processes.clear();
  }
  Steam::Client& AddGuest() {
    processes.push_back(
        std::make_shared<Steam::LobbyDirectory>(Steam::LobbyDirectory::Reach::BetweenProcesses, folder));
    Steam::Client& client = AddUser();
    // Set before the client makes any lobby call, so that everything it does goes through the
    // shared folder.
    client.SetLobbyDirectory(processes.back());
    return client;
  }

  std::string folder;
  std::vector<std::shared_ptr<Steam::LobbyDirectory>> processes;
};

TEST_F(SteamHostedLobbyTest, AChildProcessLobbyIsFoundJoinedAndSkippedOnceItsHostIsKilled) {
  VyrTest::ChildLobbyHost child;
  std::shared_ptr<MultiplayerLobby> hostedLobby;  // held in the child for as long as it hosts
  // Runs as the child's host. It returns the lobby's id, or 0 if one round of callbacks did not
  // bring the creation to JOINED.
  ASSERT_TRUE(child.Start(folder, "4242", [&hostedLobby] {
    LobbyCreateParams params;
    params.initialMetadata = {{"name", "child"}, {"level", "7"}};
    params.memberLimit = 4;
    hostedLobby = Vyr::SteamMultiplayer().CreateLobby(params);
    Steam::SteamAPI_RunCallbacks();
    return hostedLobby->GetState() == MultiplayerLobby::JOINED ? hostedLobby->GetId().GetNumber() : uint64_t{0};
  }));
  const uint64_t hosted = child.LobbyId();
  const VariantId id(hosted);
  // The host's peer id, worked out from the same account number, 4242, that the child was started
  // with.
  const VariantId host(Steam::CSteamID::FromAccount(4242).ConvertToUint64());

  Steam::Client& guest = AddGuest();
  std::unique_ptr<MultiplayerLobbySearch> search;
  {
    Steam::ClientScope scope(guest);
    search = Vyr::SteamMultiplayer().CreateLobbySearch();
  }
  // Searches by name among lobbies of level 7 or more. Start is not forced, which works because
  // each call waits for its answer before returning.
  auto find = [&](const std::string& name) {
    search->textFilters = {{"name", name}};
    search->numberFilters = {{"level", Vyr::LobbySearchNumberFilter::GREATER_OR_EQUAL, 7}};
    EXPECT_TRUE(search->Start(false));
    EXPECT_TRUE(PumpUntil([&] { return search->state != MultiplayerLobbySearch::SEARCHING; }));
    EXPECT_EQ(search->state, MultiplayerLobbySearch::FINISHED);
  };
  // The host lists its lobby at once and its data with its next service: a search may come between the two.
  ASSERT_TRUE(PumpUntil([&] {
    // The condition runs a whole search each time and so pumps within the pumping. It is repeated
    // until the lobby's data, which the filters need, has been listed.
    find("child");
    return search->results.size() == 1;
  }));
  EXPECT_EQ(search->results[0]->lobbyId, id);
  EXPECT_EQ(search->results[0]->GetMetadata("name"), "child");
  EXPECT_EQ(search->results[0]->GetMemberCount(), 1);
  EXPECT_EQ(search->results[0]->GetMemberLimit(), 4);
  find("other");
  EXPECT_TRUE(search->results.empty());

  {
    // Ends with the block, so the guest has left again before the host is killed and nobody
    // remains to carry the lobby on.
    auto joined = JoinAs(guest, id);
    ASSERT_EQ(joined->GetState(), MultiplayerLobby::JOINED);
    EXPECT_EQ(joined->GetId(), id);
    EXPECT_EQ(joined->GetOwner(), host);
    EXPECT_EQ(MemberIds(*joined), (std::vector<VariantId>{host, PeerOf(guest)}));
    EXPECT_EQ(joined->GetMetadata("name"), "child");
    EXPECT_FALSE(joined->SetMetadata("name", "mine"));
  }
  Pump();

  // Killed, the host leaves its entry behind, and a rewrite of it the kill cut short: the next search skips and
  // removes both.
  const pid_t hostPid = child.Pid();
  child.Kill();
  EXPECT_FALSE(std::filesystem::is_empty(folder));
  char entry[64];
  // An entry is named after the lobby id in 16 hex digits. With ".lobby" and the ending zero that
  // takes 23 of the 64 characters.
  std::snprintf(entry, sizeof entry, "%016llx.lobby", static_cast<unsigned long long>(hosted));
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before the search looks at the folder.
  std::ofstream(folder + "/" + entry + "." + std::to_string(hostPid) + ".tmp") << "lobby ";
  StandInLog().clear();
  find("child");
  EXPECT_TRUE(search->results.empty());
  // One line for the dead host, although two files go; the empty folder below shows that both are
  // removed.
  EXPECT_EQ(LogLinesWith("no longer running removed"), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// A guest of another process that its host drops (the platform's kicked notice): the guest's lobby ends failed, and
// its observers hear that every other member left, so the party built on it can start over.
TEST_F(SteamHostedLobbyTest, AKickedNoticeEndsTheLobbyAndEveryOtherMemberLeavesIt) {
  // The host gets a directory object of its own on the same folder. Though both users live in this
  // process, host and guest behave like two.
  auto hostProcess = std::make_shared<Steam::LobbyDirectory>(Steam::LobbyDirectory::Reach::BetweenProcesses, folder);
  Steam::Client& host = AddUser();
  host.SetLobbyDirectory(hostProcess);
  Steam::Client& guest = AddGuest();
  auto hosted = CreateAs(host);
  auto joined = JoinAs(guest, hosted->GetId());
  ASSERT_EQ(joined->GetState(), MultiplayerLobby::JOINED);
  LobbyObserver observer(joined);
  // Lets the join finish everywhere first, so that the checks after it show a normal join raising
  // no kicked notice and both members listed.
  Settle();
  EXPECT_FALSE(log->Contains("OnLobbyMemberKicked"));
  EXPECT_EQ(MemberIds(*joined), (std::vector<VariantId>{PeerOf(host), PeerOf(guest)}));
  {
    // The notice is posted to the guest by hand and the host does nothing, so what follows is the
    // guest lobby's own reaction.
    Steam::ClientScope scope(guest);
    Steam::LobbyKicked_t kicked;
    kicked.m_ulSteamIDLobby = hosted->GetId().GetNumber();
    kicked.m_ulSteamIDAdmin = 0;
    kicked.m_bKickedDueToDisconnect = 1;
    Steam::PostCallback(kicked);
  }
  ASSERT_TRUE(PumpUntil([&] { return log->Contains("E. SteamMultiplayerLobby::OnLobbyMemberKicked"); }));
  // Exactly one line, for the host: the guest's own removal is not reported as a member leaving,
  // though the list ends up empty.
  EXPECT_EQ(log->Count("OnLobbyMemberKicked -> Member left: " + Vyr::PeerIdToString(PeerOf(host))), 1u);
  EXPECT_EQ(joined->GetState(), MultiplayerLobby::FAILED);
  EXPECT_EQ(observer.Members(&Vyr::LobbyEventMemberLeft), std::vector<VariantId>{PeerOf(host)});
  EXPECT_TRUE(MemberIds(*joined).empty());
  // Let go, the failed lobby leaves nothing.
  joined.reset();
  EXPECT_TRUE(log->Contains("~MultiplayerLobby -> Lobby destroyed, but LeaveLobby wasn't called"));
}

// The host's process ends while a guest of another process is in its lobby: the lobby lives on, hosted by the guest
// under its id; the guest's observers hear that the host left, and the guest owns the lobby now.
TEST_F(SteamHostedLobbyTest, AHostWhoseProcessEndsLeavesItsGuestOwningTheLobby) {
  auto hostProcess = std::make_shared<Steam::LobbyDirectory>(Steam::LobbyDirectory::Reach::BetweenProcesses, folder);
  Steam::Client& host = AddUser();
  host.SetLobbyDirectory(hostProcess);
  Steam::Client& guest = AddGuest();
  auto hosted = CreateAs(host);
  auto joined = JoinAs(guest, hosted->GetId());
  ASSERT_EQ(joined->GetState(), MultiplayerLobby::JOINED);
  LobbyObserver observer(joined);
  Settle();
  // Stands for the end of the host's process. The host's client holds the directory too, so it is
  // first given another one; the reset then lets go of the last reference, which destroys it.
  host.SetLobbyDirectory(std::make_shared<Steam::LobbyDirectory>());
  hostProcess.reset();
  ASSERT_TRUE(PumpUntil([&] { return !observer.Members(&Vyr::LobbyEventMemberLeft).empty(); }));
  EXPECT_EQ(observer.Members(&Vyr::LobbyEventMemberLeft), std::vector<VariantId>{PeerOf(host)});
  // This separates the case from the one above: the host's end reaches the guest as a member
  // leaving, not as a kick, so the lobby stays JOINED.
  EXPECT_FALSE(log->Contains("OnLobbyMemberKicked"));
  EXPECT_EQ(joined->GetState(), MultiplayerLobby::JOINED);
  EXPECT_EQ(MemberIds(*joined), std::vector<VariantId>{PeerOf(guest)});
  EXPECT_TRUE(joined->IsOwner());
}

}  // namespace
