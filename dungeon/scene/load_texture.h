#pragma once
// Loading a texture by file name for the dungeon's scene code.
#include <string>

namespace Vyr {
class Texture;
}

// The texture of a file name with a reference, or null when the texture manager cannot load it.
Vyr::Texture* EmwLoadTexture(const std::string& name);
