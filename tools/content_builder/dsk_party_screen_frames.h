#pragma once
// The party screens' slots: the member banner, the empty and open slot layouts, the slot buttons and
// status plates, with their English texts.
#include <cstdint>
#include <map>
#include <string>

#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

// The banner's player-colour strip and its glow in the interface atlas: white art the banner tints
// with the member's colour, drawn at half the banner's width and stretched across it.
inline constexpr uint32_t kBannerColorStripSprite = 951, kBannerColorGlowSprite = 952;
inline constexpr int kBannerStripArtWidth = 200;
void AddPartyBannerArt(std::map<uint32_t, SpriteArt>& art);

std::string DskPartyScreenTexts();
bool BuildDskPartyScreenFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
