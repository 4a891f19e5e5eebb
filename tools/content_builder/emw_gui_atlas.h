#pragma once
// The dungeon drawer's GUI atlas and its paper overlay.
#include <cstdint>
#include <string>

#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/font_raster.h"

namespace Vyr::Content {

inline constexpr const char* kEmwGuiTexture = "textures\\gui_emw.tex";
inline constexpr const char* kEmwGuiImage = "textures\\gui_emw.tga";
inline constexpr const char* kEmwGuiTable = "textures\\gui_emw.tga_ex";
// Through the run history's outcome icon of a won run (2241), the highest id drawn.
inline constexpr uint32_t kEmwGuiSpriteCount = 2242;
inline constexpr const char* kPaperTreatTexture = "textures\\paper_treat.tex";
inline constexpr const char* kPaperTreatImage = "textures\\paper_treat.tga";

// The pad button pictures are lettered in the font at `ttfPath`.
bool BuildEmwGuiAtlas(AtlasFiles& out, std::string& error, const std::string& ttfPath = kDefaultContentFont);
// Near-white parchment fibres that wrap at the edges, multiplied over frames and tooltips.
bool BuildPaperTreatTexture(AtlasFiles& out, std::string& error);

}  // namespace Vyr::Content
