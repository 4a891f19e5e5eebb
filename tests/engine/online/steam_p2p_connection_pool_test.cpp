#include "engine/online/steam_p2p_connection_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/online/steam_multiplayer.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_lobby.h"
#include "tests/support/stand_in_users.h"

namespace {

using Vyr::P2PEventType;
using Vyr::VariantId;

// A lobby member that is local when it is the current stand-in client's user.
class StandInMember : public Vyr::MultiplayerLobbyMember {
 public:
  using MultiplayerLobbyMember::MultiplayerLobbyMember;
  // The answer changes with the ClientScope in force, so one member list can serve every pool: the
  // same member is local under its own client and remote under another.
  bool IsLocal() const override {
    return memberId == VariantId(Steam::SteamUser()->GetSteamID().ConvertToUint64());
  }
};

struct Event {
  VariantId peer;
  P2PEventType type;
};

// One party member: a stand-in user with its pool and what the pool told its handler.
struct Peer {
  // Not owned: it points at the client of a fixture user, and scopes are opened on it for as long
  // as the pool exists.
  Steam::Client* client = nullptr;
  VariantId id;
  std::shared_ptr<Vyr::P2PConnectionPool> pool;
  std::vector<Event> events;
  // Read by the handler when a request arrives, so a test that wants a refusal clears it before
  // the other side connects.
  bool acceptRequests = true;
  size_t Count(P2PEventType type) const {
    return static_cast<size_t>(
        std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.type == type; }));
  }
};

class SteamP2PConnectionPoolTest : public VyrTest::LobbyUsers {
 protected:
  // Pools go before the base class takes down its users, because releasing a pool still works on
  // that user's client. A test may already have released its pool; resetting the empty pointer
  // then does nothing.
  void TearDown() override {
    // Pools close their connections on the client that made them.
    for (auto& peer : peers_) {
      Steam::ClientScope scope(*peer->client);
      peer->pool.reset();
    }
    peers_.clear();
    LobbyUsers::TearDown();
  }

  // Users of the given accounts in one lobby (the first creates it), each with a listening pool.
  void MakeParty(const std::vector<Steam::AccountID_t>& accounts, int32_t initialMs = 5000,
                 int32_t connectedMs = 5000) {
    // The pools must be made before the lobby is joined below only in the sense that both are
    // ready when this returns; the position in accounts becomes the index in both users_ and
    // peers_.
    for (Steam::AccountID_t account : accounts) {
      User& user = Add(account);
      auto peer = std::make_unique<Peer>();
      peer->client = user.client;
      peer->id = VariantId(IdOf(*user.client).ConvertToUint64());
      // The handler keeps this raw pointer. It stays valid when peers_ grows, since the vector
      // moves only the unique_ptr and the Peer itself stays where it is on the heap.
      Peer* self = peer.get();
      Steam::ClientScope scope(*user.client);
      peer->pool = multiplayer_.CreateConnectionPool(initialMs, connectedMs);
      // The result matters for ConnectionRequested, where it is the value of acceptRequests; for
      // other event types the expression gives true.
      peer->pool->SetEventHandler([self](const VariantId& from, P2PEventType type) {
        self->events.push_back(Event{from, type});
        return type != P2PEventType::ConnectionRequested || self->acceptRequests;
      });
      // An ASSERT in a helper leaves only the helper, not the test that called it, so a failure
      // here is reported but the test body still goes on.
      ASSERT_TRUE(peer->pool->SetAcceptConnections(true));
      peers_.push_back(std::move(peer));
    }
    const Steam::CSteamID lobby = Create(users_[0], 4);
    for (size_t i = 1; i < users_.size(); ++i) ASSERT_EQ(Join(users_[i], lobby), 1u);
  }

  // The same lobby as the pools' callers see it: joined, owned by the first member.
  std::shared_ptr<VyrTest::RecordingLobby> LobbyOfParty() const {
    // Builds a new lobby on each call, so a test can spoil its copy without touching the next one.
    auto lobby = std::make_shared<VyrTest::RecordingLobby>();
    lobby->owner = peers_[0]->id;
    for (const auto& peer : peers_) lobby->members.push_back(std::make_shared<StandInMember>(lobby->id, peer->id));
    return lobby;
  }

  // Runs f on the peer's pool with that peer's client current, and restores the scope only after f
  // has returned. The plain auto return type hands back a copy, so a result stays usable outside
  // the scope.
  template <class F>
  auto In(Peer& peer, F&& f) {
    Steam::ClientScope scope(*peer.client);
    return f(*peer.pool);
  }

