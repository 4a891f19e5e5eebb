#pragma once
// What the run screens' bottom bar loads: the local and teammate section files, the two battle
// addon files, and the section's sprites in the interface atlas (hearts, separators, connection
// overlays, padlock and mute marks).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vyr::Content {

struct SpriteArt;

inline constexpr const char* kSectionLocalFrame = "frames\\common_gui\\bottom_bar_section_local.vyr";
inline constexpr const char* kSectionTeammateFrame = "frames\\common_gui\\bottom_bar_section_teammate.vyr";
inline constexpr const char* kAddonLocalFrame = "frames\\battle_gui\\player_section_battle_addon.vyr";
inline constexpr const char* kAddonTeammateFrame = "frames\\battle_gui\\teammate_section_battle_addon.vyr";
// The highest sprite id the section draws from the interface atlas.
inline constexpr uint32_t kBottomBarLastSprite = 820;

// The bytes of one of the four widget files named above; false for any other name.
bool BottomBarFrameBytes(const std::string& name, std::vector<uint8_t>& out);
void AddBottomBarArt(std::map<uint32_t, SpriteArt>& art);
// Writes the four widget files below `dskFolder`.
bool BuildDskBottomBarContent(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
