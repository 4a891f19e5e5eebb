#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/steam/lobby_directory.h"
#include "tests/support/stand_in_users.h"

namespace {

using namespace Steam;
using VyrTest::StandInLog;

// The connection changes one user hears of.
struct StatusWatcher {
  std::vector<SteamNetConnectionStatusChangedCallback_t> changes;
  void On(SteamNetConnectionStatusChangedCallback_t* d) { changes.push_back(*d); }
  CCallback<StatusWatcher, SteamNetConnectionStatusChangedCallback_t> cb{this, &StatusWatcher::On};
  const SteamNetConnectionStatusChangedCallback_t* Last(ESteamNetworkingConnectionState state) const {
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
      if (it->m_info.m_eState == state) return &*it;
    return nullptr;
  }
};

class P2PTest : public VyrTest::StandInUsers {
 protected:
  struct User {
    Client* client;
    std::unique_ptr<StatusWatcher> watcher;
    HSteamListenSocket listen = k_HSteamListenSocket_Invalid;
  };

  void TearDown() override {
    users_.clear();
    StandInUsers::TearDown();
  }

  // `count` users in one lobby, each listening.
  void MakeParty(size_t count) {
    for (size_t i = 0; i < count; ++i) {
      Client& client = AddUser();
      ClientScope scope(client);
      users_.push_back(User{&client, std::make_unique<StatusWatcher>()});
      users_.back().listen = SteamNetworkingSockets()->CreateListenSocketP2P(0, 0, nullptr);
      ASSERT_NE(users_.back().listen, k_HSteamListenSocket_Invalid);
    }
    {
      ClientScope scope(*users_[0].client);
      SteamMatchmaking()->CreateLobby(k_ELobbyTypePublic, 4);
    }
    Pump();
    lobby_ = CSteamID(0x0186000000000001ull);
    for (size_t i = 1; i < count; ++i) {
      ClientScope scope(*users_[i].client);
      SteamMatchmaking()->JoinLobby(lobby_);
    }
    ClientScope scope(*users_[0].client);
    ASSERT_EQ(SteamMatchmaking()->GetNumLobbyMembers(lobby_), static_cast<int>(count));
  }

  HSteamNetConnection Connect(User& from, User& to, int optionCount = 0,
                              const SteamNetworkingConfigValue_t* options = nullptr) {
    ClientScope scope(*from.client);
    SteamNetworkingIdentity identity;
    identity.SetSteamID(IdOf(*to.client));
    return SteamNetworkingSockets()->ConnectP2P(identity, 0, optionCount, options);
  }

  // Waits for `to` to hear of a request after its first `seen` changes and returns its handle.
  HSteamNetConnection Requested(User& to, size_t seen = 0) {
    HSteamNetConnection handle = k_HSteamNetConnection_Invalid;
    EXPECT_TRUE(PumpUntil([&] {
      for (size_t i = seen; i < to.watcher->changes.size(); ++i) {
        const auto& change = to.watcher->changes[i];
        if (change.m_info.m_eState == k_ESteamNetworkingConnectionState_Connecting &&
            change.m_info.m_hListenSocket != k_HSteamListenSocket_Invalid)
          handle = change.m_hConn;
      }
      return handle != k_HSteamNetConnection_Invalid;
    }));
    return handle;
  }

  static ESteamNetworkingConnectionState StateOf(User& user, HSteamNetConnection connection) {
    ClientScope scope(*user.client);
    SteamNetConnectionInfo_t info;
    return SteamNetworkingSockets()->GetConnectionInfo(connection, &info) ? info.m_eState
                                                                          : k_ESteamNetworkingConnectionState_None;
  }

  // A connected pair: the handles at `from` and at `to`.
  std::pair<HSteamNetConnection, HSteamNetConnection> Link(User& from, User& to) {
    const size_t seen = to.watcher->changes.size();
    const HSteamNetConnection out = Connect(from, to);
    EXPECT_NE(out, k_HSteamNetConnection_Invalid);
    const HSteamNetConnection in = Requested(to, seen);
    {
      ClientScope scope(*to.client);
      EXPECT_EQ(SteamNetworkingSockets()->AcceptConnection(in), k_EResultOK);
    }
    EXPECT_TRUE(PumpUntil([&] { return StateOf(from, out) == k_ESteamNetworkingConnectionState_Connected; }));
    return {out, in};
  }