  // `from` connects to `to` and both sides settle as connected.
  void Link(Peer& from, Peer& to) {
    ASSERT_TRUE(In(from, [&](auto& pool) { return pool.Connect(to.id); }));
    // Both ends are polled, each under its own client, because one side can reach the connected
    // state before the other.
    ASSERT_TRUE(PumpUntil([&] {
      return In(from, [&](auto& pool) { return pool.IsConnected(to.id); }) &&
             In(to, [&](auto& pool) { return pool.IsConnected(from.id); });
    }));
  }

  // The length is passed explicitly, so no terminating zero is sent and an empty string becomes a
  // message of zero bytes.
  void Send(Peer& from, const VariantId& to, const std::string& text, Vyr::P2PSendFlags flags = 0) {
    EXPECT_TRUE(In(from, [&](auto& pool) { return pool.SendToPeer(to, text.data(), text.size(), flags); }));
  }

  static std::string Text(const Vyr::MultiplayerMessage& message) {
    return std::string(message.GetBytes().begin(), message.GetBytes().end());
  }

  // Fetches on `peer` until `count` messages are queued, then takes them all.
  std::vector<Vyr::MultiplayerMessage> Receive(Peer& peer, size_t count) {
    std::vector<Vyr::MultiplayerMessage> taken;
    // The count is a minimum: the inner loop empties the queue, so more may come back. EXPECT is
    // used because ASSERT cannot return from a function with a result; after a timeout the list is
    // short, which is why callers compare sizes or whole lists.
    EXPECT_TRUE(PumpUntil([&] {
      In(peer, [&](auto& pool) {
        pool.FetchMessages();
        while (pool.HasMessages()) taken.push_back(pool.PopMessage());
      });
      return taken.size() >= count;
    }));
    return taken;
  }

  // Waits until `peer`'s connections hold `count` received messages, none fetched.
  void AwaitPending(Peer& peer, size_t count) {
    // Leaves the messages unfetched so that a test can look at what a single FetchMessages call
    // does with a known backlog.
    EXPECT_TRUE(PumpUntil([&] {
      Steam::ClientScope scope(*peer.client);
      return Steam::PendingP2PMessages() >= count;
    }));
  }

  // Reaches one client's state without a scope; Steam::StandIn() is used where a scope is already
  // in force.
  static Steam::StandInState& StateOf(Peer& peer) { return peer.client->State(); }

  // Declared before peers_, so it is destroyed after them and can still take the lines pools write
  // while being destroyed.
  VyrTest::LogCapture log_;
  Vyr::SteamMultiplayer multiplayer_;
  std::vector<std::unique_ptr<Peer>> peers_;
};

TEST_F(SteamP2PConnectionPoolTest, ListeningIsSwitchedOnceAndARefusedListenSocketIsAWarning) {
  MakeParty({1001});
  Peer& a = *peers_[0];
  EXPECT_EQ(log_.Count("2:SteamP2PConnectionPool Connection pool created"), 1u);
  EXPECT_EQ(log_.Count("2:SteamP2PConnectionPool -> Pool set to accept connections"), 1u);
  In(a, [&](auto& pool) {
    EXPECT_TRUE(pool.IsAcceptingConnections());
    // Asking for the state the pool is already in succeeds but does nothing new, so the log count
    // stays at one.
    EXPECT_TRUE(pool.SetAcceptConnections(true));
    EXPECT_EQ(log_.Count("Pool set to accept connections"), 1u);
    EXPECT_TRUE(pool.SetAcceptConnections(false));
    EXPECT_FALSE(pool.IsAcceptingConnections());
    EXPECT_EQ(log_.Count("2:SteamP2PConnectionPool -> Pool set NOT to accept connections"), 1u);
    EXPECT_TRUE(Steam::StandIn().openListenSockets.empty());
    // A refused socket must leave the pool not accepting. If it were marked as accepting, the
    // retry below would count as a repeat and never open a socket.
    Steam::StandIn().failListenSocket = true;
    EXPECT_FALSE(pool.SetAcceptConnections(true));
    EXPECT_FALSE(pool.IsAcceptingConnections());
    EXPECT_EQ(log_.Count("1: -> failed to create listen socket"), 1u);
    Steam::StandIn().failListenSocket = false;
    EXPECT_TRUE(pool.SetAcceptConnections(true));
    // The retry carries the two timeouts given to CreateConnectionPool, here the 5000 ms defaults
    // of MakeParty, with the initial one first.
    ASSERT_EQ(Steam::StandIn().lastListenOptions.size(), 2u);
    EXPECT_EQ(Steam::StandIn().lastListenOptions[0].m_eValue, Steam::k_ESteamNetworkingConfig_TimeoutInitial);
    EXPECT_EQ(Steam::StandIn().lastListenOptions[0].m_int32, 5000);
    EXPECT_EQ(Steam::StandIn().lastListenOptions[1].m_eValue, Steam::k_ESteamNetworkingConfig_TimeoutConnected);
  });
  {
    Steam::ClientScope scope(*a.client);
    a.pool.reset();
    EXPECT_TRUE(Steam::StandIn().openListenSockets.empty());
  }
  // Two lines: one from the explicit switch-off above and one from destroying the pool while it
  // was listening. The refused attempt adds none.
  EXPECT_EQ(log_.Count("2:SteamP2PConnectionPool -> Pool set NOT to accept connections"), 2u);
  EXPECT_EQ(log_.Count("2:SteamP2PConnectionPool Connection pool destroyed"), 1u);
}

