// Lobbies between processes: each directory here stands for one process (its own UDP sockets on
// 127.0.0.1), and one case runs the host in a child process.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/steam/lobby_directory.h"
#include "tests/support/child_lobby_host.h"
#include "tests/support/raw_peer.h"
#include "tests/support/stand_in_users.h"

namespace {

using namespace Steam;
using VyrTest::LobbyWatcher;
using VyrTest::StandInLog;

class HostedLobbyTest : public VyrTest::LobbyUsers {
 protected:
  void SetUp() override {
    StandInUsers::SetUp();
    folder_ = VyrTest::MakeScratchFolder("lobby_entries").string();
  }
  void TearDown() override {
    LobbyUsers::TearDown();
    processes_.clear();
  }

  // A directory standing for one more process.
  std::shared_ptr<LobbyDirectory> Process() {
    processes_.push_back(std::make_shared<LobbyDirectory>(LobbyDirectory::Reach::BetweenProcesses, folder_));
    return processes_.back();
  }

  User& Add(const std::shared_ptr<LobbyDirectory>& process, AccountID_t account = 0) {
    return LobbyUsers::Add(account, process);
  }

  std::vector<CSteamID> Search(User& user, const char* key, const char* value) {
    const size_t before = user.watcher->lists.size();
    {
      ClientScope scope(*user.client);
      if (key) SteamMatchmaking()->AddRequestLobbyListStringFilter(key, value, k_ELobbyComparisonEqual);
      user.watcher->listResult.Set(SteamMatchmaking()->RequestLobbyList(), user.watcher.get(), &LobbyWatcher::OnList);
    }
    PumpUntil([&] { return user.watcher->lists.size() > before; });
    ClientScope scope(*user.client);
    std::vector<CSteamID> found;
    for (uint32_t i = 0; i < user.watcher->lists.back().m_nLobbiesMatching; ++i)
      found.push_back(SteamMatchmaking()->GetLobbyByIndex(static_cast<int>(i)));
    return found;
  }

  static std::string Data(User& user, CSteamID lobby, const char* key) {
    ClientScope scope(*user.client);
    return SteamMatchmaking()->GetLobbyData(lobby, key);
  }

  static bool Invite(User& from, CSteamID lobby, AccountID_t invitee) {
    ClientScope scope(*from.client);
    return SteamMatchmaking()->InviteUserToLobby(lobby, CSteamID::FromAccount(invitee));
  }

  // The names of the invite files waiting in the entry folder.
  std::vector<std::string> InviteFiles() const {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(folder_))
      if (file.path().extension() == ".invite") names.push_back(file.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder_;
  std::vector<std::shared_ptr<LobbyDirectory>> processes_;
};

TEST_F(HostedLobbyTest, InvitesReachUsersOfOtherProcessesAsFromTheMemberTheHostKnows) {
  auto hostProcess = Process(), guestProcess = Process(), thirdProcess = Process();
  User& a = Add(hostProcess);
  User& b = Add(guestProcess);
  User& c = Add(thirdProcess);
  User& d = Add(thirdProcess);
  {
    ClientScope scope(*a.client);
    StandIn().appId = 4455;
  }
  const CSteamID lobby = Create(a, 4);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);

  // The owner's invite and a member's (sent on by the host) reach users of a third process.
  ASSERT_TRUE(Invite(a, lobby, c.client->Account()));
  ASSERT_TRUE(Invite(b, lobby, d.client->Account()));
  ASSERT_TRUE(PumpUntil([&] { return !c.watcher->invites.empty() && !d.watcher->invites.empty(); }));
  EXPECT_EQ(c.watcher->invites[0].m_ulSteamIDUser, IdOf(*a.client).ConvertToUint64());
  EXPECT_EQ(c.watcher->invites[0].m_ulSteamIDLobby, lobby.ConvertToUint64());
  EXPECT_EQ(c.watcher->invites[0].m_ulGameID, 4455u);
  EXPECT_EQ(d.watcher->invites[0].m_ulSteamIDUser, IdOf(*b.client).ConvertToUint64());
  EXPECT_EQ(d.watcher->invites[0].m_ulSteamIDLobby, lobby.ConvertToUint64());
  EXPECT_TRUE(InviteFiles().empty());
  // The invite is enough to join.
  ASSERT_EQ(Join(c, CSteamID(c.watcher->invites[0].m_ulSteamIDLobby)), k_EChatRoomEnterResponseSuccess);
  EXPECT_TRUE(a.watcher->invites.empty());
  EXPECT_TRUE(b.watcher->invites.empty());

  // Refusals: no account, a user who is no member; an invite for nobody running waits for its user.
  StandInLog().clear();
  {
    ClientScope scope(*b.client);
    EXPECT_FALSE(SteamMatchmaking()->InviteUserToLobby(lobby, CSteamID()));
  }
  EXPECT_FALSE(Invite(d, lobby, 9000));
  EXPECT_EQ(LogLinesWith("invited no account"), 1u);
  EXPECT_EQ(LogLinesWith("may not invite: not a member"), 1u);
  ASSERT_TRUE(Invite(b, lobby, 9001));
  ASSERT_TRUE(PumpUntil([&] { return InviteFiles().size() == 1; }));
  for (int i = 0; i < 10; ++i) Pump();
  EXPECT_EQ(InviteFiles().size(), 1u);
  EXPECT_EQ(d.watcher->invites.size(), 1u);

  // The host keeps a bound on the invites it leaves waiting.
  StandInLog().clear();
  for (AccountID_t invitee = 9002; invitee < 9033; ++invitee) ASSERT_TRUE(Invite(a, lobby, invitee));
  EXPECT_FALSE(Invite(a, lobby, 9033));
  EXPECT_EQ(LogLinesWith("too many invites wait"), 1u);
  EXPECT_EQ(InviteFiles().size(), 32u);

