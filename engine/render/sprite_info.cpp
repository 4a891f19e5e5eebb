/*
 * Copying, assigning and destroying an inline sprite all pass its texture through SetTexture,
 * which keeps the reference counts balanced.
 */
#include "engine/render/sprite_info.h"

#include "engine/render/texture.h"

namespace Vyr {

SpriteInfo::SpriteInfo(const SpriteInfo& other) { *this = other; }

SpriteInfo& SpriteInfo::operator=(const SpriteInfo& other) {
  if (this == &other) return *this;
  SetTexture(other.texture);
  sprite = other.sprite;
  colour = other.colour;
  rotation = other.rotation;
  scale = other.scale;
  padBefore = other.padBefore;
  padAfter = other.padAfter;
  offsetX = other.offsetX;
  offsetY = other.offsetY;
  alpha = other.alpha;
  return *this;
}

SpriteInfo::~SpriteInfo() { SetTexture(nullptr); }

void SpriteInfo::SetTexture(Texture* newTexture) {
  // The new reference is taken before the old one is released, so setting the same texture again
  // cannot free it.
  if (newTexture) newTexture->AddRef();
  Texture* old = texture;
  texture = newTexture;
  if (old) old->Release();
}

}  // namespace Vyr
