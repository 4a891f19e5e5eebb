#pragma once
// The layout files of the scrollable grid, list and card grid: a root widget holding the content
// widget ("Grid" or "List") and the vertical scrollbar "Scroll" that the widgets bind.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

bool BuildScrollableGridLayout(std::vector<uint8_t>& out);
bool BuildScrollableListLayout(std::vector<uint8_t>& out);
bool BuildScrollableCardGridLayout(std::vector<uint8_t>& out);
// Writes the three layout files below `dskFolder`.
bool BuildDskScrollableContent(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