  // The lobby ends with its host: its waiting invites go with its entry.
  {
    ClientScope scope(*a.client);
    SteamAPI_Shutdown();
  }
  a.client->SetLobbyDirectory(std::make_shared<LobbyDirectory>());
  processes_.erase(processes_.begin());
  hostProcess.reset();
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(HostedLobbyTest, InviteFilesAreCheckedBeforeTheyAreTold) {
  auto hostProcess = Process(), inviteeProcess = Process();
  User& a = Add(hostProcess);
  User& c = Add(inviteeProcess, 5151);
  const CSteamID lobby = Create(a, 4);
  const uint64_t id = lobby.ConvertToUint64();
  const uint64_t unhosted = HostedLobbyId(P2PEndpoint{0x7f000001u, 9});
  const std::string pid = std::to_string(::getpid()), otherPid = std::to_string(::getppid());
  auto name = [](uint64_t invitee, uint64_t at, uint64_t from) {
    char text[48];
    std::snprintf(text, sizeof(text), "%08llx-%016llx-%08llx.invite", static_cast<unsigned long long>(invitee),
                  static_cast<unsigned long long>(at), static_cast<unsigned long long>(from));
    return std::string(text);
  };
  auto text = [](uint64_t invitee, uint64_t at, uint64_t from, const std::string& writer) {
    return "invite " + std::to_string(invitee) + "\nlobby " + std::to_string(at) + "\nfrom " + std::to_string(from) +
           "\ngame 0\npid " + writer + "\n";
  };
  struct Case {
    const char* why;
    std::string name, text, line;
  };
  const std::string malformed = "is malformed and removed", stale = "of a lobby no longer hosted removed";
  const Case cases[] = {
      {"the name is not its content", name(5151, id, 77), text(5151, id, 78, pid), malformed},
      {"a field out of order", name(5151, id, 79), "lobby " + std::to_string(id) + "\ninvite 5151\n", malformed},
      {"from the invitee itself", name(5151, id, 5151), text(5151, id, 5151, pid), malformed},
      {"a lobby of no host", name(5151, 42, 80), text(5151, 42, 80, pid), malformed},
      {"an extra line", name(5151, id, 81), text(5151, id, 81, pid) + "more 1\n", malformed},
      {"no entry for the lobby", name(5151, unhosted, 82), text(5151, unhosted, 82, pid), stale},
      {"another writer than the host", name(5151, id, 83), text(5151, id, 83, otherPid),
       "not written by its lobby's host removed"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    StandInLog().clear();
    {
      std::ofstream out(folder_ + "/" + k.name);
      out << k.text;
    }
    ASSERT_TRUE(PumpUntil([&] { return InviteFiles().empty(); }));
    EXPECT_EQ(LogLinesWith(k.line), 1u);
    EXPECT_EQ(StandInLog().size(), 1u);
    EXPECT_TRUE(c.watcher->invites.empty());
  }

  // A well-formed invite of the live host is told once; one for a user not running stays.
  {
    std::ofstream(folder_ + "/" + name(5151, id, 84)) << text(5151, id, 84, pid);
    std::ofstream(folder_ + "/" + name(6161, id, 84)) << text(6161, id, 84, pid);
  }
  ASSERT_TRUE(PumpUntil([&] { return !c.watcher->invites.empty(); }));
  for (int i = 0; i < 5; ++i) Pump();
  ASSERT_EQ(c.watcher->invites.size(), 1u);
  EXPECT_EQ(c.watcher->invites[0].m_ulSteamIDUser, CSteamID::FromAccount(84).ConvertToUint64());
  EXPECT_EQ(InviteFiles(), std::vector<std::string>{name(6161, id, 84)});
}

TEST_F(HostedLobbyTest, AHostedLobbyIsFoundJoinedByIdAndChangedThroughItsHost) {
  auto hostProcess = Process(), guestProcess = Process();
  User& a = Add(hostProcess);
  User& b = Add(guestProcess);
  User& c = Add(guestProcess);
  const CSteamID lobby = Create(a, 4);
  P2PEndpoint host;
  ASSERT_TRUE(HostedLobbyHost(lobby.ConvertToUint64(), &host));
  EXPECT_EQ(host.address, 0x7f000001u);
  {
    ClientScope scope(*a.client);
    ASSERT_TRUE(SteamMatchmaking()->SetLobbyData(lobby, "mode", "coop"));
  }
  // The host's process writes its entry in its next frame.
  Pump();
  // Found through its entry, its data readable before joining.
  EXPECT_EQ(Search(b, "mode", "coop"), std::vector<CSteamID>{lobby});
  EXPECT_TRUE(Search(b, "mode", "versus").empty());
  EXPECT_EQ(Search(b, nullptr, nullptr), std::vector<CSteamID>{lobby});
  EXPECT_EQ(Data(b, lobby, "mode"), "coop");
  {
    ClientScope scope(*b.client);
    EXPECT_EQ(SteamMatchmaking()->GetNumLobbyMembers(lobby), 1);
    EXPECT_EQ(SteamMatchmaking()->GetLobbyMemberLimit(lobby), 4);
  }

  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  const std::vector<AccountID_t> two = {a.client->Account(), b.client->Account()};
  EXPECT_EQ(Members(b, lobby), two);
  EXPECT_EQ(Members(a, lobby), two);
  ASSERT_TRUE(PumpUntil([&] { return !a.watcher->chatUpdates.empty(); }));
  EXPECT_EQ(a.watcher->chatUpdates[0].m_ulSteamIDUserChanged, IdOf(*b.client).ConvertToUint64());

  // Member data, lobby data and chat travel both ways, each chat entry stamped with its sender.
  {
    ClientScope scope(*b.client);
    SteamMatchmaking()->SetLobbyMemberData(lobby, "ready", "1");
    EXPECT_TRUE(SteamMatchmaking()->SendLobbyChatMsg(lobby, "hi", 2));
    StandInLog().clear();
    EXPECT_FALSE(SteamMatchmaking()->SetLobbyData(lobby, "mode", "mine"));
    EXPECT_EQ(LogLinesWith("not the owner"), 1u);
  }
  ASSERT_TRUE(PumpUntil([&] {
    ClientScope scope(*a.client);
    return std::string(SteamMatchmaking()->GetLobbyMemberData(lobby, IdOf(*b.client), "ready")) == "1";
  }));
  ASSERT_TRUE(PumpUntil([&] { return !a.watcher->chat.empty() && !b.watcher->chat.empty(); }));
  for (User* user : {&a, &b}) {
    ClientScope scope(*user->client);
    CSteamID sender;
    char text[8] = {};
    EXPECT_EQ(SteamMatchmaking()->GetLobbyChatEntry(lobby, static_cast<int>(user->watcher->chat[0].m_iChatID), &sender,
                                                    text, sizeof(text), nullptr),
              2);
    EXPECT_EQ(std::string(text), "hi");
    EXPECT_EQ(sender, IdOf(*b.client));
  }
  {
    ClientScope scope(*a.client);
    ASSERT_TRUE(SteamMatchmaking()->SetLobbyData(lobby, "mode", "solo"));
    ASSERT_TRUE(SteamMatchmaking()->SetLobbyOwner(lobby, IdOf(*b.client)));
  }
  ASSERT_TRUE(PumpUntil([&] {
    ClientScope scope(*b.client);
    return SteamMatchmaking()->GetLobbyOwner(lobby) == IdOf(*b.client);
  }));
  EXPECT_EQ(Data(b, lobby, "mode"), "solo");
  {
    ClientScope scope(*b.client);
    EXPECT_TRUE(SteamMatchmaking()->SetLobbyData(lobby, "mode", "b"));
  }
  ASSERT_TRUE(PumpUntil([&] { return Data(a, lobby, "mode") == "b"; }));

  // A third member from the guest's process; all three agree.
  ASSERT_EQ(Join(c, lobby), k_EChatRoomEnterResponseSuccess);
  const std::vector<AccountID_t> three = {a.client->Account(), b.client->Account(), c.client->Account()};
  EXPECT_TRUE(PumpUntil([&] { return Members(b, lobby) == three; }));
  EXPECT_EQ(Members(a, lobby), three);
  EXPECT_EQ(Members(c, lobby), three);

  // The host process ends: the lobby lives on in the guests' process, hosted there under its id by its owner, and both
  // guests are told that the host's member dropped out.
  {
    ClientScope scope(*a.client);
    SteamAPI_Shutdown();
  }
  a.client->SetLobbyDirectory(std::make_shared<LobbyDirectory>());
  processes_.erase(processes_.begin());
  hostProcess.reset();
  auto toldOfA = [&](User& user) {
    return std::any_of(user.watcher->chatUpdates.begin(), user.watcher->chatUpdates.end(), [&](const LobbyChatUpdate_t& u) {
      return u.m_ulSteamIDUserChanged == IdOf(*a.client).ConvertToUint64() &&
             u.m_rgfChatMemberStateChange == k_EChatMemberStateChangeDisconnected;
    });
  };
  EXPECT_TRUE(PumpUntil([&] { return toldOfA(b) && toldOfA(c); }));
  EXPECT_TRUE(b.watcher->kicked.empty());
  EXPECT_TRUE(c.watcher->kicked.empty());
  const std::vector<AccountID_t> left = {b.client->Account(), c.client->Account()};
  EXPECT_EQ(Members(b, lobby), left);
  EXPECT_EQ(Members(c, lobby), left);
  {
    ClientScope scope(*c.client);
    EXPECT_EQ(SteamMatchmaking()->GetLobbyOwner(lobby), IdOf(*b.client));
    EXPECT_TRUE(SteamMatchmaking()->SendLobbyChatMsg(lobby, "still here", 10));
  }
  EXPECT_FALSE(std::filesystem::is_empty(folder_)) << "the lobby is listed again by its new host";
}

// Requests as a raw connection sends them: a kind byte, then little-endian fields.
std::vector<uint8_t> Request(uint8_t kind, std::initializer_list<std::vector<uint8_t>> fields) {
  std::vector<uint8_t> out(1, kind);
  for (const auto& f : fields)
    for (uint8_t b : f) out.push_back(b);
  return out;
}
std::vector<uint8_t> U32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}
std::vector<uint8_t> Text(const std::string& s) {
  std::vector<uint8_t> out = U32(static_cast<uint32_t>(s.size()));
  for (char c : s) out.push_back(static_cast<uint8_t>(c));
  return out;
}
constexpr uint8_t kJoin = 1, kSetData = 3, kSetMemberData = 4, kChat = 5, kSetLimit = 6, kInvite = 10, kAnswer = 20,
                  kChatEntry = 23;

TEST_F(HostedLobbyTest, TheHostChecksEveryRequestOfAnotherProcess) {
  auto hostProcess = Process();
  User& a = Add(hostProcess);
  const CSteamID lobby = Create(a, 3);
  {
    ClientScope scope(*a.client);
    ASSERT_TRUE(SteamMatchmaking()->SetLobbyData(lobby, "mode", "coop"));
  }
  P2PEndpoint host;
  ASSERT_TRUE(HostedLobbyHost(lobby.ConvertToUint64(), &host));
  ENetAddress any;
  enet_address_set_host_ip(&any, "127.0.0.1");
  any.port = 0;
  ENetHost* raw = enet_host_create(&any, 4, 1, 0, 0);
  ASSERT_NE(raw, nullptr);
  ENetAddress to;
  to.host = htonl(host.address);
  to.port = host.port;

  std::vector<uint32_t> answers;
  auto connect = [&] {
    ENetPeer* peer = enet_host_connect(raw, &to, 1, 0);
    bool up = false;
    EXPECT_TRUE(PumpUntil([&] {
      ENetEvent e;
      while (enet_host_service(raw, &e, 0) > 0)
        if (e.type == ENET_EVENT_TYPE_CONNECT) up = true;
      return up;
    }));
    return peer;
  };
  auto send = [&](ENetPeer* peer, const std::vector<uint8_t>& bytes, const char* line) {
    StandInLog().clear();
    enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(raw);
    // Accepted requests log nothing: their effect is waited for by the caller.
    EXPECT_TRUE(PumpUntil([&] {
      ENetEvent e;
      while (enet_host_service(raw, &e, 0) > 0)
        if (e.type == ENET_EVENT_TYPE_RECEIVE) {
          if (e.packet->dataLength == 5 && e.packet->data[0] == kAnswer) answers.push_back(e.packet->data[1]);
          enet_packet_destroy(e.packet);
        }
      return line ? LogLinesWith(line) == 1 : answers.size() == 2;
    })) << (line ? line : "");
  };

  ENetPeer* first = connect();
  send(first, Request(kSetData, {Text("mode"), Text("raw")}), "malformed request");
  send(first, Request(kJoin, {U32(a.client->Account()), {0, 0}}), "the account is already a member");
  ENetPeer* second = connect();
  send(second, Request(kJoin, {U32(777), {0x10, 0x00}}), nullptr);
  EXPECT_TRUE(PumpUntil([&] { return Members(a, lobby).size() == 2; }));
  send(second, Request(kSetData, {Text("mode"), Text("raw")}), "not the owner");
  send(second, Request(kSetMemberData, {Text(std::string(256, 'k')), Text("v")}), "data key of 256 bytes");
  send(second, Request(kChat, {Text(std::string(4097, 'x'))}), "chat entry of 4097 bytes");
  send(second, Request(kSetLimit, {{1, 0}}), "malformed request");
  send(second, Request(kInvite, {U32(4343), U32(0)}), "malformed request");
  // An invite carries no inviter: the host names the member the connection joined as.
  StandInLog().clear();
  enet_peer_send(second, 0, enet_packet_create(Request(kInvite, {U32(4343), U32(0), U32(0)}).data(), 13,
                                               ENET_PACKET_FLAG_RELIABLE));
  enet_host_flush(raw);
  User& invitee = Add(Process(), 4343);
  ASSERT_TRUE(PumpUntil([&] { return !invitee.watcher->invites.empty(); }));
  EXPECT_EQ(invitee.watcher->invites[0].m_ulSteamIDUser, CSteamID::FromAccount(777).ConvertToUint64());
  StandInLog().clear();
  enet_peer_send(second, 0, enet_packet_create("\x05\x01\x00\x00\x00x", 6, ENET_PACKET_FLAG_RELIABLE));
  enet_host_flush(raw);
  EXPECT_EQ(answers, (std::vector<uint32_t>{k_EChatRoomEnterResponseNotAllowed, k_EChatRoomEnterResponseSuccess}));
  ASSERT_TRUE(PumpUntil([&] { return !a.watcher->chat.empty(); }));
  EXPECT_TRUE(StandInLog().empty());
  EXPECT_EQ(Data(a, lobby, "mode"), "coop");
  EXPECT_EQ(a.watcher->chat.back().m_ulSteamIDUser, CSteamID::FromAccount(777).ConvertToUint64());
  {
    ClientScope scope(*a.client);
    EXPECT_EQ(SteamMatchmaking()->GetLobbyMemberLimit(lobby), 3);
  }
  enet_host_destroy(raw);
}

// The host runs in a child process until the test lets it go or kills it; it invites a user of this process
// and one who never comes.
TEST_F(HostedLobbyTest, AChildProcessHostIsFoundJoinedAndInvitesAndItsFilesGoWhenItIsKilled) {
  VyrTest::ChildLobbyHost child;
  ASSERT_TRUE(child.Start(folder_, "4242", [] {
    LobbyWatcher watcher;
    watcher.createResult.Set(SteamMatchmaking()->CreateLobby(k_ELobbyTypePublic, 4), &watcher,
                             &LobbyWatcher::OnCreated);
    SteamAPI_RunCallbacks();
    if (watcher.created.empty()) return uint64_t{0};
    const uint64_t id = watcher.created[0].m_ulSteamIDLobby;
    SteamMatchmaking()->SetLobbyData(CSteamID(id), "name", "child");
    for (AccountID_t invitee : {5151u, 9999u})
      if (!SteamMatchmaking()->InviteUserToLobby(CSteamID(id), CSteamID::FromAccount(invitee))) return uint64_t{0};
    return id;
  }));
  const uint64_t id = child.LobbyId();
  const CSteamID lobby(id);

  auto guestProcess = Process();
  User& b = Add(guestProcess, 5151);
  // The host lists its lobby at once and its data with its next service: a search may come between the two.
  EXPECT_TRUE(PumpUntil([&] { return Search(b, "name", "child") == std::vector<CSteamID>{lobby}; }));
  ASSERT_TRUE(PumpUntil([&] { return !b.watcher->invites.empty(); }));
  EXPECT_EQ(b.watcher->invites[0].m_ulSteamIDUser, CSteamID::FromAccount(4242).ConvertToUint64());
  EXPECT_EQ(b.watcher->invites[0].m_ulSteamIDLobby, id);
  EXPECT_EQ(InviteFiles().size(), 1u);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  EXPECT_EQ(Members(b, lobby), (std::vector<AccountID_t>{4242u, b.client->Account()}));
  EXPECT_EQ(Data(b, lobby, "name"), "child");
  {
    ClientScope scope(*b.client);
    SteamMatchmaking()->LeaveLobby(lobby);
  }
  Pump();

  // Killed, the host leaves its entry and its waiting invite behind: the next search skips and removes the entry,
  // and the invite of a lobby no longer hosted goes too.
  child.Kill();
  EXPECT_EQ(InviteFiles().size(), 1u);
  StandInLog().clear();
  EXPECT_TRUE(Search(b, nullptr, nullptr).empty());
  EXPECT_EQ(LogLinesWith("of a host no longer running removed"), 1u);
  EXPECT_EQ(LogLinesWith("of a lobby no longer hosted removed"), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
  EXPECT_EQ(b.watcher->invites.size(), 1u);
}

TEST_F(HostedLobbyTest, MalformedEntriesAreSkipped) {
  auto process = Process();
  User& b = Add(process);
  struct Case {
    const char* name;
    std::string text;
  };
  const std::string id = std::to_string(HostedLobbyId(P2PEndpoint{0x7f000001u, 4000}));
  const std::string pid = std::to_string(::getppid());
  const Case cases[] = {
      {"01870000000000aa.lobby", "lobby " + id + "\npid " + pid + "\nmembers 1\nlimit 4\ntype 2\njoinable 1\n"},
      {"0187000000000000.lobby", "lobby 0\npid " + pid + "\nmembers 1\nlimit 4\ntype 2\njoinable 1\n"},
      {"something.lobby", "lobby " + id + "\n"},
  };
  char name[32];
  std::snprintf(name, sizeof(name), "%016llx.lobby", static_cast<unsigned long long>(std::stoull(id)));
  const std::vector<std::pair<std::string, std::string>> files = {
      {cases[0].name, cases[0].text},  // the name is not its id
      {cases[1].name, cases[1].text},  // no host in the id
      {cases[2].name, cases[2].text},  // not an entry name at all
      {name, "lobby " + id + "\npid " + pid + "\nmembers 1\nlimit 4\ntype 2\njoinable 1\ndata 6d zz\n"},
  };
  for (const auto& [file, text] : files) {
    std::ofstream out(folder_ + "/" + file);
    out << text;
  }
  StandInLog().clear();
  EXPECT_TRUE(Search(b, nullptr, nullptr).empty());
  EXPECT_EQ(LogLinesWith("is malformed and skipped"), 3u);
  // A well-formed entry of a live host is listed.
  {
    std::ofstream out(folder_ + "/" + name);
    out << "lobby " << id << "\npid " << pid << "\nmembers 2\nlimit 4\ntype 2\njoinable 1\ndata 6d 6f6b\n";
  }
  EXPECT_EQ(Search(b, "m", "ok"), std::vector<CSteamID>{CSteamID(std::stoull(id))});
  EXPECT_EQ(Data(b, CSteamID(std::stoull(id)), "m"), "ok");
}

// A member of another process hears of a burst of changes once per service of the host, not once per change, and
// still ends up with the last value.
TEST_F(HostedLobbyTest, ABurstOfChangesReachesAMemberOfAnotherProcessAsOneUpdate) {
  auto hostProcess = Process(), guestProcess = Process();
  User& a = Add(hostProcess);
  User& b = Add(guestProcess);
  const CSteamID lobby = Create(a, 4);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  ASSERT_TRUE(PumpUntil([&] { return !a.watcher->chatUpdates.empty(); }));
  for (int i = 0; i < 20; ++i) Pump();
  const size_t before = b.watcher->dataUpdates.size();
  {
    ClientScope scope(*a.client);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(SteamMatchmaking()->SetLobbyData(lobby, "n", std::to_string(i).c_str()));
  }
  ASSERT_TRUE(PumpUntil([&] { return Data(b, lobby, "n") == "999"; }));
  for (int i = 0; i < 20; ++i) Pump();
  EXPECT_EQ(b.watcher->dataUpdates.size() - before, 1u);
  EXPECT_EQ(b.watcher->dataUpdates.back().m_ulSteamIDMember, lobby.ConvertToUint64());
  // A chat entry sent after changes arrives after them.
  {
    ClientScope scope(*a.client);
    ASSERT_TRUE(SteamMatchmaking()->SetLobbyData(lobby, "n", "last"));
    ASSERT_TRUE(SteamMatchmaking()->SendLobbyChatMsg(lobby, "go", 2));
  }
  std::string seenAtChat;
  ASSERT_TRUE(PumpUntil([&] {
    if (b.watcher->chat.empty()) return false;
    if (seenAtChat.empty()) seenAtChat = Data(b, lobby, "n");
    return true;
  }));
  EXPECT_EQ(seenAtChat, "last");
}

// Connections to a lobby's host that never ask to join are dropped after the join time-out, so that idle connections
// take no places; a player joining afterwards gets in.
TEST_F(HostedLobbyTest, ConnectionsThatNeverJoinAreDroppedAfterTheJoinTimeOut) {
  auto hostProcess = Process();
  User& a = Add(hostProcess);
  const CSteamID lobby = Create(a, 3);
  P2PEndpoint host;
  ASSERT_TRUE(HostedLobbyHost(lobby.ConvertToUint64(), &host));
  ENetAddress any;
  enet_address_set_host_ip(&any, "127.0.0.1");
  any.port = 0;
  constexpr size_t kIdle = 12;
  ENetHost* raw = enet_host_create(&any, kIdle, 1, 0, 0);
  ASSERT_NE(raw, nullptr);
  ENetAddress to;
  to.host = htonl(host.address);
  to.port = host.port;
  StandInLog().clear();
  for (size_t i = 0; i < kIdle; ++i) ASSERT_NE(enet_host_connect(raw, &to, 1, 0), nullptr);
  size_t up = 0, dropped = 0;
  ASSERT_TRUE(PumpUntil([&] {
    ENetEvent e;
    while (enet_host_service(raw, &e, 0) > 0) {
      if (e.type == ENET_EVENT_TYPE_CONNECT) ++up;
      if (e.type == ENET_EVENT_TYPE_DISCONNECT) ++dropped;
    }
    return dropped == kIdle;
  }));
  EXPECT_EQ(up, kIdle);
  EXPECT_EQ(LogLinesWith("that did not join within 5 s dropped"), kIdle);
  enet_host_destroy(raw);
  User& b = Add(Process());
  EXPECT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
}

// The resident set of a process, in kilobytes; 0 when it cannot be read.
size_t ResidentKilobytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
  return 0;
}

// A hostile member of the lobby of a child process fills its member data and then sets and removes one key thousands
// of times while it takes nothing the host sends it: every change was a whole lobby state for it, queued without
// bound. The host sends one state per service, and none while a megabyte waits for the member; the member's link,
// silent, times out. The host's memory stays within a few states, and the other member hears the hostile one left.
TEST_F(HostedLobbyTest, AMemberThatTakesNoneOfItsUpdatesWhileFloodingChangesIsDroppedAndTheHostStaysSmall) {
  VyrTest::ChildLobbyHost child;
  ASSERT_TRUE(child.Start(folder_, "4242", [] {
    LobbyWatcher watcher;
    watcher.createResult.Set(SteamMatchmaking()->CreateLobby(k_ELobbyTypePublic, 4), &watcher,
                             &LobbyWatcher::OnCreated);
    SteamAPI_RunCallbacks();
    return watcher.created.empty() ? uint64_t{0} : watcher.created[0].m_ulSteamIDLobby;
  }));
  const CSteamID lobby(child.LobbyId());

  P2PEndpoint host;
  ASSERT_TRUE(HostedLobbyHost(lobby.ConvertToUint64(), &host));
  ENetAddress any;
  enet_address_set_host_ip(&any, "127.0.0.1");
  any.port = 0;
  ENetHost* raw = enet_host_create(&any, 1, 1, 0, 0);
  ASSERT_NE(raw, nullptr);
  raw->maximumPacketSize = 8 * 1024 * 1024;
  ENetAddress to;
  to.host = htonl(host.address);
  to.port = host.port;
  ENetPeer* peer = enet_host_connect(raw, &to, 1, 0);
  ASSERT_NE(peer, nullptr);
  auto send = [&](const std::vector<uint8_t>& bytes, uint32_t flags) {
    enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), flags));
    enet_host_flush(raw);
  };
  // Connected and joined, taking what comes until its own data is in the lobby's state: 60 values of 8000 bytes, each
  // sent once the state holding the one before has come. Sent at once, they would make a whole state per service of
  // the host while they arrive, which a busy machine delivers slowly enough to drop this member before its flood. The
  // other member joins after that, so that it is sent one large state rather than sixty growing ones.
  bool joined = false;
  size_t largestState = 0;
  int sentValues = 0;
  size_t stateWhenSent = 0;
  ASSERT_TRUE(PumpUntil([&] {
    ENetEvent e;
    while (enet_host_service(raw, &e, 0) > 0) {
      if (e.type == ENET_EVENT_TYPE_CONNECT) send(Request(kJoin, {U32(6666), {0, 0}}), ENET_PACKET_FLAG_RELIABLE);
      if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
      if (e.packet->dataLength == 5 && e.packet->data[0] == kAnswer) joined = e.packet->data[1] == 1;
      if (e.packet->data[0] == 21) largestState = std::max(largestState, e.packet->dataLength);
      enet_packet_destroy(e.packet);
    }
    if (joined && sentValues < 60 && (sentValues == 0 || largestState > stateWhenSent)) {
      stateWhenSent = largestState;
      send(Request(kSetMemberData, {Text("d" + std::to_string(sentValues)), Text(std::string(8000, 'x'))}),
           ENET_PACKET_FLAG_RELIABLE);
      ++sentValues;
    }
    return largestState > 400000;
  }));
  User& b = Add(Process(), 5151);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  ASSERT_TRUE(PumpUntil([&] { return Members(b, lobby).size() == 3; }));
  const size_t baseline = ResidentKilobytes(child.Pid());
  ASSERT_GT(baseline, 0u);

  // From now on it takes nothing (no service: no acknowledgement) and sends its changes in bursts of a hundred, each
  // burst once the host has told the other member of the last one.
  int bursts = 0;
  while (Members(b, lobby).size() == 3 && bursts < 30) {
    const size_t heard = b.watcher->dataUpdates.size();
    for (int i = 0; i < 50; ++i) {
      send(Request(kSetMemberData, {Text("flip"), Text("1")}), ENET_PACKET_FLAG_UNSEQUENCED);
      send(Request(kSetMemberData, {Text("flip"), Text("")}), ENET_PACKET_FLAG_UNSEQUENCED);
    }
    ++bursts;
    ASSERT_TRUE(PumpUntil([&] { return b.watcher->dataUpdates.size() > heard || Members(b, lobby).size() == 2; }));
  }
  ASSERT_TRUE(PumpUntil([&] { return Members(b, lobby).size() == 2; })) << "the flooding member is dropped";
  // Unbounded, the queue would grow by a whole state (half a megabyte) a change. AddressSanitizer's quarantine (256 MB
  // by default) keeps the memory of the states the host let go besides.
