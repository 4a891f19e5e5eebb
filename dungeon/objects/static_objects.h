#pragma once
// What the static level decoration shares: the radius and flags Setup gives a static object or
// sprite, and the holding of its texture reference.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"

namespace Vyr {
class Texture;
}

// The radius and flags Setup gives a static object or sprite.
constexpr float kEmwStaticRadius = 10.0f;
constexpr uint32_t kEmwStaticFlags = EmwDungObj::FLAG_MAIN_PASS | EmwDungObj::FLAG_PROP;

namespace EmwStaticObjectsShared {

// Takes a reference to `texture` (none for null) into `slot`, dropping the one it held.
void Hold(Vyr::Texture*& slot, Vyr::Texture* texture);

}  // namespace EmwStaticObjectsShared
