#pragma once
// The parameter of a Steam game invitation through rich presence: its connect text.
#include <atomic>
#include <string>
#include <utility>

#include "engine/core/object.h"

namespace Vyr {

class VyrSteamGameInviteRichPresenceEventParam : public Object {
  VYR_DECLARE_CLASS(VyrSteamGameInviteRichPresenceEventParam)
 public:
  explicit VyrSteamGameInviteRichPresenceEventParam(std::string text = std::string())
      : Object("GameInviteRichPresenceParam"), connect(std::move(text)) {}
  std::string connect;
};

}  // namespace Vyr
