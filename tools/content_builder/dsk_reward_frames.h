#pragma once
// The reward choice window's layouts and the card upgrade window's frames, with their English texts.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vyr::Content {

struct SpriteArt;

// The interface atlas's pictures of the upgrade window: the glow behind a hovered card and the arrow
// from a candidate up to the card it replaces.
inline constexpr uint32_t kCardUpgradeHoverSprite = 843;
inline constexpr uint32_t kCardUpgradeArrowSprite = 844;
void AddCardUpgradeArt(std::map<uint32_t, SpriteArt>& art);

// The dimmed sheet behind the whole window.
bool BuildRewardBackground(std::vector<uint8_t>& out);
// The window's "title", "message" and "back_btn" over the design screen; the large variant has
// larger texts.
bool BuildRewardCommon(bool large, std::vector<uint8_t>& out);
// One artifact on offer: a paper card with its "icon", "rarity_label", "name_label" and
// "description".
bool BuildRewardArtifact(std::vector<uint8_t>& out);
// The upgrade window for `slots` candidates (1 to 3): the base card's "UpgradedAnchor", the slots
// "Upgrade0".. with their "Anchor", "Hover" and "Arrow", and "Bottom/Cancel". The large variant
// makes room for the large cards.
bool BuildCardUpgradeFrame(size_t slots, bool large, std::vector<uint8_t>& out);

// The string ids the layouts show, with their English texts.
std::string DskRewardFrameTexts();
// Writes the layouts below `dskFolder`.
bool BuildDskRewardFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