  static EResult Send(User& from, HSteamNetConnection connection, const std::string& text, int flags) {
    ClientScope scope(*from.client);
    return SteamNetworkingSockets()->SendMessageToConnection(connection, text.data(),
                                                             static_cast<uint32_t>(text.size()), flags, nullptr);
  }

  // Everything received on the connection so far, waiting until `count` messages are there.
  std::vector<std::string> Take(User& user, HSteamNetConnection connection, size_t count) {
    std::vector<std::string> texts;
    PumpUntil([&] {
      ClientScope scope(*user.client);
      SteamNetworkingMessage_t* messages[4];
      const int n = SteamNetworkingSockets()->ReceiveMessagesOnConnection(connection, messages, 4);
      for (int i = 0; i < n; ++i) {
        texts.emplace_back(static_cast<const char*>(messages[i]->m_pData), messages[i]->m_cbSize);
        EXPECT_EQ(messages[i]->m_identityPeer.GetSteamID().GetAccountID() != 0, true);
        messages[i]->Release();
      }
      return texts.size() >= count;
    });
    return texts;
  }

  std::vector<User> users_;
  CSteamID lobby_;
};

TEST_F(P2PTest, ARequestIsHeldUntilAcceptedThenBothWaysCarryMessagesInOrder) {
  MakeParty(2);
  User& a = users_[0];
  User& b = users_[1];
  const HSteamNetConnection out = Connect(a, b);
  ASSERT_NE(out, k_HSteamNetConnection_Invalid);
  const HSteamNetConnection in = Requested(b);
  ASSERT_NE(in, k_HSteamNetConnection_Invalid);
  const auto* request = b.watcher->Last(k_ESteamNetworkingConnectionState_Connecting);
  EXPECT_EQ(request->m_eOldState, k_ESteamNetworkingConnectionState_None);
  EXPECT_EQ(request->m_info.m_hListenSocket, b.listen);
  EXPECT_EQ(request->m_info.m_identityRemote.GetSteamID(), IdOf(*a.client));
  // Held: nothing moves while nobody answers.
  for (int i = 0; i < 50; ++i) Pump();
  EXPECT_EQ(StateOf(a, out), k_ESteamNetworkingConnectionState_Connecting);
  EXPECT_EQ(StateOf(b, in), k_ESteamNetworkingConnectionState_Connecting);
  EXPECT_EQ(Send(a, out, "early", k_nSteamNetworkingSend_Reliable), k_EResultInvalidState);
  {
    ClientScope scope(*b.client);
    EXPECT_EQ(SteamNetworkingSockets()->AcceptConnection(in), k_EResultOK);
    EXPECT_EQ(SteamNetworkingSockets()->AcceptConnection(in), k_EResultInvalidState);
    EXPECT_EQ(SteamNetworkingSockets()->AcceptConnection(in + 100), k_EResultInvalidParam);
  }
  ASSERT_TRUE(PumpUntil([&] { return StateOf(a, out) == k_ESteamNetworkingConnectionState_Connected; }));
  EXPECT_EQ(a.watcher->Last(k_ESteamNetworkingConnectionState_Connected)->m_eOldState,
            k_ESteamNetworkingConnectionState_Connecting);

  for (int i = 0; i < 20; ++i)
    ASSERT_EQ(Send(a, out, "r" + std::to_string(i), k_nSteamNetworkingSend_Reliable), k_EResultOK);
  const std::vector<std::string> got = Take(b, in, 20);
  ASSERT_EQ(got.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(got[i], "r" + std::to_string(i));
  // Unreliable messages travel too (on a quiet loopback they arrive).
  EXPECT_EQ(Send(b, in, "u", k_nSteamNetworkingSend_Unreliable | k_nSteamNetworkingSend_NoNagle), k_EResultOK);
  EXPECT_EQ(Take(a, out, 1), std::vector<std::string>{"u"});
  ClientScope scope(*a.client);
  SteamNetConnectionRealTimeStatus_t status;
  EXPECT_EQ(SteamNetworkingSockets()->GetConnectionRealTimeStatus(out, &status, 0, nullptr), k_EResultOK);
  EXPECT_EQ(status.m_eState, k_ESteamNetworkingConnectionState_Connected);
  EXPECT_EQ(SteamNetworkingSockets()->ReceiveMessagesOnConnection(out + 100, nullptr, 0), -1);
}

TEST_F(P2PTest, ClosingTellsThePeerItsReasonAndARefusedRequestEndsClosedByPeer) {
  MakeParty(3);
  User& a = users_[0];
  User& b = users_[1];
  User& c = users_[2];
  // c refuses a's request.
  const HSteamNetConnection refused = Connect(a, c);
  const HSteamNetConnection request = Requested(c);
  {
    ClientScope scope(*c.client);
    EXPECT_TRUE(SteamNetworkingSockets()->CloseConnection(request, k_ESteamNetConnectionEnd_App_Generic,
                                                          "connection rejected by app", false));
    EXPECT_FALSE(SteamNetworkingSockets()->CloseConnection(request, 0, nullptr, false));
  }
  ASSERT_TRUE(PumpUntil([&] { return StateOf(a, refused) == k_ESteamNetworkingConnectionState_ClosedByPeer; }));
  EXPECT_EQ(a.watcher->Last(k_ESteamNetworkingConnectionState_ClosedByPeer)->m_info.m_eEndReason,
            k_ESteamNetConnectionEnd_App_Generic);

  // a and b connected; b closes with its own reason.
  const auto link = Link(a, b);
  const HSteamNetConnection out = link.first, in = link.second;
  {
    ClientScope scope(*b.client);
    EXPECT_TRUE(SteamNetworkingSockets()->CloseConnection(in, 1234, "bye", false));
  }
  ASSERT_TRUE(PumpUntil([&] { return StateOf(a, out) == k_ESteamNetworkingConnectionState_ClosedByPeer; }));
  const auto* closed = a.watcher->Last(k_ESteamNetworkingConnectionState_ClosedByPeer);
  EXPECT_EQ(closed->m_hConn, out);
  EXPECT_EQ(closed->m_eOldState, k_ESteamNetworkingConnectionState_Connected);
  EXPECT_EQ(closed->m_info.m_eEndReason, 1234);
  EXPECT_EQ(Send(a, out, "late", k_nSteamNetworkingSend_Reliable), k_EResultNoConnection);
  ClientScope scope(*a.client);
  EXPECT_TRUE(SteamNetworkingSockets()->CloseConnection(out, 0, nullptr, false));
  EXPECT_FALSE(SteamNetworkingSockets()->GetConnectionInfo(out, nullptr));
}

TEST_F(P2PTest, APeerThatVanishesTimesOutAsAProblemDetectedLocally) {
  MakeParty(2);
  User& a = users_[0];
  User& b = users_[1];
  SteamNetworkingConfigValue_t options[2];
  options[0].SetInt32(k_ESteamNetworkingConfig_TimeoutInitial, 300);
  options[1].SetInt32(k_ESteamNetworkingConfig_TimeoutConnected, 300);
  const HSteamNetConnection out = Connect(a, b, 2, options);
  const HSteamNetConnection in = Requested(b);
  {
    ClientScope scope(*b.client);
    ASSERT_EQ(SteamNetworkingSockets()->AcceptConnection(in), k_EResultOK);
  }
  ASSERT_TRUE(PumpUntil([&] { return StateOf(a, out) == k_ESteamNetworkingConnectionState_Connected; }));
  {
    ClientScope scope(*b.client);
    SimulateP2PHostLost();
  }
  // Keep traffic outstanding so the loss is noticed.
  ASSERT_TRUE(PumpUntil([&] {
    Send(a, out, "ping", k_nSteamNetworkingSend_Reliable);
    return StateOf(a, out) == k_ESteamNetworkingConnectionState_ProblemDetectedLocally;
  }));
  const auto* lost = a.watcher->Last(k_ESteamNetworkingConnectionState_ProblemDetectedLocally);
  EXPECT_EQ(lost->m_eOldState, k_ESteamNetworkingConnectionState_Connected);
  EXPECT_EQ(lost->m_info.m_eEndReason, k_ESteamNetConnectionEnd_Misc_Timeout);
}

TEST_F(P2PTest, MessagesOverTheLimitAreRefused) {
  MakeParty(2);
  User& a = users_[0];
  User& b = users_[1];
  const auto link = Link(a, b);
  const HSteamNetConnection out = link.first, in = link.second;
  const std::string largest(k_cbMaxSteamNetworkingSocketsMessageSizeSend, 'x');
  StandInLog().clear();
  EXPECT_EQ(Send(a, out, largest + "y", k_nSteamNetworkingSend_Reliable), k_EResultInvalidParam);
  EXPECT_EQ(LogLinesWith("refused"), 1u);
  EXPECT_EQ(Send(a, out, largest, k_nSteamNetworkingSend_Reliable), k_EResultOK);
  const std::vector<std::string> got = Take(b, in, 1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].size(), largest.size());
}

TEST_F(P2PTest, ThreeUsersEachReachTheOthers) {
  MakeParty(3);
  std::map<std::pair<int, int>, HSteamNetConnection> handle;
  for (auto [from, to] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}}) {
    auto [out, in] = Link(users_[from], users_[to]);
    handle[{from, to}] = out;
    handle[{to, from}] = in;
  }
  for (auto& [pair, connection] : handle)
    ASSERT_EQ(Send(users_[pair.first], connection, std::to_string(pair.first) + ">" + std::to_string(pair.second),
                   k_nSteamNetworkingSend_Reliable),
              k_EResultOK);
  for (auto& [pair, connection] : handle) {
    const HSteamNetConnection back = handle[{pair.second, pair.first}];
    EXPECT_EQ(Take(users_[pair.second], back, 1),
              std::vector<std::string>{std::to_string(pair.first) + ">" + std::to_string(pair.second)});
  }
}

