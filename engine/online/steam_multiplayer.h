#pragma once
// The multiplayer service and its Steam implementation. Only the one-time networking set-up is
// here so far: the relay network is brought up and Steam's networking debug lines reach our log.
#include "platform/steam/steam_api.h"

namespace Vyr {

class Multiplayer {
 public:
  virtual ~Multiplayer() = default;
  virtual void Init() = 0;
};

class SteamMultiplayer : public Multiplayer {
 public:
  // Routes Steam's networking debug output (up to plain messages) to the log and asks for the
  // relay network's ping data, which is what brings the relay access up.
  void Init() override;
  // Logs "SteamMultiplayer - <text>": levels 1-2 as errors, 4 as a warning, 3 and 5 as information.
  static void OnNetworkingDebugOutput(Steam::ESteamNetworkingSocketsDebugOutputType level, const char* text);
};

}  // namespace Vyr
