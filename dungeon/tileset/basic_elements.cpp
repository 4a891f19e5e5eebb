/*
 * Builds the textured quads for a sprite and multiplies tints by a filter colour. A composite
 * sprite yields one quad per part, all placed around the same point with the same scale and
 * colour.
 */
#include "dungeon/tileset/basic_elements.h"

#include <cstdint>
#include <vector>

#include "engine/core/property.h"
#include "engine/render/texture.h"

namespace EmwBasicElementsShared {

void SetColour(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a, uint8_t cr, uint8_t cg, uint8_t cb) {
  r = cr;
  g = cg;
  b = cb;
  a = 255;
}

}  // namespace EmwBasicElementsShared

uint32_t EmwFilterColour(uint32_t colour, uint32_t filter) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t c = (colour >> shift) & 0xFF, f = (filter >> shift) & 0xFF;
    // Alpha is filtered like the other channels. A filter channel of 255 leaves the value as it
    // is, and 128 with 128 gives 64, rounded down.
    out |= (c * f / 255) << shift;
  }
  return out;
}

std::vector<EmwSpriteQuad> EmwSpriteQuads(Vyr::Texture* texture, uint32_t spriteId, float x, float y, float sx,
                                          float sy, uint32_t colour) {
  std::vector<EmwSpriteQuad> quads;
  if (!texture || texture->GetSpriteCount() == 0) return quads;
  uint32_t count = texture->GetSpriteCount();
  if (spriteId >= count) spriteId = 0;
  const Vyr::SpriteRecord& sprite = texture->GetSprite(spriteId);
  uint32_t first = spriteId, last = spriteId;
  if (sprite.composite) {
    first = sprite.firstPart;
    last = sprite.lastPart;
    // A part range that leaves the table or runs backwards gives no quads, so the loop below never
    // reads past the sprites.
    if (first >= count || last >= count || first > last) return quads;
  }
  for (uint32_t i = first; i <= last; ++i) {
    const Vyr::SpriteRecord& part = texture->GetSprite(i);
    // The hot point lands on (x, y): with x 100, hotX 10 and scale 2 the left edge is at 80.
    float left = x - part.hotX * sx, top = y - part.hotY * sy;
    float right = left + part.width * sx, bottom = top + part.height * sy;
    EmwSpriteQuad q;
    q.v[0] = {left, top, 0, colour, part.left, part.top};
    q.v[1] = {right, top, 0, colour, part.right, part.top};
    q.v[2] = {right, bottom, 0, colour, part.right, part.bottom};
    q.v[3] = {left, bottom, 0, colour, part.left, part.bottom};
    quads.push_back(q);
  }
  return quads;
}
