#pragma once
// The location screen's frame, column, option button and teammate icon layouts.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

// The column: a paper sheet with the location's "Name", its "Background"
// picture and the "Options" area the option buttons stack in.
bool BuildAdventureLocationFrame(std::vector<uint8_t>& out);
// One option: a button with its "inner_frame", "background_glow", "title" and
// "description"; the large variant has room for the large text interface.
bool BuildAdventureOptionButtonFrame(bool large, std::vector<uint8_t>& out);
// A teammate's avatar: "button/image" shows it.
bool BuildAdventurePlayerIcon(std::vector<uint8_t>& out);
// The screen's frame: the "btn_go_down" button that leaves for the next floor.
bool BuildAdventureScreenFrame(std::vector<uint8_t>& out);
// Writes the layouts below `dskFolder`.
bool BuildDskAdventureFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
