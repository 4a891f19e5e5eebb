#pragma once
// The leaderboards frame's controls (the four filter placeholders, the header placeholder, the entry
// list and its scrollbar), its odd and even row templates, and their English texts.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr {
class GUIFrame;
}  // namespace Vyr

namespace Vyr::Content {

// "filters" with the board, mode, class and range placeholders, "table_header_placeholder",
// "entries" and "scroll", above the frame's "bottom/close".
void AddLeaderboardsControls(GUIFrame* frame);
// A row's background band: lighter on odd rows.
bool BuildLeaderboardEntryTemplate(bool odd, std::vector<uint8_t>& out);
std::string DskLeaderboardsTexts();
// Writes the row templates below `dskFolder`.
bool BuildDskLeaderboardsLayouts(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