// Members in the order they are added; the pools sort them by id.
class ConnectToLobbyTest : public SteamP2PConnectionPoolTest,
                           public ::testing::WithParamInterface<std::vector<Steam::AccountID_t>> {};

TEST_P(ConnectToLobbyTest, EveryPairEndsWithExactlyOneConnectedConnection) {
  // The accounts are added out of id order, so the first member, who owns the lobby, is not the
  // one with the lowest id.
  MakeParty(GetParam());
  const size_t n = peers_.size();
  std::vector<Peer*> sorted;
  for (auto& peer : peers_) sorted.push_back(peer.get());
  std::sort(sorted.begin(), sorted.end(), [](Peer* x, Peer* y) { return x->id < y->id; });
  // All pools get the same lobby object; what differs per call is which member reports itself as
  // local.
  auto lobby = LobbyOfParty();
  for (auto& peer : peers_) EXPECT_TRUE(In(*peer, [&](auto& pool) { return pool.ConnectToLobby(lobby); }));

  // Before anything is answered, each member holds only the connections it started.
  using Positions = std::vector<std::vector<size_t>>;
  // Row l lists the positions, in id order, that member l connects to. Each pair appears once in
  // one direction: for four members 0-1, 0-2, 1-2, 1-3, 2-3 and 3-0, which is six. Only sizes two
  // to four have rows, so a party of another size needs its own table here.
  const Positions started = n == 2   ? Positions{{1}, {}}
                            : n == 3 ? Positions{{1}, {2}, {0}}
                                     : Positions{{1, 2}, {2, 3}, {3}, {0}};
  // Nothing has been pumped since the calls above, so a connection seen here can only be one that
  // this member began itself.
  for (size_t l = 0; l < n; ++l)
    for (size_t other = 0; other < n; ++other) {
      if (other == l) continue;
      const bool expected = std::find(started[l].begin(), started[l].end(), other) != started[l].end();
      EXPECT_EQ(In(*sorted[l], [&](auto& pool) { return pool.HasConnection(sorted[other]->id); }), expected)
          << "position " << l << " to " << other;
    }

  ASSERT_TRUE(PumpUntil([&] {
    return std::all_of(peers_.begin(), peers_.end(), [&](auto& peer) {
      // The state is read at once; the events come with the next callback dispatch.
      return In(*peer, [&](auto& pool) { return pool.GetConnectedCount() == static_cast<int32_t>(n - 1); }) &&
             peer->Count(P2PEventType::Connected) >= n - 1;
    });
  }));
  for (auto& peer : peers_) {
    for (auto& other : peers_)
      if (other != peer) { EXPECT_TRUE(In(*peer, [&](auto& pool) { return pool.IsConnected(other->id); })); }
    // The wait accepted n - 1 or more events; this line rules out a second Connected for the same
    // pair.
    EXPECT_EQ(peer->Count(P2PEventType::Connected), n - 1);
    // Connecting again to a connected peer, whoever started it, adds nothing.
    EXPECT_TRUE(In(*peer, [&](auto& pool) { return pool.Connect(peers_[0] == peer ? peers_[1]->id : peers_[0]->id); }));
    EXPECT_EQ(In(*peer, [&](auto& pool) { return pool.GetConnectedCount(); }), static_cast<int32_t>(n - 1));
    // The line names the remote peer, so the lines with this id come from the other pools, one
    // from each of the n - 1.
    EXPECT_EQ(log_.Count("2:SteamP2PConnectionPool: Connected with " + std::to_string(peer->id.GetNumber())), n - 1);
  }
  // Requests come only from the members that start them.
  size_t requests = 0;
  for (auto& peer : peers_) requests += peer->Count(P2PEventType::ConnectionRequested);
  // One request per pair: 1 for two members, 3 for three and 6 for four. A pair started from both
  // ends would raise the sum.
  EXPECT_EQ(requests, n * (n - 1) / 2);
}

