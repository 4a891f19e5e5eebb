#pragma once
// Watches what co-op needs for the whole run of the game: an internet connection, a logged-on
// platform user and the relay network of the peer-to-peer connections.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/online/peer_id.h"
#include "platform/steam/steam_api.h"

// What lets a player rejoin the last lobby after a disconnection.
struct DskReconnectCookie {
  std::string saveId;  // the save identity of the player's hero
  Vyr::VariantId lobbyId;
  int32_t gameVariant = 0;

  bool operator==(const DskReconnectCookie& other) const {
    return saveId == other.saveId && lobbyId == other.lobbyId && gameVariant == other.gameVariant;
  }
};

class DskMultiplayerCheck : public Vyr::Object {
  VYR_DECLARE_CLASS(DskMultiplayerCheck)
 public:
  static constexpr float kLostAfterSeconds = 5.0f;
  static constexpr float kRelayCheckSeconds = 3.0f;
  // The profile file of the cookie and how long it counts.
  static constexpr const char* kCookieFile = "reconnect.cookie";
  static constexpr int64_t kCookieLifetimeSeconds = 1800;
  // The time-outs of the temporary pool whose listener makes the client set up its relay access again.
  static constexpr int32_t kRelayRetryTimeoutMs = 5000;

  // Runs the first check at once.
  explicit DskMultiplayerCheck(std::string name = "unnamed");

  int Update(Vyr::VyrTime step) override;

  bool IsMultiplayerAvailable() const;
  // The string id of the reason co-op is unavailable.
  std::string GetUnavailableReason() const;
  // Logs the relay status unless the relay is available.
  static void LogSdrAvailability(const Steam::SteamRelayNetworkStatus_t& status);

  // The string id of what the box after a lost connection says went missing: the relay, the
  // platform, or the internet with it.
  const char* GetConnectionLostDescription() const;

  // Keeps the cookie and writes it to the profile, to count for half an hour.
  void SaveReconnectCookie(const DskReconnectCookie& cookie);
  // Reads the profile's cookie into reconnectCookie: none when it is missing, expired or malformed.
  const std::optional<DskReconnectCookie>& LoadReconnectCookie();
  // Queues the removal of the profile's cookie; reconnectCookie stays as it is.
  void DeleteReconnectCookie();
  // The cookie's text: save id, lobby id and game variant joined by ";".
  static std::string CookieText(const DskReconnectCookie& cookie);
  static std::optional<DskReconnectCookie> ParseCookieText(const std::string& text);

  float noSteamSeconds = 0;
  float noInternetSeconds = 0;
  float checkTimer = kRelayCheckSeconds;
  bool internetSeen = false;
  Steam::SteamRelayNetworkStatus_t relayStatus;
  std::optional<DskReconnectCookie> reconnectCookie;
  float lastStepSeconds = 0;

 private:
  void Check(float step);
};
