#pragma once
// The inside of a stand-in client, shared by the files that answer its interfaces.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/steam/lobby_directory.h"
#include "platform/steam/steam_api.h"

struct _ENetEvent;
struct _ENetPeer;

namespace Steam {

class P2PHost;

struct PendingCallback {
  bool isResult = false;
  int callbackId = 0;
  SteamAPICall_t call = k_uAPICallInvalid;
  std::shared_ptr<const void> data;
  bool ioFailure = false;
};

// Rows a stored board holds at most: the rows after it in a file are not read, and a full board
// takes no new account.
constexpr size_t kStandInBoardRowsMax = 65536;

// A leaderboard request as made; answered on the main thread.
struct LeaderboardRequest {
  enum Kind { FIND, FIND_OR_CREATE, DOWNLOAD, UPLOAD } kind = FIND;
  SteamAPICall_t call = k_uAPICallInvalid;
  std::string name;
  ELeaderboardSortMethod sort = k_ELeaderboardSortMethodNone;
  ELeaderboardDisplayType display = k_ELeaderboardDisplayTypeNone;
  SteamLeaderboard_t board = 0;
  ELeaderboardDataRequest request = k_ELeaderboardDataRequestGlobal;
  int rangeStart = 0, rangeEnd = 0;
  ELeaderboardUploadScoreMethod method = k_ELeaderboardUploadScoreMethodNone;
  int32_t score = 0;
  std::vector<int32_t> details;
  bool validDetails = true;
};

struct Client::Impl {
  explicit Impl(Client& owner);
  ~Impl();
  Client& self;
  StandInState state;
  // Callbacks and call results may be registered and posted from worker threads (leaderboard
  // commands); the queue and the registrations share one lock, never held while a receiver runs.
  std::mutex mutex;
  std::deque<PendingCallback> queue;
  std::vector<std::pair<CCallbackBase*, int>> callbacks;
  std::vector<std::pair<CCallbackBase*, SteamAPICall_t>> results;
  SteamAPICall_t nextCall = 1;
  std::shared_ptr<LobbyDirectory> directory;
  // Texts handed out by pointer (lobby and member data) live here until the next such answer.
  std::string answer;
  std::unique_ptr<P2PHost> p2p;
  Overlay* overlay = nullptr;
  std::unique_ptr<ISteamUser> user;
  std::unique_ptr<ISteamUtils> utils;
  std::unique_ptr<ISteamFriends> friends;
  std::unique_ptr<ISteamApps> apps;
  std::unique_ptr<ISteamUserStats> userStats;
  std::unique_ptr<ISteamNetworkingUtils> networkingUtils;
  std::unique_ptr<ISteamNetworkingSockets> networkingSockets;
  std::unique_ptr<ISteamMatchmaking> matchmaking;
  // Leaderboard requests from any thread, waiting for SteamAPI_RunCallbacks; guarded by `mutex`.
  std::vector<std::shared_ptr<LeaderboardRequest>> leaderboardRequests;

  template <class T>
  void Post(const T& data) {
    self.PostCallback(T::k_iCallback, std::make_shared<T>(data));
  }
};

void LogLine(const std::string& line);
SteamNetworkingMicroseconds LocalTimestamp();
std::unique_ptr<ISteamMatchmaking> MakeMatchmaking(Client::Impl& client);
std::unique_ptr<ISteamNetworkingSockets> MakeNetworkingSockets(Client::Impl& client);
// The client's peer-to-peer host, made on first use; null when it cannot be bound.
P2PHost* EnsureP2PHost(Client::Impl& client);
// Where the client's host answers, the host made when needed; all zero when it cannot be bound.
P2PEndpoint LocalP2PEndpoint(Client::Impl& client);
// Handles the host's network events; run at the start of each SteamAPI_RunCallbacks.
void ServiceP2P(Client::Impl& client);
// One event handed to the client's host as its service hands them over, the host made when needed: what a peer
// sends reaches the connections without a socket. A received packet is destroyed here. False without a host.
bool HandleP2PEvent(Client::Impl& client, _ENetEvent& event);
// The host's peer slot `index` (modulo the slots), for such events; null without a host.
_ENetPeer* P2PPeerSlot(Client::Impl& client, size_t index);
// Closes every connection and drops the host.
void DropP2PHost(Client::Impl& client, bool tellPeers);
// Leaderboards: a request queued for the main thread (returns its call), a downloaded row, and the
// answers to every request whose receiver is registered; run by each SteamAPI_RunCallbacks.
SteamAPICall_t QueueLeaderboardRequest(Client::Impl& client, LeaderboardRequest request);
bool ReadDownloadedLeaderboardEntry(Client::Impl& client, SteamLeaderboardEntries_t entries, int index,
                                    LeaderboardEntry_t* entry, int32_t* details, int detailsMax);
void AnswerLeaderboardRequests(Client::Impl& client);
// Store helpers: a name the line-based store can hold, and a folder made with its parents.
bool ValidStoreName(const char* name);
bool MakeStoreFolders(const std::string& path);
// ENet started once for the process, for the peer-to-peer hosts and the lobby hosts; false when it cannot start.
bool StartEnet();

}  // namespace Steam