INSTANTIATE_TEST_SUITE_P(Parties, ConnectToLobbyTest,
                         ::testing::Values(std::vector<Steam::AccountID_t>{1009, 1005},
                                           std::vector<Steam::AccountID_t>{1002, 1003, 1001},
                                           std::vector<Steam::AccountID_t>{1003, 1001, 1004, 1002}));

TEST_F(SteamP2PConnectionPoolTest, ConnectToLobbyRefusesLobbiesNotJoinedOrWithoutLocalOrOwner) {
  MakeParty({1001, 1002});
  Peer& a = *peers_[0];
  // spoil is a plain function pointer, so the lambdas given for it cannot capture anything.
  struct Case {
    const char* name;
    void (*spoil)(VyrTest::RecordingLobby&);
    const char* line;
  };
  // The number in brackets is the numeric lobby state, so changing the order of the state enum
  // changes the expected lines.
  const Case cases[] = {
      {"joining", [](VyrTest::RecordingLobby& l) { l.state = Vyr::MultiplayerLobby::JOINING; },
       "0:SteamP2PConnectionPool::ConnectToLobby -> Invalid lobby (2)"},
      {"failed", [](VyrTest::RecordingLobby& l) { l.state = Vyr::MultiplayerLobby::FAILED; },
       "0:SteamP2PConnectionPool::ConnectToLobby -> Invalid lobby (4)"},
      {"no local member", [](VyrTest::RecordingLobby& l) { l.members.erase(l.members.begin()); },
       "0:SteamP2PConnectionPool::ConnectToLobby -> Could not locate local or owner users"},
      {"owner not a member", [](VyrTest::RecordingLobby& l) { l.owner = VariantId(uint64_t{77}); },
       "0:SteamP2PConnectionPool::ConnectToLobby -> Could not locate local or owner users"},
  };
  for (const Case& c : cases) {
    auto lobby = LobbyOfParty();
    c.spoil(*lobby);
    // The last two cases expect the same text; without clearing, the fourth would count two lines
    // instead of one.
    log_.Clear();
    EXPECT_FALSE(In(a, [&](auto& pool) { return pool.ConnectToLobby(lobby); })) << c.name;
    EXPECT_EQ(log_.Count(c.line), 1u) << c.name;
    EXPECT_FALSE(In(a, [&](auto& pool) { return pool.HasConnection(peers_[1]->id); })) << c.name;
  }
}

TEST_F(SteamP2PConnectionPoolTest, TwelveWaitingMessagesAreFetchedTenThenTwoInOrder) {
  // One fetch takes at most ten messages here, and the rest must wait, in order, for the next
  // call.
  MakeParty({1001, 1002});
  Peer& a = *peers_[0];
  Peer& b = *peers_[1];
  Link(a, b);
  for (int i = 0; i < 12; ++i) Send(b, a.id, "m" + std::to_string(i));
  // All twelve must have arrived first, or the first fetch could find fewer than ten and the split
  // would depend on timing.
  AwaitPending(a, 12);
  std::vector<Vyr::MultiplayerMessage> first, second;
  In(a, [&](auto& pool) {
    // Taken before the fetch, so the comparison below shows that a message carries the time it
    // arrived and not the time it was fetched.
    const int64_t before = pool.GetLocalTime();
    pool.FetchMessages();
    while (pool.HasMessages()) first.push_back(pool.PopMessage());
    pool.FetchMessages();
    while (pool.HasMessages()) second.push_back(pool.PopMessage());
    for (const auto& m : first) EXPECT_LE(m.GetReceiveTime(), before);
  });
  ASSERT_EQ(first.size(), 10u);
  ASSERT_EQ(second.size(), 2u);
  first.insert(first.end(), second.begin(), second.end());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(Text(first[i]), "m" + std::to_string(i));
    EXPECT_EQ(first[i].GetSender(), b.id);
    EXPECT_GT(first[i].GetReceiveTime(), 0);
    EXPECT_GE(first[i].GetSenderPing(), 0);
    // A reader starts at the type byte.
    uint8_t type = 0;
    EXPECT_EQ(first[i].GetStream()->Read(&type, 1), 1);
    EXPECT_EQ(type, 'm');
  }
}

