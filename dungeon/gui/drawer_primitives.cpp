// The drawer base's tiled runs and frames, written straight into the renderer's quad batch.
#include <cmath>

#include "dungeon/gui/drawer_look_helpers.h"
#include "dungeon/gui/gui_drawer_base.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/storage/root.h"

using namespace EmwDrawerLook;

namespace {

// A byte-wise blend of two colours, t = 0 giving `from`.
uint32_t Gradient(uint32_t from, uint32_t to, float t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    float a = static_cast<float>((from >> shift) & 0xFFu), b = static_cast<float>((to >> shift) & 0xFFu);
    // All four bytes are blended alike, alpha included, so a fade to a colour with alpha 0 needs
    // no special case. A byte going from 0 to 255 comes to about 64 at t = 0.25.
    out |= ByteOf(a * (1 - t) + b * t) << shift;
  }
  return out;
}

// One tiled run along x or y. Each piece cuts its part out of the sprite, so the pattern keeps whole
// pixels; the colour is evaluated at each piece's end. True when the run was cut at the piece limit.
bool TiledRun(Vyr::Texture* texture, int sprite, bool vertical, float x, float y, float length, float z,
              float offset, float overlap, float verticalScale, uint32_t startColour, uint32_t endColour) {
  // The run advances until `drawn` reaches `length`. With a tile of 64, a length of 100, offset 0
  // and overlap 1, the first piece covers 0 to 64; the second starts at 63 and is cut from 64 to
  // 37, so that it ends exactly at 100.
  const Vyr::SpriteRecord* s = SpriteIn(texture, sprite);
  // Written as !(length > 0) so that NaN is refused along with zero and negative lengths. The
  // tooltip code leans on this: it passes the space left between corners or beside a label without
  // testing it first.
  if (!s || !(length > 0) || !std::isfinite(length) || !std::isfinite(offset) || !std::isfinite(overlap)) return false;
  // A tile of no length would never advance the run.
  const float tile = vertical ? H(*s) : W(*s);
  if (tile <= 0) return false;
  const float texSize = static_cast<float>(vertical ? texture->GetHeight() : texture->GetWidth());
  DX8::SetTexture(texture->GetDeviceTexture());
  float drawn = 0;
  uint32_t previous = startColour;
  for (int pieces = 0; drawn < length; ++pieces) {
    // Reached only while something is left to draw, so a run that ends exactly on the last
    // permitted piece returns false and is not reported.
    if (pieces == EmwGUIDrawerBase::kMaxTiledPieces) return true;
    // Brings the offset into the range from 0 up to, but not including, one tile: with a tile of
    // 64, 70 becomes 6 and -10 becomes 54. The last test catches a tiny negative offset, which
    // rounds to the whole tile once the tile is added and would leave a piece of no length.
    offset = std::fmod(offset, tile);
    if (offset < 0) offset += tile;
    if (offset >= tile) offset = 0;
    float piece = tile - offset;
    // The overlap is limited to what has been drawn, so the first piece cannot reach back before
    // the run's origin.
    const float start = drawn - std::min(drawn, overlap);
    if (start + piece > length) piece = length - start;
    // An overlap of a whole tile or more would never reach the end.
    if (!(start + piece > drawn)) return false;
    // The colour depends on where the piece ends, not on its number: an end at 64 of 100 gives t =
    // 0.64. It is also the next piece's first colour, so neighbours meet without a step.
    const uint32_t next = Gradient(startColour, endColour, (start + piece) / length);
    const float t0 = offset / texSize, t1 = t0 + piece / texSize;
    DX8::Quad quad;
    if (!vertical) {
      const float left = x + start - HX(*s), right = left + piece;
      // What is taken off y is scaled along with the height, so the point of the sprite that lies
      // on y stays there at every scale.
      const float top = y - HY(*s) * verticalScale, bottom = top + H(*s) * verticalScale;
      const float u0 = t0 + s->left, u1 = t1 + s->left;
      quad = {{{left, top, z, previous, u0, s->top},
               {right, top, z, next, u1, s->top},
               {right, bottom, z, next, u1, s->bottom},
               {left, bottom, z, previous, u0, s->bottom}}};
    } else {
      const float left = x - HX(*s), right = left + W(*s);
      const float top = y + start - HY(*s), bottom = top + piece;
      const float v0 = t0 + s->top, v1 = t1 + s->top;
      quad = {{{left, top, z, previous, s->left, v0},
               {right, top, z, previous, s->right, v0},
               {right, bottom, z, next, s->right, v1},
               {left, bottom, z, next, s->left, v1}}};
    }
    DX8::AddQuad(quad);
    previous = next;
    drawn = start + piece;
    offset += piece;
  }
  return false;
}

