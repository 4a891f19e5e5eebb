#pragma once
// The inline pictures the game's texts name by sprite code ("\s@" for a gemstone), written where the
// sprite table's manager loads them.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"

class DskSpriteInfoManager;

namespace Vyr::Content {

// The index the price texts' "@" code names.
inline constexpr int32_t kGemstoneSpriteIndex = '@' - '0';

StrongRef<DskSpriteInfoManager> BuildDskSpriteInfos();
// Writes them through the manager's "Save" below the working folder.
bool SaveDskSpriteInfos(std::string& error);

}  // namespace Vyr::Content