#if defined(__SANITIZE_ADDRESS__)
  constexpr size_t kGrowthKilobytes = (64 + 256) * 1024;
#else
  constexpr size_t kGrowthKilobytes = 64 * 1024;
#endif
  const size_t after = ResidentKilobytes(child.Pid());
  EXPECT_LT(after, baseline + kGrowthKilobytes) << "the host grew from " << baseline << " kB to " << after << " kB";
  bool told = false;
  for (const LobbyChatUpdate_t& update : b.watcher->chatUpdates)
    told = told || (update.m_ulSteamIDUserChanged == CSteamID::FromAccount(6666).ConvertToUint64() &&
                    update.m_rgfChatMemberStateChange == k_EChatMemberStateChangeDisconnected);
  EXPECT_TRUE(told);
  enet_host_destroy(raw);
}

// A member's peer-to-peer messages to a host in a child process that never takes them, sent by a bare peer that joined
// the host's lobby and was accepted as any member is: they were queued without bound while a battle takes ten a frame.
// The host closes the connection once a few thousand wait, telling the peer why, and its memory stays within them.
TEST_F(HostedLobbyTest, APeerWhoseMessagesTheHostNeverTakesIsClosedOnceThousandsWaitAndTheHostStaysSmall) {
  VyrTest::ChildLobbyHost child;
  ASSERT_TRUE(child.Start(folder_, "4242", [] {
    // Accepts every request from a lobby member and reads nothing.
    struct Acceptor {
      void On(SteamNetConnectionStatusChangedCallback_t* change) {
        if (change->m_info.m_eState == k_ESteamNetworkingConnectionState_Connecting &&
            change->m_info.m_hListenSocket != k_HSteamListenSocket_Invalid)
          SteamNetworkingSockets()->AcceptConnection(change->m_hConn);
      }
      CCallback<Acceptor, SteamNetConnectionStatusChangedCallback_t> callback{this, &Acceptor::On};
    };
    static Acceptor* acceptor = new Acceptor;
    (void)acceptor;
    if (SteamNetworkingSockets()->CreateListenSocketP2P(0, 0, nullptr) == k_HSteamListenSocket_Invalid) return uint64_t{0};
    LobbyWatcher watcher;
    watcher.createResult.Set(SteamMatchmaking()->CreateLobby(k_ELobbyTypePublic, 4), &watcher,
                             &LobbyWatcher::OnCreated);
    SteamAPI_RunCallbacks();
    return watcher.created.empty() ? uint64_t{0} : watcher.created[0].m_ulSteamIDLobby;
  }));
  const CSteamID lobby(child.LobbyId());
  P2PEndpoint lobbyHost;
  ASSERT_TRUE(HostedLobbyHost(lobby.ConvertToUint64(), &lobbyHost));

  // The bare peer joins as member 6666 whose peer-to-peer host is its second ENet host.
  constexpr uint32_t kAccount = 6666;
  VyrTest::RawPeer link(1, 1), p2p(1, 2);
  ASSERT_TRUE(link.Ok() && p2p.Ok());
  ENetPeer* member = link.Connect(lobbyHost);
  ASSERT_NE(member, nullptr);
  bool asked = false;
  ASSERT_TRUE(PumpUntil([&] {
    link.Service();
    if (link.seen.connected && !asked) {
      link.Send(member, VyrTest::RawPeer::JoinRequest(kAccount, p2p.Port()));
      asked = true;
    }
    return link.JoinAnswer() != 0;
  }));
  ASSERT_EQ(link.JoinAnswer(), static_cast<uint32_t>(k_EChatRoomEnterResponseSuccess));
  // Where the host listens, as another member learns it.
  auto guestProcess = Process();
  User& b = Add(guestProcess, 5151);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  P2PEndpoint hostP2P;
  ASSERT_TRUE(PumpUntil([&] {
    link.Service();
    return guestProcess->SharesLobby(5151, 4242, &hostP2P);
  }));
  ENetPeer* out = p2p.Connect(hostP2P, kAccount);
  ASSERT_NE(out, nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    link.Service();
    p2p.Service();
    return p2p.WasAccepted();
  })) << "the host accepts the member's request";
  const size_t baseline = ResidentKilobytes(child.Pid());
  ASSERT_GT(baseline, 0u);

  // Three times what the host keeps waiting (4096 messages) of 2000 bytes each, a batch per round.
  constexpr size_t kFlood = 3 * 4096;
  const std::vector<uint8_t> message = VyrTest::RawPeer::P2PMessage(std::string(2000, 'f'));
  size_t sent = 0;
  ASSERT_TRUE(PumpUntil([&] {
    for (int i = 0; i < 64 && sent < kFlood; ++i, ++sent) p2p.Send(out, message);
    link.Service();
    p2p.Service();
    return p2p.seen.dropped > 0;
  })) << "the host never closed the flooding connection after " << sent << " messages";
  ASSERT_EQ(p2p.seen.dropData.size(), 1u);
  EXPECT_EQ(p2p.seen.dropData[0], VyrTest::RawPeer::kClosedByPeer | k_ESteamNetConnectionEnd_Misc_Generic)
      << "closed for what waits, not timed out";
  // What waits is about 8 MB; AddressSanitizer's quarantine keeps the freed messages' memory besides.
  // Under ThreadSanitizer the shadow of every byte touched outweighs what waits, so only the close
  // above is checked there.
