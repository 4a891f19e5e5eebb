#pragma once
// What a hero carries into co-op matchmaking: the version that keeps builds apart (stamped on every
// hero made here) and the places of a party.
#include <cstdint>
#include <string>

// The hero and at most two teammates.
inline constexpr int32_t kDskPartyPlaces = 3;

namespace DskLobbyUtils {

// Computed once per run: the first line (at most 128 characters) of "matchmaking_version.txt" in
// the working folder, else the launcher's source revision.
std::string GetMatchmakingVersion();
// The same rule for a given file, uncached.
std::string ReadMatchmakingVersion(const std::string& path);

}  // namespace DskLobbyUtils
