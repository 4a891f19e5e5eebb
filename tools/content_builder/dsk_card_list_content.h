#pragma once
// The deck list of the run details: its layout (a clipped list, its scrollbar and the total's
// label), the layout of one row in both interface sizes, the sheet of the rows' rarity gems and the
// texts the list shows.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/content_builder/content_parts.h"

namespace Vyr::Content {

// The rows' gems; the row layout's "Rarity" sprite names this sheet.
inline constexpr const char* kCardListTexture = "textures\\dsk_card_list.tex";
inline constexpr const char* kCardListImage = "textures\\dsk_card_list.tga";
inline constexpr const char* kCardListTable = "textures\\dsk_card_list.tga_ex";
// The list's design size.
inline constexpr float kCardListWidth = 420, kCardListHeight = 560;

bool BuildCardListGems(AtlasFiles& out, std::string& error);
bool BuildCardListLayout(std::vector<uint8_t>& out);
// One row; `large` for the large text interface.
bool BuildCardListItemLayout(bool large, std::vector<uint8_t>& out);
// Writes both layouts, the large row and the gem sheet below `dskFolder`.
bool BuildDskCardListContent(const std::string& dskFolder, std::string& error);
std::string DskCardListTexts();

}  // namespace Vyr::Content
