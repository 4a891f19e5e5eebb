#pragma once
// The run progress bar's frame and floor widgets and the party screen's buttons, with their English
// texts.
#include <cstdint>
#include <string>

namespace Vyr::Content {

// The floor nodes' pictures: a texture each for the locations' miniatures, their markers and the
// monsters' icons. Each monster and each location has pictures of its own, so that two paths never
// look alike; the layouts show sprite 1 until a path fills them.
inline constexpr const char* kNodeMiniatures = "textures\\progress_bar_miniatures";
inline constexpr const char* kNodeMarkers = "textures\\progress_bar_markers";
inline constexpr const char* kNodeMonsters = "textures\\progress_bar_monsters";
inline constexpr uint32_t kNodeSprite = 1;
// The sheets have room for this many monsters and as many locations.
inline constexpr uint32_t kNodeSlots = 24;
// The k-th monster (0-based, in the order the content makes them) shows icon NodeIcon(k), and
// NodeDisabledIcon(k) on a floor whose other path was taken; the k-th location likewise its
// miniature, and its marker NodeMarker(k).
constexpr uint32_t NodeIcon(uint32_t k) { return 1 + 2 * k; }
constexpr uint32_t NodeDisabledIcon(uint32_t k) { return 2 + 2 * k; }
constexpr uint32_t NodeMarker(uint32_t k) { return 1 + k; }

// The string ids the widgets show, with their English texts.
std::string DskProgressBarTexts();
// Writes the bar's layout, the node layouts and their texture, markers and stairs, and the party
// screen's leave button below `dskFolder`.
bool BuildDskProgressBarFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