TEST_F(P2PTest, RequestsFromStrangersOrForeignEndpointsAreRejected) {
  MakeParty(2);
  User& a = users_[0];
  User& b = users_[1];
  Client& stranger = AddUser();
  {
    // No lobby shared: nothing to connect through.
    ClientScope scope(stranger);
    StandInLog().clear();
    SteamNetworkingIdentity identity;
    identity.SetSteamID(IdOf(*a.client));
    EXPECT_EQ(SteamNetworkingSockets()->ConnectP2P(identity, 0, 0, nullptr), k_HSteamNetConnection_Invalid);
    EXPECT_EQ(LogLinesWith("no lobby shared"), 1u);
  }
  P2PEndpoint endpointOfA;
  ASSERT_TRUE(directory->SharesLobby(b.client->Account(), a.client->Account(), &endpointOfA));

  // A raw host knocking on a's port, claiming first b's account (b registered another endpoint),
  // then an account in no lobby with a.
  ENetAddress any;
  enet_address_set_host_ip(&any, "127.0.0.1");
  any.port = 0;
  ENetHost* raw = enet_host_create(&any, 2, 2, 0, 0);
  ASSERT_NE(raw, nullptr);
  ENetAddress to;
  to.host = htonl(endpointOfA.address);
  to.port = endpointOfA.port;
  struct Case {
    AccountID_t claimed;
    const char* line;
  };
  const Case cases[] = {{b.client->Account(), "not the endpoint the account registered"},
                        {stranger.Account(), "shares no lobby"}};
  for (const Case& k : cases) {
    StandInLog().clear();
    ENetPeer* peer = enet_host_connect(raw, &to, 2, k.claimed);
    ASSERT_NE(peer, nullptr);
    bool ended = false;
    ASSERT_TRUE(PumpUntil([&] {
      ENetEvent event;
      while (enet_host_service(raw, &event, 0) > 0)
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) ended = true;
      return ended;
    })) << k.line;
    EXPECT_EQ(LogLinesWith(k.line), 1u);
    EXPECT_EQ(a.watcher->Last(k_ESteamNetworkingConnectionState_Connecting), nullptr);
  }
  enet_host_destroy(raw);

  // Not listening: a member's request is rejected too.
  {
    ClientScope scope(*a.client);
    SteamNetworkingSockets()->CloseListenSocket(a.listen);
  }
  StandInLog().clear();
  const HSteamNetConnection out = Connect(b, a);
  ASSERT_TRUE(PumpUntil([&] { return StateOf(b, out) == k_ESteamNetworkingConnectionState_ClosedByPeer; }));
  EXPECT_EQ(LogLinesWith("not listening"), 1u);
}

}  // namespace

