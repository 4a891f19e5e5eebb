#pragma once
// The drop-down choice's widget files in both interface sizes: the combo (frame, glow, label, arrow
// and its glow over a dark bar) and its select list (frame, background, the rows' container and the
// row template with its label and highlight), and the sheet of the combo's sprites.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/content_builder/content_parts.h"

namespace Vyr::Content {

inline constexpr const char* kComboTexture = "textures\\dsk_combo.tex";
inline constexpr const char* kComboImage = "textures\\dsk_combo.tga";
inline constexpr const char* kComboTable = "textures\\dsk_combo.tga_ex";
inline constexpr uint32_t kComboBarSprite = 1, kComboArrowSprite = 2, kComboArrowGlowSprite = 3;

bool BuildComboSprites(AtlasFiles& out, std::string& error);
// `large` for the large text interface.
bool BuildComboLayout(bool large, std::vector<uint8_t>& out);
bool BuildSelectListLayout(bool large, std::vector<uint8_t>& out);
// Writes the sheet and both layouts in both sizes below `dskFolder`.
bool BuildDskComboContent(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
