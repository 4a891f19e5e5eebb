#pragma once
// The location screen's frame, column, option button and teammate icon layouts.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/content_builder/content_parts.h"

namespace Vyr::Content {

// The columns' backdrops: the ids are the locations' "Back sprite enabled" and "Back sprite
// disabled" defaults, so every sample location shows the open picture until its uses run out.
inline constexpr const char* kAdventureTexture = "textures\\dsk_adventure.tex";
inline constexpr const char* kAdventureImage = "textures\\dsk_adventure.tga";
inline constexpr const char* kAdventureTable = "textures\\dsk_adventure.tga_ex";
inline constexpr uint32_t kAdventureOpenBackdrop = 1, kAdventureClosedBackdrop = 2;

bool BuildAdventureSprites(AtlasFiles& out, std::string& error);

// The column: a paper sheet with the location's "Name", its "Background"
// picture (the open backdrop) and the "Options" area the option buttons stack in.
bool BuildAdventureLocationFrame(std::vector<uint8_t>& out);
// One option: a button with its "inner_frame", "background_glow", "title" and
// "description"; the large variant has room for the large text interface.
bool BuildAdventureOptionButtonFrame(bool large, std::vector<uint8_t>& out);
// A teammate's avatar: "button/image" shows it.
bool BuildAdventurePlayerIcon(std::vector<uint8_t>& out);
// The screen's frame: the "btn_go_down" button that leaves for the next floor.
bool BuildAdventureScreenFrame(std::vector<uint8_t>& out);
// Writes the backdrops' sheet and the layouts below `dskFolder`.
bool BuildDskAdventureFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
