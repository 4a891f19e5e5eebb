/*
 * Asks Steam whether a user id, given as a number or as decimal text, belongs to an immediate
 * friend.
 */
#include "game/rules/coop_net/steam_helpers.h"

#include <cstdint>
#include <limits>

#include "platform/steam/steam_api.h"

namespace DskSteamHelpers {

bool IsImmediateFriend(const Vyr::VariantId& peer) {
  if (peer.GetKind() != Vyr::VariantId::KIND_NUMBER || peer.GetNumber() == 0) return false;
  Steam::ISteamFriends* friends = Steam::SteamFriends();
  return friends && friends->HasFriend(Steam::CSteamID(peer.GetNumber()), Steam::k_EFriendFlagImmediate);
}

bool IsImmediateFriend(const std::string& ownerId) {
  if (ownerId.empty()) return false;
  uint64_t value = 0;
  for (char c : ownerId) {
    if (c < '0' || c > '9') return false;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, so value cannot wrap: after 1844674407370955161 a digit 5 still
    // fits, while 6 is refused.
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return IsImmediateFriend(Vyr::VariantId(value));
}

}  // namespace DskSteamHelpers