// An invalid connection costs only its own messages: those taken before it stay, and the ones after it are taken.
TEST_F(SteamP2PConnectionPoolTest, AnInvalidConnectionIsSkippedAndTheFetchKeepsTheOthers) {
  MakeParty({1001, 1002, 1003, 1004});
  Peer& a = *peers_[0];
  for (size_t i = 1; i < 4; ++i) Link(*peers_[i], a);
  for (size_t i = 1; i < 4; ++i)
    for (int k = 0; k < 2; ++k) Send(*peers_[i], a.id, std::to_string(i) + "/" + std::to_string(k));
  AwaitPending(a, 6);
  // The order of the connections is asked from the pool, not assumed from the order of linking, so
  // the failing one really has a neighbour on both sides.
  const VariantId middle = In(a, [](auto& pool) { return pool.GetConnectedPeer(1); });
  const VariantId firstPeer = In(a, [](auto& pool) { return pool.GetConnectedPeer(0); });
  const VariantId lastPeer = In(a, [](auto& pool) { return pool.GetConnectedPeer(2); });
  // The low 32 bits of a Steam id are the account number, which is what this switch expects.
  StateOf(a).failReceiveFrom = static_cast<Steam::AccountID_t>(middle.GetNumber() & 0xffffffffu);
  std::vector<Vyr::MultiplayerMessage> taken;
  In(a, [&](auto& pool) {
    pool.FetchMessages();
    while (pool.HasMessages()) taken.push_back(pool.PopMessage());
  });
  EXPECT_EQ(log_.Count("0:FetchMessages - connection invalid"), 1u);
  // Six messages were waiting and the two of the middle peer are lost, which leaves four, grouped
  // by connection in the pool's order.
  ASSERT_EQ(taken.size(), 4u);
  EXPECT_EQ(taken[0].GetSender(), firstPeer);
  EXPECT_EQ(taken[1].GetSender(), firstPeer);
  EXPECT_EQ(taken[2].GetSender(), lastPeer);
  EXPECT_EQ(taken[3].GetSender(), lastPeer);
  // Drops the sender's index: "3/0" becomes "/0", so the check holds whichever peer comes first.
  EXPECT_EQ(Text(taken[0]).substr(1), "/0");
  EXPECT_EQ(Text(taken[1]).substr(1), "/1");
}

TEST_F(SteamP2PConnectionPoolTest, ARefusedRequestIsClosedByTheAppAndNeverConnects) {
  MakeParty({1001, 1002});
  Peer& a = *peers_[0];
  Peer& b = *peers_[1];
  b.acceptRequests = false;
  ASSERT_TRUE(In(a, [&](auto& pool) { return pool.Connect(b.id); }));
  // The refusal reaches the connecting side as a close, after which its pool forgets the
  // connection.
  ASSERT_TRUE(PumpUntil([&] { return !In(a, [&](auto& pool) { return pool.HasConnection(b.id); }); }));
  EXPECT_EQ(b.Count(P2PEventType::ConnectionRequested), 1u);
  EXPECT_EQ(a.Count(P2PEventType::Connected) + b.Count(P2PEventType::Connected), 0u);
  // The connection never reached the connected state on this side, so its end is logged but raises
  // no event.
  EXPECT_EQ(a.Count(P2PEventType::ClosedByPeer), 0u);
  EXPECT_EQ(StateOf(b).lastCloseReason, 1000);
  EXPECT_EQ(StateOf(b).lastCloseText, "connection rejected by app");
  EXPECT_FALSE(StateOf(b).lastCloseLinger);
  EXPECT_EQ(log_.Count("2:SteamP2PConnectionPool: " + std::to_string(b.id.GetNumber()) +
                       " has disconnected, reason = 1000, message = closed by peer"),
            1u);
  EXPECT_FALSE(In(b, [&](auto& pool) { return pool.HasConnection(a.id); }));
}

