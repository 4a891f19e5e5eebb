#pragma once
// Player communication: the balloons', selector's and menu's pieces of the interface atlas, the
// communication menu's frame and the English texts of its buttons and of the card notices.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

// The menu buttons' three looks.
inline constexpr uint32_t kCommunicationButtonSprite = 526;
inline constexpr float kCommunicationButtonWidth = 104, kCommunicationButtonHeight = 44;

void AddCommunicationArt(std::map<uint32_t, SpriteArt>& art);
bool BuildCommunicationMenu(std::vector<uint8_t>& out);
bool BuildEmoticonSelectionPanel(std::vector<uint8_t>& out);
std::string DskCommunicationTexts();
bool BuildDskCommunicationFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
