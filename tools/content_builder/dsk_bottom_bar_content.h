#pragma once
// What the run screens' bottom bar loads: the local and teammate section files, the two battle
// addon files, their effects and sounds, and the section's sprites in the interface atlas (hearts, separators, connection
// overlays, padlock and mute marks).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vyr {
class PacWriter;
}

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
// The sections' interface effects (gems, health, maximum health, new artifact).
const std::vector<std::string>& BottomBarEffectNames();
// The sounds of the tick, the parameter changes and a new artifact.
const std::vector<std::string>& BottomBarSoundNames();
// Adds the effects to the package that holds the particle sheet.
bool AddBottomBarEffects(PacWriter& pac, std::string& error);
// Writes the four widget files and the sounds below `dskFolder`.
bool BuildDskBottomBarContent(const std::string& dskFolder, std::string& error);
// The sections' tooltips and the portrait button's caption (a string id that shows nothing).
std::string DskBottomBarTexts();

}  // namespace Vyr::Content
