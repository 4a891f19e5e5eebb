#pragma once
// Lobby search on Steam matchmaking: the caller fills the filters, starts the search and polls its
// state; the results read each found lobby's data from Steam when asked. Like the lobby, each
// object answers through the Steam client that was current when it was made.
#include <cstdint>
#include <string>

#include "engine/online/multiplayer.h"
#include "platform/steam/steam_api.h"

namespace Vyr {

class SteamMultiplayerLobbySearchResult : public MultiplayerLobbySearchResult {
 public:
  explicit SteamMultiplayerLobbySearchResult(const VariantId& lobby);
  std::string GetMetadata(const std::string& key) const override;
  int32_t GetMemberCount() const override;
  int32_t GetMemberLimit() const override;

 private:
  Steam::Client* client_;
};

class SteamMultiplayerLobbySearch : public MultiplayerLobbySearch {
 public:
  SteamMultiplayerLobbySearch();
  // A search destroyed while it waits lets the next one start.
  ~SteamMultiplayerLobbySearch() override;
  // Without `force`, refused with a log line while any search of the process waits for its answer.
  // Asks for the maximum results plus the excluded lobbies, so that the maximum remain after the
  // exclusions; a distance other than 0-3 searches at the default distance.
  bool Start(bool force) override;

 private:
  void OnLobbyMatchList(Steam::LobbyMatchList_t* answer, bool ioFailure);

  Steam::Client* client_;
  Steam::CCallResult<SteamMultiplayerLobbySearch, Steam::LobbyMatchList_t> matchListResult_;
};

}  // namespace Vyr
