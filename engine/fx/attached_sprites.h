#pragma once
// What the elements that draw sprites from a texture's sprite table share: their texture and emitter
// properties, their serialisation and their frame choice.
#include <cstdint>

#include "engine/core/property.h"
#include "engine/render/texture.h"

namespace Vyr {

class ObjectSerializator;

namespace AttachedSpritesShared {

// lo + k mod (hi - lo + 1), or lo when the range is empty; never beyond hi.
uint32_t FrameInRange(uint32_t lo, uint32_t hi, uint64_t k);
template <class E>
void AddTextureProperty(CppClass* cls) {
  cls->AddValueProperty(new GetSetPointerProp<E, Texture>(
      "Texture", 0, Texture::StaticClass(), [](E& e) { return e.GetTexture(); },
      [](E& e, Texture* t) { e.SetTexture(t); }));
}

// "Emitter ID" shows as a 32-bit value and is kept in a byte.
template <class E>
void AddEmitterIdProperty(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<E, uint32_t>(
      "Emitter ID", 0, [](E& e) { return uint32_t(e.emitterId); },
      [](E& e, const uint32_t& v) { e.emitterId = static_cast<uint8_t>(v); }));
}

// The texture part of a sprite's record: whether one is set, then its file name. A record naming
// one replaces the current texture with the manager's; a record naming none leaves it.
bool SerializeTexture(ObjectSerializator* s, Texture*& texture);
void Hold(Texture*& slot, Texture* texture);

}  // namespace AttachedSpritesShared

}  // namespace Vyr