namespace {

// A process whose main thread stands still (a battle being built, a loaded machine) keeps its connections: the
// stand-in's pump answers for it. Both sides here stand still for five times their time-out, which without the pump
// drops the connection on both.
TEST_F(P2PTest, ConnectionsOutliveAMainThreadThatStandsStillLongerThanTheirTimeOut) {
  MakeParty(2);
  User& a = users_[0];
  User& b = users_[1];
  SteamNetworkingConfigValue_t options[2];
  options[0].SetInt32(k_ESteamNetworkingConfig_TimeoutInitial, 300);
  options[1].SetInt32(k_ESteamNetworkingConfig_TimeoutConnected, 300);
  const HSteamNetConnection out = Connect(a, b, 2, options);
  const HSteamNetConnection in = Requested(b);
  {
    ClientScope scope(*b.client);
    ASSERT_EQ(SteamNetworkingSockets()->AcceptConnection(in), k_EResultOK);
  }
  ASSERT_TRUE(PumpUntil([&] { return StateOf(a, out) == k_ESteamNetworkingConnectionState_Connected; }));
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Send(a, out, "before " + std::to_string(i), k_nSteamNetworkingSend_Reliable), k_EResultOK);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Send(a, out, "after " + std::to_string(i), k_nSteamNetworkingSend_Reliable), k_EResultOK);
  const std::vector<std::string> got = Take(b, in, 10);
  ASSERT_EQ(got.size(), 10u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(got[i], "before " + std::to_string(i));
    EXPECT_EQ(got[5 + i], "after " + std::to_string(i));
  }
  EXPECT_EQ(StateOf(a, out), k_ESteamNetworkingConnectionState_Connected);
  EXPECT_EQ(StateOf(b, in), k_ESteamNetworkingConnectionState_Connected);
  EXPECT_EQ(a.watcher->Last(k_ESteamNetworkingConnectionState_ProblemDetectedLocally), nullptr);
  EXPECT_EQ(b.watcher->Last(k_ESteamNetworkingConnectionState_ProblemDetectedLocally), nullptr);
}

