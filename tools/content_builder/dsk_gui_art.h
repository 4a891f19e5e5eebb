#pragma once
// The interface atlas ("textures\\dsk_gui.tex"): every id without art of its own shows this badge.
#include <cstdint>

namespace Vyr::Content {

inline constexpr uint32_t kGuiPlaceholderSprite = 1;

}  // namespace Vyr::Content
