#pragma once
// Inline sprites that drawn texts show through their sprite escape.
#include <cstdint>

#include "engine/core/class_registry.h"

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

// A counted array of inline sprites owned as one block.
class SpriteInfoArray : public RefObj {
  VYR_DECLARE_CLASS(SpriteInfoArray)
 public:
  SpriteInfoArray() = default;
  ~SpriteInfoArray() override;
  // Replaces the elements as a whole; the previous ones are released.
  void SetElements(SpriteInfo* elements, uint32_t count);
  // A new block of `count` default elements, replacing the previous ones.
  void Resize(uint32_t count);
  SpriteInfo* GetElements() const { return elements_; }
  uint32_t GetCount() const { return count_; }
  SpriteInfo& operator[](uint32_t index) { return elements_[index]; }

 private:
  // Releases every element's texture, last element first, then frees the block.
  void ReleaseElements();

  SpriteInfo* elements_ = nullptr;
  uint32_t count_ = 0;
};

}  // namespace Vyr