#if !defined(__SANITIZE_THREAD__)
#if defined(__SANITIZE_ADDRESS__)
  constexpr size_t kGrowthKilobytes = 40 * 1024;
#else
  constexpr size_t kGrowthKilobytes = 16 * 1024;
#endif
  const size_t after = ResidentKilobytes(child.Pid());
  EXPECT_LT(after, baseline + kGrowthKilobytes) << "the host grew from " << baseline << " kB to " << after << " kB";
#endif
  EXPECT_EQ(link.seen.dropped, 0u) << "the lobby keeps the member";
}

// A bare member of `lobby`'s host, joined as `account` and serviced by the test.
ENetPeer* JoinAsRawMember(VyrTest::RawPeer& raw, CSteamID lobby, uint32_t account,
                          const std::function<bool(const std::function<bool()>&)>& pumpUntil) {
  P2PEndpoint host;
  if (!HostedLobbyHost(lobby.ConvertToUint64(), &host)) return nullptr;
  ENetPeer* peer = raw.Connect(host);
  if (!peer) return nullptr;
  bool asked = false;
  const bool answered = pumpUntil([&] {
    raw.Service();
    if (raw.seen.connected && !asked) {
      raw.Send(peer, VyrTest::RawPeer::JoinRequest(account, 0));
      asked = true;
    }
    return raw.JoinAnswer() != 0;
  });
  return answered && raw.JoinAnswer() == static_cast<uint32_t>(k_EChatRoomEnterResponseSuccess) ? peer : nullptr;
}

