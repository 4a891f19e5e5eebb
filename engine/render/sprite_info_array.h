#pragma once
// A counted array of inline sprites owned as one block.
#include <cstdint>

#include "engine/core/class_registry.h"
#include "engine/render/sprite_info.h"

namespace Vyr {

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