TEST_F(SteamP2PConnectionPoolTest, LoopBackToSelfQueuesLocallyAndToOthersOnlySends) {
  MakeParty({1001, 1002});
  Peer& a = *peers_[0];
  Peer& b = *peers_[1];
  Link(a, b);
  In(a, [&](auto& pool) {
    // Sending to oneself without the loop-back flag fails and queues nothing.
    EXPECT_FALSE(pool.SendToPeer(a.id, "x", 1, 0));
    EXPECT_FALSE(pool.HasMessages());
    EXPECT_TRUE(pool.SendToPeer(a.id, "self", 4, Vyr::P2P_SEND_LOOP_BACK));
    // For another peer the loop-back flag is accepted but makes no local copy; the empty queue at
    // the end of this block depends on that.
    EXPECT_TRUE(pool.SendToPeer(b.id, "other", 5, Vyr::P2P_SEND_LOOP_BACK | Vyr::P2P_SEND_NO_NAGLE));
    // Neither a number without a connection nor a text id can be sent to; both just return false.
    EXPECT_FALSE(pool.SendToPeer(VariantId(uint64_t{12345}), "none", 4, 0));
    EXPECT_FALSE(pool.SendToPeer(VariantId(std::string("text")), "none", 4, 0));
    pool.FetchMessages();
    EXPECT_TRUE(pool.HasMessages());
    const Vyr::MultiplayerMessage local = pool.PopMessage();
    EXPECT_EQ(Text(local), "self");
    EXPECT_EQ(local.GetSender(), a.id);
    EXPECT_EQ(local.GetSenderPing(), 0);
    EXPECT_GT(local.GetReceiveTime(), 0);
    EXPECT_LE(local.GetReceiveTime(), pool.GetLocalTime());
    EXPECT_FALSE(pool.HasMessages());
  });
  // The self copy never went out: the first thing the peer receives is the message meant for it.
  const auto received = Receive(b, 1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(Text(received[0]), "other");
  EXPECT_EQ(received[0].GetSender(), a.id);
}

TEST_F(SteamP2PConnectionPoolTest, BroadcastReachesEveryConnectedPeerButTheExcludedOne) {
  MakeParty({1001, 1002, 1003});
  Peer& a = *peers_[0];
  Peer& b = *peers_[1];
  Peer& c = *peers_[2];
  Link(b, a);
  Link(c, a);
  In(a, [&](auto& pool) {
    EXPECT_TRUE(pool.Broadcast("all", 3, Vyr::P2P_SEND_UNRELIABLE | Vyr::P2P_SEND_LOOP_BACK));
    EXPECT_TRUE(pool.Broadcast("not c", 5, 0, c.id));
    // The local copy is queued even when the local peer is the excluded one.
    EXPECT_TRUE(pool.Broadcast("loop", 4, Vyr::P2P_SEND_LOOP_BACK, a.id));
  });
  // Sent last and reliably, like "not c". Had that one leaked to c, it would arrive ahead of this
  // marker and the three messages c takes would not match.
  Send(a, c.id, "marker");
  In(a, [&](auto& pool) {
    std::vector<std::string> local;
    // No FetchMessages comes first: loop-back copies go into the queue during the Broadcast call
    // itself.
    while (pool.HasMessages()) {
      const Vyr::MultiplayerMessage m = pool.PopMessage();
      EXPECT_EQ(m.GetSender(), a.id);
      local.push_back(Text(m));
    }
    EXPECT_EQ(local, (std::vector<std::string>{"all", "loop"}));
  });
  std::vector<std::string> atB, atC;
  // Three for each: b gets all three broadcasts, while c misses "not c" and gets the marker in its
  // place.
  for (const auto& m : Receive(b, 3)) atB.push_back(Text(m));
  for (const auto& m : Receive(c, 3)) atC.push_back(Text(m));
  // Unreliable and reliable messages travel apart, so only the reliable order is fixed.
  std::sort(atB.begin(), atB.end());
  std::sort(atC.begin(), atC.end());
  EXPECT_EQ(atB, (std::vector<std::string>{"all", "loop", "not c"}));
  EXPECT_EQ(atC, (std::vector<std::string>{"all", "loop", "marker"}));
}

TEST_F(SteamP2PConnectionPoolTest, BroadcastWithoutConnectionsSucceedsAndSendsNothing) {
  MakeParty({1001});
  In(*peers_[0], [&](auto& pool) {
    // Having nobody to send to counts as success, and without the loop-back flag no local copy is
    // queued either.
    EXPECT_TRUE(pool.Broadcast("x", 1, 0));
    EXPECT_FALSE(pool.HasMessages());
  });
}

TEST_F(SteamP2PConnectionPoolTest, ClosesTellOnlyTheOtherSideAndOnlyForConnectedConnections) {
  MakeParty({1001, 1002, 1003});
  Peer& a = *peers_[0];
  Peer& b = *peers_[1];
  Peer& c = *peers_[2];
  Link(a, b);
  Link(a, c);
  In(a, [&](auto& pool) {
    pool.Disconnect(b.id, true);
    // The closing side drops the connection within the call, with no pumping, while the other side
    // learns of it later.
    EXPECT_FALSE(pool.HasConnection(b.id));
    EXPECT_TRUE(pool.IsConnected(c.id));
  });
  EXPECT_EQ(StateOf(a).lastCloseReason, 1000);
  EXPECT_EQ(StateOf(a).lastCloseText, "regular connection closure");
  EXPECT_TRUE(StateOf(a).lastCloseLinger);
  ASSERT_TRUE(PumpUntil([&] { return b.Count(P2PEventType::ClosedByPeer) == 1; }));
  EXPECT_EQ(b.events.back().peer, a.id);
  EXPECT_FALSE(In(b, [&](auto& pool) { return pool.HasConnection(a.id); }));
  EXPECT_EQ(log_.Count("2:SteamP2PConnectionPool: " + std::to_string(a.id.GetNumber()) +
                       " has disconnected, reason = 1000, message = closed by peer"),
            1u);

  In(a, [&](auto& pool) {
    pool.DisconnectAll(false);
    EXPECT_EQ(pool.GetConnectedCount(), 0);
    EXPECT_FALSE(pool.HasConnection(c.id));
  });
  EXPECT_FALSE(StateOf(a).lastCloseLinger);
  ASSERT_TRUE(PumpUntil([&] { return c.Count(P2PEventType::ClosedByPeer) == 1; }));
  // Closing is never reported back to the side that did it, neither for Disconnect nor for
  // DisconnectAll.
  EXPECT_EQ(a.Count(P2PEventType::ClosedByPeer) + a.Count(P2PEventType::ProblemDetectedLocally), 0u);
  EXPECT_EQ(In(c, [](auto& pool) { return pool.GetConnectedCount(); }), 0);
}

// A peer that sends its last messages and closes at once (a won battle's result, then the end of the battle's
// connections) is seen to close in the same frame as its messages arrive: they are still read, and the peer's end is
// told only once they have been taken.
TEST_F(SteamP2PConnectionPoolTest, APeerThatClosesRightAfterSendingIsReadBeforeItsEndIsTold) {
  MakeParty({1001, 1002});
  Peer& a = *peers_[0];
  Peer& b = *peers_[1];
  Link(a, b);
  for (int i = 0; i < 3; ++i) Send(b, a.id, "last" + std::to_string(i));
  // Linger is on, so the three messages just sent are still delivered before the connection goes
  // away.
  In(b, [&](auto& pool) { pool.Disconnect(a.id, true); });
  // HasConnection already turns false while the messages wait, so a caller cannot take it as a
  // sign that everything has been read.
  ASSERT_TRUE(PumpUntil([&] { return !In(a, [&](auto& pool) { return pool.HasConnection(b.id); }); }));
  EXPECT_EQ(a.Count(P2PEventType::ClosedByPeer), 0u) << "told while its messages wait";
  std::vector<std::string> texts;
  In(a, [&](auto& pool) {
    pool.FetchMessages();
    while (pool.HasMessages()) {
      const Vyr::MultiplayerMessage message = pool.PopMessage();
      EXPECT_EQ(message.GetSender(), b.id);
      texts.push_back(Text(message));
    }
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"last0", "last1", "last2"}));
  EXPECT_EQ(a.Count(P2PEventType::ClosedByPeer), 0u) << "told before its messages were handled";
  // The event is raised from inside this second fetch, with no pumping between: the first fetch
  // hands over the messages, and the next one reports the end.
  In(a, [&](auto& pool) { pool.FetchMessages(); });
  ASSERT_EQ(a.Count(P2PEventType::ClosedByPeer), 1u);
  EXPECT_EQ(a.events.back().peer, b.id);
}