// One quad over a rectangle carrying the sprite's whole texture rectangle, a colour per corner.
void StretchedQuad(const Vyr::SpriteRecord& s, float left, float top, float right, float bottom, float z,
                   uint32_t topLeft, uint32_t topRight, uint32_t bottomRight, uint32_t bottomLeft) {
  // Binds no texture itself: the caller must have bound the one the sprite belongs to. Unlike a
  // tiled run, the picture is stretched to the rectangle and not repeated.
  DX8::Quad quad{{{left, top, z, topLeft, s.left, s.top},
                  {right, top, z, topRight, s.right, s.top},
                  {right, bottom, z, bottomRight, s.right, s.bottom},
                  {left, bottom, z, bottomLeft, s.left, s.bottom}}};
  DX8::AddQuad(quad);
}

}  // namespace

void EmwGUIDrawerBase::ReportHeldRun(float length) {
  // The tiled runs share this flag, so the first run held at the limit is logged and later ones,
  // drawn perhaps on every frame, stay quiet.
  if (heldRunLogged_) return;
  heldRunLogged_ = true;
  Vyr::Log(Vyr::LOG_WARNING, "EmwGUIDrawerBase::DrawTiledSprite -> a run of %g held to %d pieces", length,
           kMaxTiledPieces);
}

void EmwGUIDrawerBase::DrawTiledSprite(Vyr::Texture* texture, int sprite, float x, float y, float length, float z,
                                       float startOffset, float overlap, uint32_t startColour, uint32_t endColour) {
  if (TiledRun(texture, sprite, false, x, y, length, z, startOffset, overlap, 1, startColour, endColour))
    ReportHeldRun(length);
}

void EmwGUIDrawerBase::DrawTiledSpriteScaled(Vyr::Texture* texture, int sprite, float x, float y, float length,
                                             float z, float startOffset, float overlap, float verticalScale,
                                             uint32_t colour) {
  if (TiledRun(texture, sprite, false, x, y, length, z, startOffset, overlap, verticalScale, colour, colour))
    ReportHeldRun(length);
}

void EmwGUIDrawerBase::DrawTiledSpriteVertical(Vyr::Texture* texture, int sprite, float x, float y, float length,
                                               float z, float startOffset, float overlap, uint32_t startColour,
                                               uint32_t endColour) {
  if (TiledRun(texture, sprite, true, x, y, length, z, startOffset, overlap, 1, startColour, endColour))
    ReportHeldRun(length);
}

void EmwGUIDrawerBase::DrawTiledFrame(float width, float height, uint32_t colour, float alphaFactor, int corners) {
  Vyr::Texture* texture = GetGuiTexture();
  // Sprites 306 to 309 are the corners and 310 to 313 the edges; the guard covers the highest,
  // because the table is indexed directly below.
  if (!HasSprites(texture, 313)) return;
  const float gx = static_cast<float>(GetTooltipOffsetX()), gy = static_cast<float>(GetTooltipOffsetY());
  // The frame lies outside the given size by the tooltip offset on each side: a width of 200 with
  // an offset of 10 runs from -10 to 210. The local W and H hide the helpers of the same name,
  // which is why `half` qualifies them.
  const float X0 = -gx, Y0 = -gy, W = width + 2 * gx, H = height + 2 * gy;
  // The factor applies twice to what is drawn.
  const uint32_t base = TimesAlpha(colour, alphaFactor);
  // `clear` keeps the red, green and blue of `edge` and drops only the alpha, so the ends fade out
  // without shifting in hue.
  const uint32_t edge = TimesAlpha(base, alphaFactor), clear = WithAlpha(base, 0);
  const Vyr::SpriteRecord* s = &texture->GetSprite(0);
  auto half = [&](int id, bool vertical) { return (vertical ? EmwDrawerLook::H(s[id]) : EmwDrawerLook::W(s[id])) / 2; };
  // Three runs from the middle of one corner to the middle of the next, the pattern continuous.
  auto fadedEdge = [&](int sprite, bool vertical, float along, float across, float length, int first, int last) {
    // With a length of 200 and corner halves of 20 and 30, `inner` is 100: the fade in covers 20
    // to 40, the solid part 40 to 140 and the fade out 140 to 170. The offsets 0, 20 and 120 carry
    // the pattern across the joins.
    const float a = half(first, vertical), b = half(last, vertical), inner = length - 2 * a - 2 * b;
    // An edge too short for both fades is left out altogether; the corners are still drawn.
    if (!(inner > 0)) return;
    auto run = [&](float from, float runLength, float offset, uint32_t c0, uint32_t c1) {
      if (vertical)
        DrawTiledSpriteVertical(texture, sprite, across, from, runLength, 0, offset, 0, c0, c1);
      else
        DrawTiledSprite(texture, sprite, from, across, runLength, 0, offset, 0, c0, c1);
    };
    run(along + a, a, 0, clear, edge);
    run(along + 2 * a, inner, a, edge, edge);
    run(along + 2 * a + inner, b, a + inner, edge, clear);
  };
  // Horizontal edges run left to right and vertical ones downwards, so the last two arguments name
  // the corner at the run's start and then the one at its end. The bottom edge therefore passes
  // 309 before 308.
  fadedEdge(310, false, X0, Y0, W, 306, 307);
  fadedEdge(311, true, Y0, X0 + W, H, 307, 308);
  fadedEdge(312, false, X0, Y0 + H, W, 309, 308);
  fadedEdge(313, true, Y0, X0, H, 306, 309);
  const float cornerX[4] = {X0, X0 + W, X0 + W, X0}, cornerY[4] = {Y0, Y0, Y0 + H, Y0 + H};
  // Bit i switches on corner 306 + i, clockwise from the top left: 15 draws all four, 5 only the
  // top left and bottom right. The mask has no effect on the edges.
  for (int i = 0; i < 4; ++i)
    if (corners & (1 << i)) texture->DrawEx(static_cast<uint32_t>(306 + i), cornerX[i], cornerY[i], 0, 1, 1, 0, edge);
}

