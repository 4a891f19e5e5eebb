#pragma once
// What the tileset's basic elements share: the quads of a sprite in tile space, the filter colour
// applied to a tint, and the colour an element shows in the editor.
#include <cstdint>
#include <vector>

#include "engine/render/graphics_state.h"

// The quads of one sprite of a texture (a composite's parts, else the sprite itself; an id outside
// the table counts as sprite 0), in tile space around (x, y) with the scale. Empty without sprites.
struct EmwSpriteQuad {
  DX8::Vertex v[4];
};

namespace Vyr {
class Texture;
}
std::vector<EmwSpriteQuad> EmwSpriteQuads(Vyr::Texture* texture, uint32_t spriteId, float x, float y, float scaleX,
                                          float scaleY, uint32_t colour);
// Each channel of `colour` times the filter's, divided by 255.
uint32_t EmwFilterColour(uint32_t colour, uint32_t filter);

namespace EmwBasicElementsShared {

// The editor colour (r, g, b) of an element, opaque.
void SetColour(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a, uint8_t cr, uint8_t cg, uint8_t cb);

}  // namespace EmwBasicElementsShared