TEST_F(SteamP2PConnectionPoolTest, ALostPeerIsAProblemOnlyWhereTheConnectionHadBeenConnected) {
  // Short timeouts let both losses run out while the test is pumping.
  MakeParty({1001, 1002, 1003}, 300, 300);
  Peer& a = *peers_[0];
  Peer& b = *peers_[1];
  Peer& c = *peers_[2];
  Link(a, b);
  {
    // c is cut off before a connects to it, and b only after Link, so one connection ends while
    // connecting and the other after being connected.
    Steam::ClientScope scope(*c.client);
    Steam::SimulateP2PHostLost();
  }
  {
    Steam::ClientScope scope(*b.client);
    Steam::SimulateP2PHostLost();
  }
  // c never answers: the connection to it ends while connecting.
  ASSERT_TRUE(In(a, [&](auto& pool) { return pool.Connect(c.id); }));
  ASSERT_TRUE(PumpUntil([&] {
    return In(a, [&](auto& pool) { return !pool.HasConnection(b.id) && !pool.HasConnection(c.id); });
  }));
  // Both ends are logged below with the timeout reason, but only b's raises an event, since the
  // connection to c never got further than connecting.
  ASSERT_EQ(a.Count(P2PEventType::ProblemDetectedLocally), 1u);
  EXPECT_EQ(a.events.back().peer, b.id);
  EXPECT_EQ(a.Count(P2PEventType::ClosedByPeer), 0u);
  for (const Peer* lost : {&b, &c})
    EXPECT_EQ(log_.Count("0:SteamP2PConnectionPool: local disconnect with " + std::to_string(lost->id.GetNumber()) +
                         ", reason = 5002, message = timed out"),
              1u);
}

