/*
 * Loads a texture through the texture manager and turns its shared null texture into a plain null,
 * releasing that reference first.
 */
#include "dungeon/scene/load_texture.h"

#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

Vyr::Texture* EmwLoadTexture(const std::string& name) {
  if (name.empty()) return nullptr;
  Vyr::Texture* texture = Vyr::TextureManager::Get()->GetTexture(name, true);
  if (texture && texture == Vyr::Texture::PeekNullTexture()) {
    texture->Release();
    return nullptr;
  }
  return texture;
}
