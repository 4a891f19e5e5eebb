/*
 * Takes the matchmaking version from a file's first line, or from the launcher's revision when
 * that line is empty or the file cannot be opened.
 */
#include "game/rules/run/matchmaking.h"

#include <fstream>

#include "launcher/gui/version.h"

namespace DskLobbyUtils {

std::string ReadMatchmakingVersion(const std::string& path) {
  std::string line;
  // Binary mode leaves line endings untranslated, so the loop stops at either '\r' or '\n'.
  std::ifstream file(path, std::ios::binary);
  if (file) {
    char c;
    while (line.size() < 128 && file.get(c) && c != '\n' && c != '\r') line += c;
  }
  if (line.empty()) line = OrvVersion::GetLauncherGitHash();
  return line;
}

std::string GetMatchmakingVersion() {
  // Filled on the first call; later edits of the file go unnoticed until the next run.
  static const std::string cached = ReadMatchmakingVersion("matchmaking_version.txt");
  return cached;
}

}  // namespace DskLobbyUtils