void EmwGUIDrawerBase::DrawCornerFrame(float x0, float y0, float x1, float y1, float z, float scale,
                                       uint32_t topLeft, uint32_t topRight, uint32_t bottomRight,
                                       uint32_t bottomLeft) {
  Vyr::Texture* texture = GetGuiTexture();
  if (!HasSprites(texture, 326)) return;
  const float s = scale, left = x0 - s / 2;
  texture->DrawEx(319, left, y0, 0, s, s, z, topLeft);
  texture->DrawEx(320, x1, y0, 0, s, s, z, topRight);
  texture->DrawEx(321, x1, y1, 0, s, s, z, bottomRight);
  texture->DrawEx(322, left, y1, 0, s, s, z, bottomLeft);
  // The edges go into the batch through StretchedQuad, so the atlas has to be bound here, before
  // the first of them.
  DX8::SetTexture(texture->GetDeviceTexture());
  const Vyr::SpriteRecord* r = &texture->GetSprite(0);
  // An edge stretched over the space its corners leave, drawn only where that space is positive:
  // top and bottom along x at height y, right and left along y at x.
  auto alongX = [&](int edge, float from, float to, float y, uint32_t c0, uint32_t c1) {
    if (!(to - from > 0)) return;
    const float top = y - HY(r[edge]) * s;
    // The corner order is top left, top right, bottom right, bottom left; c0, c1, c1, c0 thus
    // blends along x, while c0, c0, c1, c1 in alongY blends downwards.
    StretchedQuad(r[edge], from, top, to, top + H(r[edge]) * s, z, c0, c1, c1, c0);
  };
  auto alongY = [&](int edge, float from, float to, float x, uint32_t c0, uint32_t c1) {
    if (!(to - from > 0)) return;
    const float l = x - HX(r[edge]) * s;
    StretchedQuad(r[edge], l, from, l + W(r[edge]) * s, to, z, c0, c0, c1, c1);
  };
  // Each edge takes the colours of the two corners it joins, so the blend matches the corner
  // sprites at both ends. The left-hand positions use the shifted `left`, as the corners do, not
  // x0.
  alongX(323, left + (W(r[319]) - HX(r[319])) * s, x1 - HX(r[320]) * s, y0, topLeft, topRight);
  alongY(324, y0 + (H(r[320]) - HY(r[320])) * s, y1 - HY(r[321]) * s, x1, topRight, bottomRight);
  alongX(325, left + (W(r[322]) - HX(r[322])) * s, x1 - HX(r[321]) * s, y1, bottomLeft, bottomRight);
  alongY(326, y0 + (H(r[319]) - HY(r[319])) * s, y1 - HY(r[322]) * s, left, topLeft, bottomLeft);
}

void EmwGUIDrawerBase::DrawTexturePattern(float x0, float y0, float x1, float y1, float z, Vyr::Texture* texture,
                                          uint32_t colour, float originX, float originY) {
  if (!texture) return;
  DX8::SetTexture(texture->GetDeviceTexture());
  // The pattern's start is taken from the rectangle's own position, so rectangles drawn side by
  // side with the same origin continue one pattern instead of each restarting it.
  Vyr::DrawRectMapped(x0, y0, x1, y1, z, colour, static_cast<float>(texture->GetWidth()),
                      static_cast<float>(texture->GetHeight()), x0 + originX, y0 + originY);
}

void EmwGUIDrawerBase::DrawPaperTreatment(float width, float height, uint32_t colour, float alphaFactor) {
  Vyr::Texture* paper = GetPaperTexture();
  if (!paper) return;
  const float gx = static_cast<float>(GetTooltipOffsetX()), gy = static_cast<float>(GetTooltipOffsetY());
  // The blend mode is set to 1 afterwards, not to whatever it was before; a caller that works in
  // another mode must set it again. The null test comes first, so without paper the mode is left
  // alone.
  DX8::SetBlendMode(4);
  DrawTexturePattern(-gx, -gy, width + gx, height + gy, 0, paper, TimesAlpha(colour, alphaFactor), 0, 0);
  DX8::SetBlendMode(1);
}