size_t ChatFrom(const LobbyWatcher& watcher, AccountID_t account) {
  return static_cast<size_t>(std::count_if(watcher.chat.begin(), watcher.chat.end(), [&](const LobbyChatMsg_t& msg) {
    return msg.m_ulSteamIDUser == CSteamID::FromAccount(account).ConvertToUint64();
  }));
}

// A member's burst of twenty thousand chat entries was taken whole by one service of the host: the host's frame, and
// its join time-out with it, stood still while the burst lasted, and the other members' requests waited behind it. One
// service takes a share of each connection now and leaves the rest in ENet for the next ones: another member's entry,
// sent once the burst is being taken, goes ahead of most of it, and every entry of the burst still comes.
TEST_F(HostedLobbyTest, AMembersBurstIsTakenAShareAServiceWhileAnotherMembersEntryGoesAhead) {
  auto hostProcess = Process(), guestProcess = Process();
  User& a = Add(hostProcess);
  User& b = Add(guestProcess);
  const CSteamID lobby = Create(a, 4);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  constexpr AccountID_t kFlooder = 6666;
  VyrTest::RawPeer flooder(1, 1);
  ASSERT_TRUE(flooder.Ok());
  ENetPeer* link = JoinAsRawMember(flooder, lobby, kFlooder, [&](const auto& done) { return PumpUntil(done); });
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Members(a, lobby).size() == 3; }));

  constexpr size_t kBurst = 20000;
  for (size_t i = 0; i < kBurst; ++i) flooder.Send(link, Request(kChat, {Text("f" + std::to_string(i))}));
  size_t last = a.watcher->chat.size(), mostInOneService = 0, burstBeforeHonest = 0;
  bool honestSent = false;
  ASSERT_TRUE(PumpUntil([&] {
    flooder.Service();
    mostInOneService = std::max(mostInOneService, a.watcher->chat.size() - last);
    last = a.watcher->chat.size();
    const size_t burst = ChatFrom(*a.watcher, kFlooder);
    if (!honestSent && burst > 0) {
      ClientScope scope(*b.client);
      honestSent = SteamMatchmaking()->SendLobbyChatMsg(lobby, "honest", 6);
    }
    if (burstBeforeHonest == 0 && ChatFrom(*a.watcher, b.client->Account()) > 0) burstBeforeHonest = burst;
    return burst == kBurst && burstBeforeHonest > 0;
  })) << ChatFrom(*a.watcher, kFlooder) << " of the burst came";
  EXPECT_TRUE(honestSent);
  EXPECT_LE(mostInOneService, 200u) << "entries one service of the host took";
  EXPECT_LT(burstBeforeHonest, kBurst / 4) << "entries of the burst taken before the other member's";
  EXPECT_EQ(ChatFrom(*a.watcher, b.client->Account()), 1u);
}

