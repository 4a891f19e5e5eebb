#pragma once
// The clickable artifact icon of hero creation: a button with a shadow under the icon and a highlight
// shown while it is pointed at or chosen.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

inline constexpr const char* kArtifactButtonFile = "frames\\char_creat\\artifact_button.vyr";
// The button's design size; the game scales it to its cells.
inline constexpr float kArtifactButtonSize = 100;

bool BuildArtifactButtonFile(std::vector<uint8_t>& out);
// Writes it below `dskFolder`.
bool BuildDskArtifactButtonContent(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
