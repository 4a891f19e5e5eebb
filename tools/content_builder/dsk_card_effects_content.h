#pragma once
// The effects every card widget carries (its shadow and its blue and white glows, card-shaped), the
// bursts of a card being cast by type, the flames of a card burning up and their sound, and the flash
// and sounds of a card being upgraded.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr {
class PacWriter;
}

namespace Vyr::Content {

// Sprite 1: a soft white rounded rectangle of a card's proportions.
inline constexpr const char* kCardGlowTexture = "textures\\card_glow.tex";
inline constexpr const char* kCardGlowImage = "textures\\card_glow.tga";
inline constexpr const char* kCardGlowTable = "textures\\card_glow.tga_ex";
inline constexpr uint32_t kCardGlowSprite = 1;
// The card the glow and shadow are sized for, in card units.
inline constexpr float kGlowCardWidth = 346.0f, kGlowCardHeight = 512.0f;

inline constexpr const char* kCardExhaustSound = "sound_emw\\monst_misc\\fire_death.ogg";

// The effects' file names.
const std::vector<std::string>& CardEffectNames();
// Adds the glow sheet and the effects to the package that holds the particle sheet.
bool AddCardEffects(PacWriter& pac, std::string& error);
// Writes the burning card's sound and the upgrade's sounds below `dskFolder`.
bool BuildCardEffectSounds(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
