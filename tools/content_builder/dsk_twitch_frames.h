#pragma once
// The "Twitch link" windows' frame files and texts.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Vyr::Content {

// Both frame files, by their package names.
bool BuildTwitchWindowFiles(std::vector<std::pair<std::string, std::vector<uint8_t>>>& out);
// Writes them below `dskFolder`.
bool BuildDskTwitchFrames(const std::string& dskFolder, std::string& error);
std::string DskTwitchWindowTexts();

}  // namespace Vyr::Content
