#pragma once
// Rules of who plays with whom; so far the matchmaking version that separates builds.
#include <string>

namespace DskLobbyUtils {

// Computed once per run: the first line (at most 128 characters) of "matchmaking_version.txt" in
// the working folder, else the launcher's source revision.
std::string GetMatchmakingVersion();
// The same rule for a given file, uncached.
std::string ReadMatchmakingVersion(const std::string& path);

}  // namespace DskLobbyUtils
