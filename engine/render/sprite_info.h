#pragma once
// One inline sprite that drawn texts show through their sprite escape.
#include <cstdint>

namespace Vyr {

class Texture;

// One inline sprite. It holds one reference on its texture.
struct SpriteInfo {
  SpriteInfo() = default;
  SpriteInfo(const SpriteInfo& other);
  SpriteInfo& operator=(const SpriteInfo& other);
  ~SpriteInfo();
  // Replaces the texture, taking a reference on the new one.
  void SetTexture(Texture* newTexture);

  Texture* texture = nullptr;
  uint32_t sprite = 0;
  // ARGB, kept as the bytes blue, green, red, alpha.
  uint32_t colour = 0xFFFFFFFF;
  float rotation = 0;
  float scale = 1;
  float padBefore = 0;
  float padAfter = 0;
  float offsetX = 0;
  float offsetY = 0;
  // A factor on the colour's alpha; negative means the current text colour's alpha.
  float alpha = 1;
};

}  // namespace Vyr