TEST_F(SteamP2PConnectionPoolTest, QualityAndConnectedPeersFollowTheConnectionStates) {
  MakeParty({1001, 1002, 1003, 1004});
  Peer& a = *peers_[0];
  Peer& silent = *peers_[1];
  Peer& b = *peers_[2];
  Peer& c = *peers_[3];
  {
    // Cutting this peer off first keeps its connection in the connecting state during the checks
    // that follow.
    Steam::ClientScope scope(*silent.client);
    Steam::SimulateP2PHostLost();
  }
  In(a, [&](auto& pool) {
    EXPECT_TRUE(pool.Connect(silent.id));
    EXPECT_TRUE(pool.HasConnection(silent.id));
    EXPECT_FALSE(pool.IsConnected(silent.id));
    EXPECT_EQ(pool.GetConnectionQuality(silent.id), Vyr::P2PConnectionPool::QUALITY_NOT_CONNECTED);
  });
  Link(a, b);
  Link(a, c);
  In(a, [&](auto& pool) {
    EXPECT_EQ(pool.GetConnectedCount(), 2);
    // The index runs over connected peers only: the silent one was added first but takes no place,
    // so b is 0 and c is 1. An index past the end gives the id 0.
    EXPECT_EQ(pool.GetConnectedPeer(0), b.id);
    EXPECT_EQ(pool.GetConnectedPeer(1), c.id);
    EXPECT_EQ(pool.GetConnectedPeer(2), VariantId(uint64_t{0}));
    EXPECT_EQ(pool.GetConnectionQuality(b.id), Vyr::P2PConnectionPool::QUALITY_GOOD);
    // Quality follows the ping at the time of the call, so the added delay shows at once with no
    // pumping.
    Steam::StandIn().extraPingMs = 150;
    EXPECT_EQ(pool.GetConnectionQuality(b.id), Vyr::P2PConnectionPool::QUALITY_POOR);
    Steam::StandIn().extraPingMs = 0;
    EXPECT_EQ(pool.GetConnectionQuality(VariantId(uint64_t{42})), Vyr::P2PConnectionPool::QUALITY_NOT_CONNECTED);
    // A text id with the same digits is a different id and does not match the numeric one.
    EXPECT_FALSE(pool.HasConnection(VariantId(std::to_string(b.id.GetNumber()))));
    EXPECT_EQ(pool.GetLocalPeerId(), a.id);
    EXPECT_EQ(pool.GetLocalPeerId(), multiplayer_.GetLocalPeerId());
  });
}

TEST_F(SteamP2PConnectionPoolTest, AnEmptyMessageIsLoggedAndNotQueued) {
  MakeParty({1001, 1002});
  Peer& a = *peers_[0];
  Peer& b = *peers_[1];
  Link(b, a);
  // The sender's pool accepts zero bytes and returns true; it is the receiving side that logs and
  // drops the message.
  Send(b, a.id, "");
  Send(b, a.id, "after");
  const auto received = Receive(a, 1);
  // Receive hands over everything queued, so a queued empty message would show up here as an extra
  // or first entry.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(Text(received[0]), "after");
  EXPECT_EQ(log_.Count("0:Multiplayer connection: received empty message [ (0)]"), 1u);
}

TEST_F(SteamP2PConnectionPoolTest, ConnectingToAStrangerIsAWarning) {
  MakeParty({1001});
  In(*peers_[0], [&](auto& pool) {
    // No user was added for this account, so the connection cannot be started. The text id fails
    // the same way, which makes two log lines.
    EXPECT_FALSE(pool.Connect(VariantId(Steam::CSteamID::FromAccount(4040).ConvertToUint64())));
    EXPECT_FALSE(pool.Connect(VariantId(std::string("text"))));
  });
  EXPECT_EQ(log_.Count("1:Client: failed to start connecting to peer"), 2u);
}

}  // namespace
