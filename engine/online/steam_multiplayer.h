#pragma once
// The multiplayer service on the Steam stand-in: the one-time networking set-up (the relay network is brought up
// and Steam's networking debug lines reach our log), the local identity and the factories.
#include "engine/online/multiplayer.h"
#include "platform/steam/steam_api.h"

namespace Vyr {

class SteamMultiplayer : public Multiplayer {
 public:
  // Routes Steam's networking debug output (up to plain messages) to the log and asks for the
  // relay network's ping data, which is what brings the relay access up.
  void Init() override;
  void ReservedSlot3(uint32_t) override {}
  // The local user's Steam id.
  VariantId GetLocalPeerId() const override;
  // Lobbies, searches and checks answer through the Steam client current when they are made.
  std::unique_ptr<MultiplayerLobbySearch> CreateLobbySearch() override;
  std::shared_ptr<MultiplayerLobby> CreateLobby(const LobbyCreateParams& params) override;
  std::shared_ptr<MultiplayerLobby> JoinLobby(const VariantId& lobby) override;
  std::shared_ptr<MultiplayerLobbyMetadataCheck> CreateLobbyMetadataCheck(const VariantId& lobby) override;
  void OpenInviteDialog(const std::shared_ptr<MultiplayerLobby>& lobby) override;
  // A new Steam connection pool (made where the pool is defined).
  std::shared_ptr<P2PConnectionPool> CreateConnectionPool(int32_t initialTimeoutMs,
                                                          int32_t connectedTimeoutMs) override;
  // Logs "SteamMultiplayer - <text>": levels 1-2 as errors, 4 as a warning, 3 and 5 as information.
  static void OnNetworkingDebugOutput(Steam::ESteamNetworkingSocketsDebugOutputType level, const char* text);
};

}  // namespace Vyr