// A member of another process beside a member that fills its data with half a megabyte, then changes it and chats
// hundreds of times at once while it takes what comes: each chat entry sent every member the lobby's whole state
// first, more than a link carries, and the honest member was dropped as too slow. A member is sent one state per
// service of the host, none while a megabyte it was sent is on its way: the honest one stays and hears every entry.
TEST_F(HostedLobbyTest, AnHonestMemberStaysWhileAnotherFloodsItsMemberDataAndChat) {
  VyrTest::ChildLobbyHost child;
  ASSERT_TRUE(child.Start(folder_, "4242", [] {
    LobbyWatcher watcher;
    watcher.createResult.Set(SteamMatchmaking()->CreateLobby(k_ELobbyTypePublic, 4), &watcher,
                             &LobbyWatcher::OnCreated);
    SteamAPI_RunCallbacks();
    return watcher.created.empty() ? uint64_t{0} : watcher.created[0].m_ulSteamIDLobby;
  }));
  const CSteamID lobby(child.LobbyId());
  constexpr AccountID_t kFlooder = 6666;
  VyrTest::RawPeer flooder(1, 1);
  ASSERT_TRUE(flooder.Ok());
  ENetPeer* link = JoinAsRawMember(flooder, lobby, kFlooder, [&](const auto& done) { return PumpUntil(done); });
  ASSERT_NE(link, nullptr);
  for (int i = 0; i < 60; ++i)
    flooder.Send(link, Request(kSetMemberData, {Text("d" + std::to_string(i)), Text(std::string(8000, 'x'))}));
  auto largestState = [&] {
    size_t largest = 0;
    for (const std::vector<uint8_t>& packet : flooder.seen.received)
      if (packet[0] == VyrTest::RawPeer::kSnapshot) largest = std::max(largest, packet.size());
    return largest;
  };
  ASSERT_TRUE(PumpUntil([&] {
    flooder.Service();
    return largestState() > 480000;
  }));
  User& b = Add(Process(), 5151);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  ASSERT_TRUE(PumpUntil([&] {
    flooder.Service();
    return Members(b, lobby).size() == 3;
  }));

  constexpr size_t kRounds = 400;
  for (size_t i = 0; i < kRounds; ++i) {
    flooder.Send(link, Request(kSetMemberData, {Text("flip"), Text(i % 2 ? "" : "1")}));
    flooder.Send(link, Request(kChat, {Text("f" + std::to_string(i))}));
  }
  ASSERT_TRUE(PumpUntil([&] {
    flooder.Service();
    return ChatFrom(*b.watcher, kFlooder) == kRounds || !b.watcher->kicked.empty();
  })) << ChatFrom(*b.watcher, kFlooder) << " entries heard";
  EXPECT_TRUE(b.watcher->kicked.empty()) << "the honest member was dropped";
  EXPECT_EQ(ChatFrom(*b.watcher, kFlooder), kRounds);
  EXPECT_EQ(Members(b, lobby).size(), 3u);
}

// Requests a member sent while its host's main thread was away (a slow frame) are kept by the host's pump and handed
// out at once when it comes back. Past a connection's share they are held back for the next services, within a bound:
// a connection that has more waiting is dropped with a line, and the other members stay.
TEST_F(HostedLobbyTest, AFloodKeptWhileTheHostWasAwayIsHeldWithinABoundAndItsSenderDropped) {
  auto hostProcess = Process(), guestProcess = Process();
  User& a = Add(hostProcess);
  User& b = Add(guestProcess);
  const CSteamID lobby = Create(a, 4);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  constexpr AccountID_t kFlooder = 6666;
  VyrTest::RawPeer flooder(1, 1);
  ASSERT_TRUE(flooder.Ok());
  ENetPeer* link = JoinAsRawMember(flooder, lobby, kFlooder, [&](const auto& done) { return PumpUntil(done); });
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Members(a, lobby).size() == 3; }));

  // The host's main thread stands still from here while the flooder sends 6 MB, until the host's pump has taken and
  // acknowledged all of it; the other member runs on.
  constexpr size_t kFlood = 1600;
  for (size_t i = 0; i < kFlood; ++i) flooder.Send(link, Request(kChat, {Text(std::string(4000, 'f'))}));
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool acknowledged = false;
  while (!acknowledged && std::chrono::steady_clock::now() < giveUp) {
    flooder.Service();
    {
      ClientScope scope(*b.client);
      SteamAPI_RunCallbacks();
    }
    acknowledged = enet_list_empty(&link->outgoingCommands) && enet_list_empty(&link->sentReliableCommands);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(acknowledged) << "the host's pump took the flood";
  StandInLog().clear();
  ASSERT_TRUE(PumpUntil([&] {
    flooder.Service();
    return Members(a, lobby).size() == 2;
  }));
  EXPECT_EQ(LogLinesWith("bytes of its requests wait past its share"), 1u);
  EXPECT_LT(ChatFrom(*a.watcher, kFlooder), kFlood / 2) << "entries of the flood taken";
  const std::vector<AccountID_t> members = Members(a, lobby);
  EXPECT_NE(std::find(members.begin(), members.end(), b.client->Account()), members.end());
  EXPECT_TRUE(PumpUntil([&] { return Members(b, lobby).size() == 2; })) << "the other member hears it left";
  EXPECT_TRUE(b.watcher->kicked.empty());
}

