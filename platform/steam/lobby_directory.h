#pragma once
// Where the stand-in's lobbies live: their data, members with their own data, chat entries and
// invites. This directory serves the clients of one process (tests give each case a directory of
// its own); it checks every request against the caller's rights, logs each refusal and changes
// nothing then.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/steam/steam_api.h"

namespace Steam {

// Where a member's peer-to-peer host answers: an IPv4 address and port, both in host order.
struct P2PEndpoint {
  uint32_t address = 0;
  uint16_t port = 0;
  bool operator==(const P2PEndpoint&) const = default;
};

class LobbyDirectory {
 public:
  // The directory clients use unless they are given another.
  static std::shared_ptr<LobbyDirectory> Process();
  LobbyDirectory();
  ~LobbyDirectory();
  LobbyDirectory(const LobbyDirectory&) = delete;
  LobbyDirectory& operator=(const LobbyDirectory&) = delete;

  // A client using the directory (it may receive invites); Detach also leaves its lobbies.
  void Attach(Client& client);
  void Detach(Client& client);
  // Leaves every lobby the client is in, as a dropped connection would.
  void LeaveAll(Client& client);
  // Whether the two accounts are members of one lobby; when so, `endpoint` (when given) receives
  // the peer-to-peer endpoint `other` registered there.
  bool SharesLobby(AccountID_t self, AccountID_t other, P2PEndpoint* endpoint) const;
  size_t LobbyCount() const { return lobbies_.size(); }

 private:
  friend class Matchmaking;
  struct Member {
    Client* client = nullptr;
    AccountID_t account = 0;
    P2PEndpoint endpoint;
    std::map<std::string, std::string> data;
  };
  struct ChatEntry {
    AccountID_t sender = 0;
    std::vector<uint8_t> bytes;
  };
  struct Lobby {
    uint64_t id = 0;
    ELobbyType type = k_ELobbyTypePrivate;
    int limit = 1;
    bool joinable = true;
    AccountID_t owner = 0;
    std::vector<Member> members;
    std::map<std::string, std::string> data;
    std::map<int, ChatEntry> chat;
    int nextChatId = 0;
  };
  Lobby* Find(uint64_t id);
  Member* FindMember(Lobby& lobby, const Client& client);
  void Leave(Lobby& lobby, Client& client, EChatMemberStateChange change);
  void PostToMembers(const Lobby& lobby, int callbackId, std::shared_ptr<const void> data);

  std::map<uint64_t, Lobby> lobbies_;
  std::vector<Client*> clients_;
  uint64_t nextLobby_ = 1;
};

}  // namespace Steam
