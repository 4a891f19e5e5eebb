#pragma once
// The run progress bar's frame and floor widgets and the party screen's buttons, with their English
// texts.
#include <cstdint>
#include <string>

namespace Vyr::Content {

// The floor nodes' pictures: a texture each for the locations' miniatures, their markers and the
// monsters' icons, all at sprite 1, the sprite the location and monster classes name by default.
inline constexpr const char* kNodeMiniatures = "textures\\progress_bar_miniatures";
inline constexpr const char* kNodeMarkers = "textures\\progress_bar_markers";
inline constexpr const char* kNodeMonsters = "textures\\progress_bar_monsters";
inline constexpr uint32_t kNodeSprite = 1;

// The string ids the widgets show, with their English texts.
std::string DskProgressBarTexts();
// Writes the bar's layout, the node layouts and their texture, markers and stairs, and the party
// screen's leave button below `dskFolder`.
bool BuildDskProgressBarFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
