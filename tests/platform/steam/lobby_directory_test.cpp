#include "platform/steam/lobby_directory.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/stand_in_users.h"

namespace {

using namespace Steam;
using VyrTest::StandInLog;

class LobbyDirectoryTest : public VyrTest::LobbyUsers {};

TEST_F(LobbyDirectoryTest, MembersJoinAndLeaveAndEveryOtherMemberHearsOfIt) {
  User& a = Add();
  User& b = Add();
  User& c = Add();
  const CSteamID lobby = Create(a, 4);
  ASSERT_TRUE(lobby.IsValid());
  EXPECT_EQ(a.watcher->created.back().m_eResult, k_EResultOK);
  EXPECT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  EXPECT_EQ(Join(c, lobby), k_EChatRoomEnterResponseSuccess);
  const std::vector<AccountID_t> all = {a.client->Account(), b.client->Account(), c.client->Account()};
  EXPECT_EQ(Members(a, lobby), all);
  EXPECT_EQ(Members(c, lobby), all);
  // The owner heard of both joins; the second joiner of none (it was not in yet).
  ASSERT_EQ(a.watcher->chatUpdates.size(), 2u);
  EXPECT_EQ(a.watcher->chatUpdates[1].m_ulSteamIDUserChanged, IdOf(*c.client).ConvertToUint64());
  EXPECT_EQ(a.watcher->chatUpdates[1].m_rgfChatMemberStateChange, k_EChatMemberStateChangeEntered);
  EXPECT_TRUE(c.watcher->chatUpdates.empty());

  // The owner leaves: the first member left takes over and both others hear of it.
  {
    ClientScope scope(*a.client);
    SteamMatchmaking()->LeaveLobby(lobby);
    EXPECT_EQ(SteamMatchmaking()->GetNumLobbyMembers(lobby), 0);
  }
  Pump();
  ASSERT_FALSE(c.watcher->chatUpdates.empty());
  EXPECT_EQ(c.watcher->chatUpdates.back().m_ulSteamIDUserChanged, IdOf(*a.client).ConvertToUint64());
  EXPECT_EQ(c.watcher->chatUpdates.back().m_rgfChatMemberStateChange, k_EChatMemberStateChangeLeft);
  {
    ClientScope scope(*c.client);
    EXPECT_EQ(SteamMatchmaking()->GetLobbyOwner(lobby), IdOf(*b.client));
  }
  // A user going away without leaving is a disconnect; the last one out ends the lobby.
  {
    ClientScope scope(*b.client);
    SteamAPI_Shutdown();
  }
  Pump();
  EXPECT_EQ(c.watcher->chatUpdates.back().m_rgfChatMemberStateChange, k_EChatMemberStateChangeDisconnected);
  {
    ClientScope scope(*c.client);
    SteamMatchmaking()->LeaveLobby(lobby);
  }
  EXPECT_EQ(directory->LobbyCount(), 0u);
}

TEST_F(LobbyDirectoryTest, JoinRefusalsAreLoggedAndChangeNothing) {
  User& a = Add();
  User& b = Add();
  User& c = Add();
  User& twin = Add(b.client->Account());  // a second client claiming b's account
  const CSteamID lobby = Create(a, 2);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  // b joining again is no change.
  EXPECT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  const std::vector<AccountID_t> before = Members(a, lobby);
  const size_t heard = a.watcher->chatUpdates.size();

  struct Case {
    const char* name;
    User* user;
    CSteamID lobby;
    uint32_t expected;
    const char* line;
  };
  const Case full[] = {
      {"second claim of an account", &twin, lobby, k_EChatRoomEnterResponseNotAllowed, "already a member"},
      {"over the limit", &c, lobby, k_EChatRoomEnterResponseFull, "the lobby is full"},
      {"unknown lobby", &c, CSteamID(lobby.ConvertToUint64() + 1), k_EChatRoomEnterResponseDoesntExist,
       "no such lobby"},
  };
  for (const Case& k : full) {
    StandInLog().clear();
    EXPECT_EQ(Join(*k.user, k.lobby), k.expected) << k.name;
    EXPECT_EQ(LogLinesWith(k.line), 1u) << k.name;
    EXPECT_EQ(Members(a, lobby), before) << k.name;
  }
  // Not joinable: refused even with room.
  {
    ClientScope scope(*a.client);
    ASSERT_TRUE(SteamMatchmaking()->SetLobbyMemberLimit(lobby, 4));
    ASSERT_TRUE(SteamMatchmaking()->SetLobbyJoinable(lobby, false));
  }
  StandInLog().clear();
  EXPECT_EQ(Join(c, lobby), k_EChatRoomEnterResponseNotAllowed);
  EXPECT_EQ(LogLinesWith("not joinable"), 1u);
  EXPECT_EQ(Members(a, lobby), before);
  EXPECT_EQ(a.watcher->chatUpdates.size(), heard);
  {
    ClientScope scope(*a.client);
    ASSERT_TRUE(SteamMatchmaking()->SetLobbyJoinable(lobby, true));
  }
  EXPECT_EQ(Join(c, lobby), k_EChatRoomEnterResponseSuccess);
}

TEST_F(LobbyDirectoryTest, OnlyTheOwnerChangesTheLobby) {
  User& a = Add();
  User& b = Add();
  User& outsider = Add();
  const CSteamID lobby = Create(a, 4);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  {
    ClientScope scope(*a.client);
    ASSERT_TRUE(SteamMatchmaking()->SetLobbyData(lobby, "mode", "coop"));
  }
  for (User* user : {&b, &outsider}) {
    ClientScope scope(*user->client);
    ISteamMatchmaking* mm = SteamMatchmaking();
    StandInLog().clear();
    EXPECT_FALSE(mm->SetLobbyData(lobby, "mode", "versus"));
    EXPECT_FALSE(mm->SetLobbyMemberLimit(lobby, 2));
    EXPECT_FALSE(mm->SetLobbyType(lobby, k_ELobbyTypePrivate));
    EXPECT_FALSE(mm->SetLobbyJoinable(lobby, false));
    EXPECT_FALSE(mm->SetLobbyOwner(lobby, IdOf(*user->client)));
    EXPECT_EQ(StandInLog().size(), 5u);
    // Everyone may read the lobby's data.
    EXPECT_STREQ(mm->GetLobbyData(lobby, "mode"), "coop");
    EXPECT_EQ(mm->GetLobbyMemberLimit(lobby), 4);
    EXPECT_EQ(mm->GetLobbyOwner(lobby), IdOf(*a.client));
  }
  ClientScope scope(*a.client);
  StandInLog().clear();
  EXPECT_FALSE(SteamMatchmaking()->SetLobbyOwner(lobby, IdOf(*outsider.client)));
  EXPECT_EQ(LogLinesWith("no member"), 1u);
  EXPECT_TRUE(SteamMatchmaking()->SetLobbyOwner(lobby, IdOf(*b.client)));
  EXPECT_FALSE(SteamMatchmaking()->SetLobbyData(lobby, "mode", "solo"));
  ClientScope asB(*b.client);
  EXPECT_TRUE(SteamMatchmaking()->SetLobbyData(lobby, "mode", "solo"));
  EXPECT_STREQ(SteamMatchmaking()->GetLobbyData(lobby, "mode"), "solo");
  // An empty value removes the key.
  EXPECT_TRUE(SteamMatchmaking()->SetLobbyData(lobby, "mode", ""));
  EXPECT_STREQ(SteamMatchmaking()->GetLobbyData(lobby, "mode"), "");
}

TEST_F(LobbyDirectoryTest, DataSizesAreBoundedForLobbyAndMemberData) {
  User& a = Add();
  User& b = Add();
  const CSteamID lobby = Create(a, 4);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  struct Case {
    size_t key, value;
    bool accepted;
  };
  const Case cases[] = {{255, 8192, true}, {256, 1, false}, {0, 1, false}, {1, 8193, false}, {1, 0, true}};
  for (const Case& k : cases) {
    const std::string key(k.key, 'k'), value(k.value, 'v');
    StandInLog().clear();
    ClientScope scope(*b.client);
    ISteamMatchmaking* mm = SteamMatchmaking();
    mm->SetLobbyMemberData(lobby, key.c_str(), value.c_str());
    EXPECT_EQ(std::string(mm->GetLobbyMemberData(lobby, IdOf(*b.client), key.c_str())),
              k.accepted ? value : std::string())
        << k.key << "/" << k.value;
    EXPECT_EQ(StandInLog().size(), k.accepted ? 0u : 1u);
    ClientScope asOwner(*a.client);
    EXPECT_EQ(SteamMatchmaking()->SetLobbyData(lobby, key.c_str(), value.c_str()), k.accepted);
    EXPECT_EQ(std::string(SteamMatchmaking()->GetLobbyData(lobby, key.c_str())), k.accepted ? value : std::string());
  }
  // Member data is the member's own: the owner reads it, data updates name the member.
  {
    ClientScope scope(*b.client);
    SteamMatchmaking()->SetLobbyMemberData(lobby, "ready", "1");
  }
  a.watcher->dataUpdates.clear();
  Pump();
  ASSERT_FALSE(a.watcher->dataUpdates.empty());
  EXPECT_EQ(a.watcher->dataUpdates.back().m_ulSteamIDMember, IdOf(*b.client).ConvertToUint64());
  ClientScope scope(*a.client);
  EXPECT_STREQ(SteamMatchmaking()->GetLobbyMemberData(lobby, IdOf(*b.client), "ready"), "1");
  EXPECT_STREQ(SteamMatchmaking()->GetLobbyMemberData(lobby, IdOf(*a.client), "ready"), "");
}

TEST_F(LobbyDirectoryTest, ALobbyHoldsAtMostHalfAMegabyteOfData) {
  User& a = Add();
  User& b = Add();
  const CSteamID lobby = Create(a, 4);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  const std::string value(k_cubChatMetadataMax, 'v');
  char key[16];  // "k" and any int
  int accepted = 0;
  {
    ClientScope scope(*a.client);
    for (int i = 0; i < 70; ++i) {
      std::snprintf(key, sizeof(key), "k%02d", i);
      if (SteamMatchmaking()->SetLobbyData(lobby, key, value.c_str())) ++accepted;
    }
  }
  EXPECT_EQ(accepted, 63);  // 63 entries of 3 + 8192 bytes fit 512 KiB, a 64th does not
  // The members' data counts too; replacing an entry or removing one makes room again.
  StandInLog().clear();
  ClientScope scope(*b.client);
  SteamMatchmaking()->SetLobbyMemberData(lobby, "big", value.c_str());
  EXPECT_EQ(std::string(SteamMatchmaking()->GetLobbyMemberData(lobby, IdOf(*b.client), "big")), "");
  EXPECT_EQ(LogLinesWith("may not add more data"), 1u);
  ClientScope asOwner(*a.client);
  EXPECT_TRUE(SteamMatchmaking()->SetLobbyData(lobby, "k00", "small"));
  EXPECT_TRUE(SteamMatchmaking()->SetLobbyData(lobby, "k01", ""));
  ClientScope asB(*b.client);
  SteamMatchmaking()->SetLobbyMemberData(lobby, "big", value.c_str());
  EXPECT_EQ(std::string(SteamMatchmaking()->GetLobbyMemberData(lobby, IdOf(*b.client), "big")), value);
}

TEST_F(LobbyDirectoryTest, ChatEntriesCarryTheRealSenderToEveryMember) {
  User& a = Add();
  User& b = Add();
  User& outsider = Add();
  const CSteamID lobby = Create(a, 4);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  const std::vector<uint8_t> largest(k_cubLobbyChatEntryMax, 0x5a);
  {
    ClientScope scope(*b.client);
    EXPECT_TRUE(SteamMatchmaking()->SendLobbyChatMsg(lobby, "\x05\x01\x02", 3));
    EXPECT_TRUE(SteamMatchmaking()->SendLobbyChatMsg(lobby, largest.data(), static_cast<int>(largest.size())));
    StandInLog().clear();
    std::vector<uint8_t> tooLarge(k_cubLobbyChatEntryMax + 1, 1);
    EXPECT_FALSE(SteamMatchmaking()->SendLobbyChatMsg(lobby, tooLarge.data(), static_cast<int>(tooLarge.size())));
    EXPECT_FALSE(SteamMatchmaking()->SendLobbyChatMsg(lobby, "", 0));
    EXPECT_EQ(StandInLog().size(), 2u);
  }
  {
    ClientScope scope(*outsider.client);
    EXPECT_FALSE(SteamMatchmaking()->SendLobbyChatMsg(lobby, "x", 1));
  }
  Pump();
  for (User* user : {&a, &b}) {
    ASSERT_EQ(user->watcher->chat.size(), 2u);
    const LobbyChatMsg_t& first = user->watcher->chat[0];
    EXPECT_EQ(first.m_ulSteamIDUser, IdOf(*b.client).ConvertToUint64());
    ClientScope scope(*user->client);
    CSteamID sender;
    EChatEntryType type = k_EChatEntryTypeInvalid;
    uint8_t buffer[4096];
    EXPECT_EQ(SteamMatchmaking()->GetLobbyChatEntry(lobby, static_cast<int>(first.m_iChatID), &sender, buffer,
                                                    sizeof(buffer), &type),
              3);
    EXPECT_EQ(sender, IdOf(*b.client));
    EXPECT_EQ(type, k_EChatEntryTypeChatMsg);
    EXPECT_EQ(buffer[0], 5);
    // A short buffer gets the entry cut to it.
    EXPECT_EQ(SteamMatchmaking()->GetLobbyChatEntry(lobby, static_cast<int>(user->watcher->chat[1].m_iChatID),
                                                    nullptr, buffer, 100, nullptr),
              100);
  }
  EXPECT_TRUE(outsider.watcher->chat.empty());
  ClientScope scope(*outsider.client);
  uint8_t buffer[16];
  EXPECT_EQ(SteamMatchmaking()->GetLobbyChatEntry(lobby, 0, nullptr, buffer, sizeof(buffer), nullptr), 0);
}

// The lobby keeps 256 entries: a member's burst pushes out its own oldest, never another member's.
TEST_F(LobbyDirectoryTest, AMembersChatBurstDoesNotPushOutAnotherMembersEntries) {
  User& a = Add();
  User& b = Add();
  User& flooder = Add();
  const CSteamID lobby = Create(a, 4);
  ASSERT_EQ(Join(b, lobby), k_EChatRoomEnterResponseSuccess);
  ASSERT_EQ(Join(flooder, lobby), k_EChatRoomEnterResponseSuccess);
  {
    ClientScope scope(*b.client);
    ASSERT_TRUE(SteamMatchmaking()->SendLobbyChatMsg(lobby, "honest", 6));
  }
  {
    ClientScope scope(*flooder.client);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(SteamMatchmaking()->SendLobbyChatMsg(lobby, "flood", 5));
  }
  Pump();
  ASSERT_EQ(a.watcher->chat.size(), 1001u);
  ClientScope scope(*a.client);
  uint8_t buffer[16];
  CSteamID sender;
  EXPECT_EQ(SteamMatchmaking()->GetLobbyChatEntry(lobby, static_cast<int>(a.watcher->chat[0].m_iChatID), &sender,
                                                  buffer, sizeof(buffer), nullptr),
            6);
  EXPECT_EQ(sender, IdOf(*b.client));
  // The flooder's oldest went, its newest are kept.
  EXPECT_EQ(SteamMatchmaking()->GetLobbyChatEntry(lobby, static_cast<int>(a.watcher->chat[1].m_iChatID), nullptr,
                                                  buffer, sizeof(buffer), nullptr),
            0);
  EXPECT_EQ(SteamMatchmaking()->GetLobbyChatEntry(lobby, static_cast<int>(a.watcher->chat.back().m_iChatID), nullptr,
                                                  buffer, sizeof(buffer), nullptr),
            5);
}

TEST_F(LobbyDirectoryTest, InvitesReachTheInviteeAndDataRequestsAnswer) {
  User& a = Add();
  User& b = Add();
  const CSteamID lobby = Create(a, 4);
  {
    ClientScope scope(*a.client);
    EXPECT_TRUE(SteamMatchmaking()->InviteUserToLobby(lobby, IdOf(*b.client)));
  }
  {
    ClientScope scope(*b.client);
    EXPECT_FALSE(SteamMatchmaking()->InviteUserToLobby(lobby, IdOf(*a.client)));  // not a member
    EXPECT_TRUE(SteamMatchmaking()->RequestLobbyData(lobby));
    EXPECT_FALSE(SteamMatchmaking()->RequestLobbyData(CSteamID(lobby.ConvertToUint64() + 7)));
  }
  Pump();
  ASSERT_EQ(b.watcher->invites.size(), 1u);
  EXPECT_EQ(b.watcher->invites[0].m_ulSteamIDLobby, lobby.ConvertToUint64());
  EXPECT_EQ(b.watcher->invites[0].m_ulSteamIDUser, IdOf(*a.client).ConvertToUint64());
  EXPECT_TRUE(a.watcher->invites.empty());
  ASSERT_EQ(b.watcher->dataUpdates.size(), 2u);
  EXPECT_EQ(b.watcher->dataUpdates[0].m_bSuccess, 1);
  EXPECT_EQ(b.watcher->dataUpdates[1].m_bSuccess, 0);
}

TEST_F(LobbyDirectoryTest, CreationOutsideTheLimitsFails) {
  User& a = Add();
  for (int limit : {0, 251}) {
    StandInLog().clear();
    const CSteamID lobby = Create(a, limit);
    EXPECT_FALSE(lobby.IsValid());
    EXPECT_EQ(a.watcher->created.back().m_eResult, k_EResultInvalidParam);
    EXPECT_EQ(StandInLog().size(), 1u);
  }
  EXPECT_EQ(directory->LobbyCount(), 0u);

  // A client in sixteen lobbies creates no more until it leaves one.
  std::vector<CSteamID> lobbies;
  for (int i = 0; i < 16; ++i) lobbies.push_back(Create(a, 1));
  StandInLog().clear();
  EXPECT_FALSE(Create(a, 1).IsValid());
  EXPECT_EQ(a.watcher->created.back().m_eResult, k_EResultLimitExceeded);
  EXPECT_EQ(LogLinesWith("may not create a lobby: it is in 16 lobbies"), 1u);
  EXPECT_EQ(directory->LobbyCount(), 16u);
  {
    ClientScope scope(*a.client);
    SteamMatchmaking()->LeaveLobby(lobbies.back());
  }
  EXPECT_TRUE(Create(a, 1).IsValid());
  EXPECT_EQ(a.watcher->ioFailures, 0u);
}

TEST_F(LobbyDirectoryTest, LobbyRequestsCanFailAsInputOutputFailures) {
  User& a = Add();
  User& b = Add();
  const CSteamID lobby = Create(a, 4);
  {
    ClientScope scope(*b.client);
    StandIn().failLobbyIO = true;
    SteamMatchmaking()->AddRequestLobbyListResultCountFilter(0);
  }
  EXPECT_FALSE(Create(b, 4).IsValid());
  EXPECT_EQ(Join(b, lobby), 0u);
  ASSERT_EQ(b.watcher->joined.size(), 1u);
  {
    ClientScope scope(*b.client);
    b.watcher->listResult.Set(SteamMatchmaking()->RequestLobbyList(), b.watcher.get(), &VyrTest::LobbyWatcher::OnList);
  }
  ASSERT_TRUE(PumpUntil([&] { return b.watcher->lists.size() == 1; }));
  EXPECT_EQ(b.watcher->ioFailures, 3u);
  EXPECT_EQ(directory->LobbyCount(), 1u);
  EXPECT_EQ(Members(a, lobby), std::vector<AccountID_t>{a.client->Account()});

  // The failed list took its filters with it: the next one finds the lobby.
  {
    ClientScope scope(*b.client);
    StandIn().failLobbyIO = false;
    b.watcher->listResult.Set(SteamMatchmaking()->RequestLobbyList(), b.watcher.get(), &VyrTest::LobbyWatcher::OnList);
  }
  ASSERT_TRUE(PumpUntil([&] { return b.watcher->lists.size() == 2; }));
  EXPECT_EQ(b.watcher->lists.back().m_nLobbiesMatching, 1u);
  EXPECT_EQ(b.watcher->ioFailures, 3u);
}

}  // namespace