// A peer that sends faster than the program takes its messages is closed once thousands wait, rather than growing the
// receiver without bound; the receiver still reads what came before.
TEST_F(P2PTest, APeerWhoseMessagesPileUpUntakenIsClosed) {
  MakeParty(2);
  User& a = users_[0];
  User& b = users_[1];
  const auto link = Link(a, b);
  const HSteamNetConnection out = link.first, in = link.second;
  StandInLog().clear();
  size_t sent = 0;
  ASSERT_TRUE(PumpUntil([&] {
    for (int i = 0; i < 200 && Send(a, out, "flood", k_nSteamNetworkingSend_Reliable) == k_EResultOK; ++i) ++sent;
    return StateOf(b, in) == k_ESteamNetworkingConnectionState_ProblemDetectedLocally;
  }));
  EXPECT_GT(sent, 4096u);
  EXPECT_EQ(LogLinesWith("messages (20480 bytes) waiting for the program; the connection is closed"), 1u);
  const auto* overflow = b.watcher->Last(k_ESteamNetworkingConnectionState_ProblemDetectedLocally);
  ASSERT_NE(overflow, nullptr);
  EXPECT_EQ(overflow->m_info.m_eEndReason, k_ESteamNetConnectionEnd_Misc_Generic);
  ASSERT_TRUE(PumpUntil([&] { return StateOf(a, out) == k_ESteamNetworkingConnectionState_ClosedByPeer; }));
  EXPECT_EQ(a.watcher->Last(k_ESteamNetworkingConnectionState_ClosedByPeer)->m_info.m_eEndReason,
            k_ESteamNetConnectionEnd_Misc_Generic);
  ClientScope scope(*b.client);
  SteamNetworkingMessage_t* first[1];
  ASSERT_EQ(SteamNetworkingSockets()->ReceiveMessagesOnConnection(in, first, 1), 1);
  EXPECT_EQ(std::string(static_cast<const char*>(first[0]->m_pData), first[0]->m_cbSize), "flood");
  first[0]->Release();
}

}  // namespace
