#pragma once
// Textures the game's start and its effects load by fixed name, written below the "dsk" folder.
#include <cstdint>
#include <string>

namespace Vyr::Content {

// The loader's logo: sprite 1 the outline, 2 the filling, 3 the glow.
inline constexpr const char* kLoaderLogoTexture = "textures\\loader_logo.tex";
inline constexpr const char* kLoaderLogoImage = "textures\\loader_logo.tga";
inline constexpr const char* kLoaderLogoTable = "textures\\loader_logo.tga_ex";
// The stored gamepad glyphs: sprite n for input origin n, 1 to 406, so the game needs not draw its own.
inline constexpr const char* kControllerGlyphTexture = "textures\\controller_glyphs.tex";
inline constexpr const char* kControllerGlyphImage = "textures\\controller_glyphs.tga";
inline constexpr const char* kControllerGlyphTable = "textures\\controller_glyphs.tga_ex";
inline constexpr uint32_t kControllerGlyphCount = 407;
// The lightning bolts' beam: one picture.
inline constexpr const char* kBeamTexture = "textures\\beam.tex";
inline constexpr const char* kBeamImage = "textures\\beam.tga";

bool BuildDskScreenTextures(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