// The host of a lobby another process joined floods its member with chat entries: the member's frame took them all
// at once. It takes a bounded number of the host's messages a frame now, and the rest in the next ones.
TEST_F(HostedLobbyTest, AHostsFloodReachesItsMemberABoundedNumberAFrame) {
  VyrTest::RawPeer host(2, 1);
  ASSERT_TRUE(host.Ok());
  const CSteamID lobby(HostedLobbyId(P2PEndpoint{0x7f000001u, host.Port()}));
  User& b = Add(Process(), 5151);
  const size_t before = b.watcher->joined.size();
  {
    ClientScope scope(*b.client);
    b.watcher->joinResult.Set(SteamMatchmaking()->JoinLobby(lobby), b.watcher.get(), &LobbyWatcher::OnJoined);
  }
  constexpr uint32_t kOwner = 4242;
  ENetPeer* member = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    host.Service();
    for (const std::vector<uint8_t>& request : host.seen.received)
      if (!member && request.size() == 7 && request[0] == kJoin) {
        member = host.seen.lastConnected;
        VyrTest::ByteBuilder state;
        state.U8(VyrTest::RawPeer::kSnapshot).U32(static_cast<uint32_t>(lobby.ConvertToUint64()))
            .U32(static_cast<uint32_t>(lobby.ConvertToUint64() >> 32)).U32(k_ELobbyTypePublic).U32(4).U8(1).U32(kOwner)
            .U32(2).U32(kOwner).U32(0x7f000001u).U16(0).U32(0).U32(5151).U32(0x7f000001u).U16(0).U32(0).U32(0);
        host.Send(member, state.data);
        host.Send(member, VyrTest::ByteBuilder().U8(VyrTest::RawPeer::kAnswer).U32(k_EChatRoomEnterResponseSuccess).data);
      }
    return b.watcher->joined.size() > before;
  }));
  ASSERT_EQ(b.watcher->joined.back().m_EChatRoomEnterResponse, static_cast<uint32_t>(k_EChatRoomEnterResponseSuccess));
  constexpr size_t kFlood = 20000;
  for (uint32_t i = 0; i < kFlood; ++i)
    host.Send(member, VyrTest::ByteBuilder().U8(kChatEntry).U32(i).U32(kOwner).Str("h").data, ENET_PACKET_FLAG_RELIABLE);
  size_t last = 0, most = 0;
  ASSERT_TRUE(PumpUntil([&] {
    host.Service();
    most = std::max(most, b.watcher->chat.size() - last);
    last = b.watcher->chat.size();
    return b.watcher->chat.size() == kFlood;
  })) << b.watcher->chat.size() << " of the flood came";
  EXPECT_LE(most, 1000u) << "entries one frame of the member took";
}

// A host that dies leaves its entry behind: a player who tries to join it is told at once that it is gone, the entry
// goes, and the members it had hear that they lost it.
// A lobby that a child process hosts.
CSteamID HostInAChild(VyrTest::ChildLobbyHost& child, const std::string& folder) {
  EXPECT_TRUE(child.Start(folder, "4242", [] {
    LobbyWatcher watcher;
    watcher.createResult.Set(SteamMatchmaking()->CreateLobby(k_ELobbyTypePublic, 4), &watcher,
                             &LobbyWatcher::OnCreated);
    SteamAPI_RunCallbacks();
    return watcher.created.empty() ? uint64_t{0} : watcher.created[0].m_ulSteamIDLobby;
  }));
  return CSteamID(child.LobbyId());
}

TEST_F(HostedLobbyTest, ALobbyWhoseHostDiedWithNoMemberIsRefusedAtOnceAndItsEntryGoes) {
  VyrTest::ChildLobbyHost child;
  const CSteamID lobby = HostInAChild(child, folder_);
  child.Kill();

  User& c = Add(Process(), 5252);
  StandInLog().clear();
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(Join(c, lobby), k_EChatRoomEnterResponseDoesntExist);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1)) << "no wait for a dead host";
  EXPECT_EQ(LogLinesWith("may not join: the host is no longer running"), 1u);
  EXPECT_EQ(LogLinesWith("of a host no longer running removed"), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(folder_));

  // With the entry gone only the host's address is left to try: a join to it is told it failed once the host leaves
  // it unanswered for a few seconds, not after ENet's half minute.
  User& d = Add(Process(), 5353);
  StandInLog().clear();
  EXPECT_EQ(Join(d, lobby), k_EChatRoomEnterResponseDoesntExist);
  EXPECT_EQ(LogLinesWith("may not join: the host cannot be reached"), 1u);
}

