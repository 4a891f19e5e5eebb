#include "engine/render/sprite_info.h"

#include "engine/render/texture.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(SpriteInfoArray, "SpriteInfoArray", nullptr,
                    +[]() -> RefObj* { return new SpriteInfoArray(); }, nullptr, nullptr,
                    VYR_BASE(SpriteInfoArray, RefObj))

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
  if (newTexture) newTexture->AddRef();
  Texture* old = texture;
  texture = newTexture;
  if (old) old->Release();
}

SpriteInfoArray::~SpriteInfoArray() { ReleaseElements(); }

void SpriteInfoArray::ReleaseElements() {
  for (uint32_t i = count_; i-- > 0;) elements_[i].SetTexture(nullptr);
  delete[] elements_;
  elements_ = nullptr;
  count_ = 0;
}

void SpriteInfoArray::SetElements(SpriteInfo* elements, uint32_t count) {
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
