#pragma once
// Friendship tests against the local Steam user's friend list.
#include <string>

#include "engine/online/peer_id.h"

namespace DskSteamHelpers {

// True when the peer id is a 64-bit user id of an immediate friend of the local user; false for any
// other id and when Steam is not running.
bool IsImmediateFriend(const Vyr::VariantId& peer);
// The same for a hero's owner id, the user id as decimal text; a text that is not wholly such a
// number (empty, signs, letters, beyond 64 bits) is nobody's id.
bool IsImmediateFriend(const std::string& ownerId);

}  // namespace DskSteamHelpers
