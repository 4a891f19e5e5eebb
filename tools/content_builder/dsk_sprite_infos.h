#pragma once
// The inline pictures the game's texts name by sprite code ("\s@" for a gemstone), written where the
// sprite table's manager loads them, with the texture they draw from.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"

class DskSpriteInfoManager;

namespace Vyr::Content {

// The index the price texts' "@" code names.
inline constexpr int32_t kGemstoneSpriteIndex = '@' - '0';
// The sprite table is loaded before the loader mounts the interface atlas: its pictures lie in a
// texture of the content package, mounted by then.
inline constexpr const char* kTextIconsTexture = "textures\\dsk_text_icons.tex";
inline constexpr uint32_t kTextIconGemstone = 1;

StrongRef<DskSpriteInfoManager> BuildDskSpriteInfos();
// Writes the pictures' texture below `dskFolder`.
bool BuildDskTextIconsTexture(const std::string& dskFolder, std::string& error);
// Writes the sprite objects through the manager's "Save" below the working folder.
bool SaveDskSpriteInfos(std::string& error);

}  // namespace Vyr::Content
