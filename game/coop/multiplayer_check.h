#pragma once
// Watches what co-op needs for the whole run of the game: an internet connection, a logged-on
// platform user and the relay network of the peer-to-peer connections.
#include <string>

#include "engine/core/object.h"
#include "platform/steam/steam_api.h"

class DskMultiplayerCheck : public Vyr::Object {
  VYR_DECLARE_CLASS(DskMultiplayerCheck)
 public:
  static constexpr float kLostAfterSeconds = 5.0f;
  static constexpr float kRelayCheckSeconds = 3.0f;

  // Runs the first check at once.
  explicit DskMultiplayerCheck(std::string name = "unnamed");

  int Update(Vyr::VyrTime step) override;

  bool IsMultiplayerAvailable() const;
  // The string id of the reason co-op is unavailable.
  std::string GetUnavailableReason() const;
  // Logs the relay status unless the relay is available.
  static void LogSdrAvailability(const Steam::SteamRelayNetworkStatus_t& status);

  float noSteamSeconds = 0;
  float noInternetSeconds = 0;
  float checkTimer = kRelayCheckSeconds;
  bool internetSeen = false;
  Steam::SteamRelayNetworkStatus_t relayStatus;
  float lastStepSeconds = 0;

 private:
  void Check(float step);
};
