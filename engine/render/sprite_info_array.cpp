/*
 * Owns one block of inline sprites, which must come from new[] because ReleaseElements frees it
 * with delete[].
 */
#include "engine/render/sprite_info_array.h"

#include "engine/render/texture.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(SpriteInfoArray, "SpriteInfoArray", nullptr,
                    +[]() -> RefObj* { return new SpriteInfoArray(); }, nullptr, nullptr,
                    VYR_BASE(SpriteInfoArray, RefObj))

SpriteInfoArray::~SpriteInfoArray() { ReleaseElements(); }

void SpriteInfoArray::ReleaseElements() {
  for (uint32_t i = count_; i-- > 0;) elements_[i].SetTexture(nullptr);
  delete[] elements_;
  elements_ = nullptr;
  count_ = 0;
}

void SpriteInfoArray::SetElements(SpriteInfo* elements, uint32_t count) {
  // Handing in the block already held changes only the count; going on would free the very
  // elements being set.
  if (elements == elements_) {
    count_ = count;
    return;
  }
  ReleaseElements();
  elements_ = elements;
  count_ = elements ? count : 0;
}

void SpriteInfoArray::Resize(uint32_t count) { SetElements(count ? new SpriteInfo[count] : nullptr, count); }

}  // namespace Vyr
