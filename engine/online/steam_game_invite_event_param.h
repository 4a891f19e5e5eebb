#pragma once
// The parameter of a Steam game invitation: the friend who invites and the lobby.
#include <atomic>
#include <cstdint>

#include "engine/core/object.h"

namespace Vyr {

class VyrSteamGameInviteEventParam : public Object {
  VYR_DECLARE_CLASS(VyrSteamGameInviteEventParam)
 public:
  VyrSteamGameInviteEventParam(uint64_t fromFriend = 0, uint64_t lobby = 0)
      : Object("GameInviteParam"), friendId(fromFriend), lobbyId(lobby) {}
  uint64_t friendId;
  uint64_t lobbyId;
};

}  // namespace Vyr
