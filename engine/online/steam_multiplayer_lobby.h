#pragma once
// The co-op lobby on Steam matchmaking, its members and the one-shot lobby metadata request. Each
// object answers through the Steam client that was current when it was made (that client outlives
// it), so several users of one process keep their own lobbies.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/online/multiplayer.h"
#include "engine/online/multiplayer_packet_fragmentation.h"
#include "platform/steam/steam_api.h"

namespace Vyr {

class SteamMultiplayerLobbyMember : public MultiplayerLobbyMember {
 public:
  SteamMultiplayerLobbyMember(const VariantId& lobby, const VariantId& member);
  bool IsLocal() const override;

 private:
  Steam::Client* client_;
};

class SteamMultiplayerLobby : public MultiplayerLobby, public std::enable_shared_from_this<SteamMultiplayerLobby> {
 public:
  SteamMultiplayerLobby();
  // Leaves the lobby when joined; a creation or join still waiting for its answer hands the answer
  // on, so the lobby it names is left when it comes.
  ~SteamMultiplayerLobby() override;

  // Starts creating a lobby; an access other than 0-3 fails it without asking Steam.
  void Create(const LobbyCreateParams& params);
  // Starts joining the lobby of that 64-bit id.
  void Join(const VariantId& lobby);

  VariantId GetId() const override;
  void SetOwner(const VariantId& member) override;
  VariantId GetOwner() const override;
  bool IsOwner() const override;
  bool SetMetadata(const std::string& key, const std::string& value) override;
  std::string GetMetadata(const std::string& key) const override;
  void SetJoinable(bool joinable) override;
  // An access other than 0-3 is refused with a log line.
  void SetAccess(int32_t access) override;
  void SetMemberLimit(int32_t limit) override;
  int32_t GetMemberLimit() const override;
  bool Send(const void* bytes, size_t count) override;
  std::vector<std::shared_ptr<MultiplayerLobbyMember>> GetMembers() const override;
  State GetState() const override { return state_; }
  bool IsRefusedForNow() const override { return refusedForNow_; }

 private:
  void OnLobbyCreated(Steam::LobbyCreated_t* answer, bool ioFailure);
  void OnLobbyJoined(Steam::LobbyEnter_t* answer, bool ioFailure);
  void OnLobbyChatMessage(Steam::LobbyChatMsg_t* message);
  void OnLobbyDataUpdatedCallback(Steam::LobbyDataUpdate_t* update);
  void OnLobbyChatUpdate(Steam::LobbyChatUpdate_t* update);
  void OnLobbyMemberKicked(Steam::LobbyKicked_t* kicked);
  // Rebuilds the member list, posting a joined event for each new member but the local user and a
  // left event for each member gone; observers of those events still see the old list.
  void UpdateMembers();
  bool IsThisLobby(uint64_t id) const { return lobbyId_ != 0 && id == lobbyId_; }
  void Post(LobbyEvent& event);

  Steam::Client* client_;
  MultiplayerPacketFragmentation fragmentation_;
  uint64_t lobbyId_ = 0;
  State state_ = IDLE;
  bool refusedForNow_ = false;
  std::vector<std::shared_ptr<SteamMultiplayerLobbyMember>> members_;
  std::vector<std::pair<std::string, std::string>> initialMetadata_;
  int32_t createMemberLimit_ = 1;
  int32_t createAccess_ = LOBBY_ACCESS_PUBLIC;
  Steam::SteamAPICall_t pendingCall_ = Steam::k_uAPICallInvalid;
  Steam::CCallResult<SteamMultiplayerLobby, Steam::LobbyCreated_t> createdResult_;
  Steam::CCallResult<SteamMultiplayerLobby, Steam::LobbyEnter_t> enteredResult_;
  Steam::CCallback<SteamMultiplayerLobby, Steam::LobbyChatMsg_t> chatMessageCallback_;
  Steam::CCallback<SteamMultiplayerLobby, Steam::LobbyDataUpdate_t> dataUpdateCallback_;
  Steam::CCallback<SteamMultiplayerLobby, Steam::LobbyChatUpdate_t> chatUpdateCallback_;
  Steam::CCallback<SteamMultiplayerLobby, Steam::LobbyKicked_t> kickedCallback_;
};

class SteamMultiplayerLobbyMetadataCheck : public MultiplayerLobbyMetadataCheck {
 public:
  // Asks Steam for the lobby's data at once.
  explicit SteamMultiplayerLobbyMetadataCheck(const VariantId& lobby);
  State GetState() const override { return state_; }
  // Read from Steam whatever the state.
  std::string GetMetadata(const std::string& key) const override;

 private:
  // An unsuccessful update of any lobby fails the check; a successful one of its lobby receives it.
  void OnLobbyDataUpdated(Steam::LobbyDataUpdate_t* update);

  Steam::Client* client_;
  uint64_t lobbyId_;
  State state_ = PENDING;
  Steam::CCallback<SteamMultiplayerLobbyMetadataCheck, Steam::LobbyDataUpdate_t> dataUpdateCallback_;
};

}  // namespace Vyr