// A platform lobby outlives its owner: once the host's link is silent, its first member left hosts the lobby on under
// its id as the owner, hears that the host dropped out, and lists it again, so that a player who kept the id (the dead
// host's rejoin) reaches it there.
TEST_F(HostedLobbyTest, ALobbyWhoseHostDiedLivesOnWithItsFirstMemberAsOwnerUnderItsId) {
  VyrTest::ChildLobbyHost child;
  const CSteamID lobby = HostInAChild(child, folder_);
  User& b = Add(Process(), 5151);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  StandInLog().clear();
  child.Kill();

  auto hostLeft = [&] {
    return std::any_of(b.watcher->chatUpdates.begin(), b.watcher->chatUpdates.end(), [&](const LobbyChatUpdate_t& u) {
      return u.m_ulSteamIDLobby == lobby.ConvertToUint64() &&
             u.m_ulSteamIDUserChanged == CSteamID::FromAccount(4242).ConvertToUint64() &&
             u.m_rgfChatMemberStateChange == k_EChatMemberStateChangeDisconnected;
    });
  };
  ASSERT_TRUE(PumpUntil(hostLeft)) << "the member hears its host dropped out";
  EXPECT_TRUE(b.watcher->kicked.empty()) << "it stays in the lobby";
  EXPECT_EQ(LogLinesWith("hosts it now"), 1u);
  {
    ClientScope scope(*b.client);
    EXPECT_EQ(SteamMatchmaking()->GetLobbyOwner(lobby), CSteamID::FromAccount(5151));
    EXPECT_EQ(SteamMatchmaking()->GetNumLobbyMembers(lobby), 1);
  }
  // Its entry, under the lobby's id, leads elsewhere than the id's own address.
  const std::string entry = folder_ + "/" + [&] {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.lobby", static_cast<unsigned long long>(lobby.ConvertToUint64()));
    return std::string(name);
  }();
  std::ifstream in(entry);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("lobby " + std::to_string(lobby.ConvertToUint64()) + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nhost "), std::string::npos) << text;

  // A player of another process joins it by the id alone.
  User& d = Add(Process(), 5353);
  EXPECT_EQ(Join(d, lobby), k_EChatRoomEnterResponseSuccess);
  ASSERT_TRUE(PumpUntil([&] {
    ClientScope scope(*d.client);
    return SteamMatchmaking()->GetNumLobbyMembers(lobby) == 2;
  }));
  ClientScope scope(*d.client);
  EXPECT_EQ(SteamMatchmaking()->GetLobbyOwner(lobby), CSteamID::FromAccount(5151));
}

// The heir hosts the lobby on in its own process; a member of a third process follows it there without being told it
// was kicked, and its place is kept meanwhile. A member that never follows is dropped once a link would have noticed.
TEST_F(HostedLobbyTest, AMemberOfAThirdProcessFollowsTheLobbyToItsHeirAndOneThatNeverComesIsDropped) {
  VyrTest::ChildLobbyHost child;
  const CSteamID lobby = HostInAChild(child, folder_);
  User& b = Add(Process(), 5151);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  User& c = Add(Process(), 6161);
  ASSERT_EQ(Join(c, lobby), k_EChatRoomEnterResponseSuccess);
  constexpr AccountID_t kSilent = 7171;
  VyrTest::RawPeer silent(1, 1);
  ASSERT_TRUE(silent.Ok());
  ASSERT_NE(JoinAsRawMember(silent, lobby, kSilent, [&](const auto& done) { return PumpUntil(done); }), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Members(c, lobby).size() == 4; }));
  StandInLog().clear();
  child.Kill();

  auto heard = [&](User& user, AccountID_t account) {
    return std::any_of(user.watcher->chatUpdates.begin(), user.watcher->chatUpdates.end(), [&](const auto& u) {
      return u.m_ulSteamIDUserChanged == CSteamID::FromAccount(account).ConvertToUint64() &&
             u.m_rgfChatMemberStateChange == k_EChatMemberStateChangeDisconnected;
    });
  };
  ASSERT_TRUE(PumpUntil([&] { return LogLinesWith("followed it to its new host") == 1; })) << "c follows";
  EXPECT_EQ(LogLinesWith("account 5151 hosts it now"), 1u);
  EXPECT_TRUE(heard(b, 4242));
  ASSERT_TRUE(PumpUntil([&] { return heard(c, 4242); })) << "the host's owner went, as the heir heard";
  EXPECT_FALSE(heard(b, 6161)) << "the follower was never gone for the heir";
  EXPECT_EQ(Members(b, lobby), (std::vector<AccountID_t>{5151, 6161, kSilent})) << "the silent member's place is kept";
  {
    ClientScope scope(*c.client);
    EXPECT_EQ(SteamMatchmaking()->GetLobbyOwner(lobby), CSteamID::FromAccount(5151));
    EXPECT_TRUE(SteamMatchmaking()->SendLobbyChatMsg(lobby, "here", 5));
  }
  ASSERT_TRUE(PumpUntil([&] { return ChatFrom(*b.watcher, 6161) == 1; })) << "the follower speaks through the heir";

  // The silent member goes once its wait is out, for the heir and the follower alike.
  ASSERT_TRUE(PumpUntil([&] { return heard(b, kSilent) && heard(c, kSilent); }));
  EXPECT_EQ(LogLinesWith("account " + std::to_string(kSilent) + " did not follow it to its new host and is dropped"), 1u);
  EXPECT_EQ(Members(c, lobby), (std::vector<AccountID_t>{5151, 6161}));
  EXPECT_TRUE(b.watcher->kicked.empty());
  EXPECT_TRUE(c.watcher->kicked.empty()) << "the follower was never told it was kicked";
}

}  // namespace

namespace {

TEST(LobbyEntryFolder, IsTheUsersOwnPrivateFolder) {
  const std::filesystem::path runtime = VyrTest::MakeScratchFolder("lobby_runtime");
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string keep = saved ? saved : "";
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  const std::string folder = Steam::LobbyDirectory::DefaultEntryFolder();
  EXPECT_EQ(folder, (runtime / "duskvane-lobbies").string());
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  // A folder others may enter is not used.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec);
  EXPECT_NE(Steam::LobbyDirectory::DefaultEntryFolder(), folder);
  if (saved)
    ::setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace

namespace {

// The user files beside the entry folder, by name.
std::vector<std::string> UserFiles(const std::string& entryFolder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator(entryFolder + "-users", error))
    names.push_back(file.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST_F(HostedLobbyTest, TheUsersOfOtherCopiesOnThisMachineAreTheFriendsWhileTheyRun) {
  // A copy of the program in a child process, as the user "Cleo", whose invite reaches the user here.
  VyrTest::ChildLobbyHost child;
  ASSERT_TRUE(child.Start(folder_, "4242", [] {
    StandIn().persona = "Cleo";
    LobbyWatcher watcher;
    watcher.createResult.Set(SteamMatchmaking()->CreateLobby(k_ELobbyTypeFriendsOnly, 4), &watcher,
                             &LobbyWatcher::OnCreated);
    SteamAPI_RunCallbacks();
    if (watcher.created.empty()) return uint64_t{0};
    const uint64_t id = watcher.created[0].m_ulSteamIDLobby;
    if (!SteamMatchmaking()->InviteUserToLobby(CSteamID(id), CSteamID::FromAccount(5151))) return uint64_t{0};
    return id;
  }));
  auto here = Process();
  User& b = Add(here, 5151);
  Pump();
  EXPECT_EQ(UserFiles(folder_), (std::vector<std::string>{"00001092.user", "0000141f.user"}))
      << "each running user keeps one";

  auto friends = [&] {
    ClientScope scope(*b.client);
    std::vector<AccountID_t> accounts;
    const int n = SteamFriends()->GetFriendCount(k_EFriendFlagImmediate);
    for (int i = 0; i < n; ++i) accounts.push_back(SteamFriends()->GetFriendByIndex(i, k_EFriendFlagImmediate).GetAccountID());
    return accounts;
  };
  EXPECT_EQ(friends(), (std::vector<AccountID_t>{4242u}));
  {
    ClientScope scope(*b.client);
    EXPECT_STREQ(SteamFriends()->GetFriendPersonaName(CSteamID::FromAccount(4242)), "Cleo");
    EXPECT_TRUE(SteamFriends()->HasFriend(CSteamID::FromAccount(4242), k_EFriendFlagImmediate));
    EXPECT_FALSE(SteamFriends()->HasFriend(CSteamID::FromAccount(4242), 0)) << "only immediate friends exist";
    EXPECT_EQ(SteamFriends()->GetFriendCount(0), 0);
    EXPECT_FALSE(SteamFriends()->GetFriendByIndex(1, k_EFriendFlagImmediate).IsValid());
    EXPECT_FALSE(SteamFriends()->GetFriendByIndex(-1, k_EFriendFlagImmediate).IsValid());
    EXPECT_FALSE(SteamFriends()->HasFriend(CSteamID::FromAccount(5151), k_EFriendFlagImmediate)) << "not itself";
  }
  // The friend's invite comes, and it may join the lobby only friends may join.
  ASSERT_TRUE(PumpUntil([&] { return !b.watcher->invites.empty(); }));
  EXPECT_EQ(b.watcher->invites[0].m_ulSteamIDUser, CSteamID::FromAccount(4242).ConvertToUint64());
  ASSERT_EQ(Join(b, CSteamID(child.LobbyId())), k_EChatRoomEnterResponseSuccess);

  // Files that are no user's are removed with a line each, and read no further.
  const std::string users = folder_ + "-users";
  for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
           {"00000007.user", "user 8\npid 1\npersona 41\n"},            // not its own name
           {"00000009.user", "user 9\npid 1\npersona 0a41\n"},          // a control character in the name
           {"0000000a.user", "user 10\npid 1\n"},                       // no name
           {"0000000b.user", "user 11\npid 1\npersona 41\nmore 1\n"}})  // a line too many
    std::ofstream(users + "/" + name) << text;
  StandInLog().clear();
  EXPECT_EQ(friends(), (std::vector<AccountID_t>{4242u}));
  EXPECT_EQ(LogLinesWith("is malformed and removed"), 4u);

  // Killed, the friend leaves its file behind; it goes at the next look, and the friend with it.
  child.Kill();
  StandInLog().clear();
  EXPECT_TRUE(friends().empty());
  EXPECT_EQ(LogLinesWith("Steam user file \"00001092.user\" of a program no longer running removed"), 1u);
  EXPECT_EQ(UserFiles(folder_), (std::vector<std::string>{"0000141f.user"}));
  // A user that stops takes its file along.
  {
    ClientScope scope(*b.client);
    SteamAPI_Shutdown();
  }
  EXPECT_TRUE(UserFiles(folder_).empty());
}
