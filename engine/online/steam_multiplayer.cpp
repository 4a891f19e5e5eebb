/*
 * Connects the multiplayer service to Steam's networking, identity and overlay. Networking debug
 * lines reach the log only after Init has installed OnNetworkingDebugOutput. The Steam interfaces
 * are fetched anew on each call, and a missing one makes the call do nothing or give id 0.
 */
#include "engine/online/steam_multiplayer.h"

#include "engine/storage/root.h"

namespace Vyr {

void SteamMultiplayer::Init() {
  Steam::ISteamNetworkingUtils* utils = Steam::SteamNetworkingUtils();
  if (!utils) return;
  utils->SetDebugOutputFunction(Steam::k_ESteamNetworkingSocketsDebugOutputType_Msg, &OnNetworkingDebugOutput);
  // Asking for the ping data is what brings up the relay network access; the answer is not needed.
  utils->CheckPingDataUpToDate(10000000000.0f);
}

VariantId SteamMultiplayer::GetLocalPeerId() const {
  Steam::ISteamUser* user = Steam::SteamUser();
  return VariantId(user ? user->GetSteamID().ConvertToUint64() : 0);
}

void SteamMultiplayer::OpenInviteDialog(const std::shared_ptr<MultiplayerLobby>& lobby) {
  Steam::ISteamFriends* friends = Steam::SteamFriends();
  if (!friends || !lobby) return;
  friends->ActivateGameOverlayInviteDialog(Steam::CSteamID(lobby->GetId().GetNumber()));
}

void SteamMultiplayer::OnNetworkingDebugOutput(Steam::ESteamNetworkingSocketsDebugOutputType level, const char* text) {
  int logLevel;
  switch (level) {
    case Steam::k_ESteamNetworkingSocketsDebugOutputType_Bug:
    case Steam::k_ESteamNetworkingSocketsDebugOutputType_Error:
      logLevel = LOG_ERROR;
      break;
    case Steam::k_ESteamNetworkingSocketsDebugOutputType_Warning:
      logLevel = LOG_WARNING;
      break;
    case Steam::k_ESteamNetworkingSocketsDebugOutputType_Important:
    case Steam::k_ESteamNetworkingSocketsDebugOutputType_Msg:
      logLevel = LOG_INFO;
      break;
    default:
      // Levels not listed, such as the more verbose ones, are dropped without a log line.
      return;
  }
  // A null text is replaced because passing null to %s is undefined.
  Log(logLevel, "SteamMultiplayer - %s", text ? text : "");
}

}  // namespace Vyr
