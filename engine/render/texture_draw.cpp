// Sprite drawing and hit tests of textures.
#include <algorithm>
#include <cmath>

#include "engine/render/device_texture.h"
#include "engine/render/render_state.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"

namespace Vyr {

namespace {

// Part indices of a composite, limited to the table: parts named beyond it are not drawn.
bool CompositeRange(const std::vector<SpriteRecord>& table, const SpriteRecord& s, uint32_t& first, uint32_t& last) {
  // Both ends of the range are inclusive. The empty-table test has to come before size() - 1,
  // which would otherwise wrap round to a huge value. With 10 sprites, parts 8 to 12 become 8 to
  // 9, while a range that starts at 10 or runs backwards yields false.
  first = s.firstPart;
  last = s.lastPart;
  if (table.empty() || first > last || first >= table.size()) return false;
  last = std::min<uint32_t>(last, static_cast<uint32_t>(table.size() - 1));
  return true;
}

}  // namespace

// The draw methods call this after their index check and before queuing a quad, so an index
// outside the table leaves the bound texture as it was.
void Texture::Bind() { DX8::SetTexture(deviceTexture_); }

void Texture::DrawPlain(const SpriteRecord& s, float x, float y, float z, uint32_t colour) {
  // The hot point lands on (x, y): with hotX 16, width 64 and x 100 the quad spans 84 to 148.
  float left = x - static_cast<float>(s.hotX), top = y - static_cast<float>(s.hotY);
  float right = left + static_cast<float>(s.width), bottom = top + static_cast<float>(s.height);
  DX8::Quad quad{{
      {left, top, z, colour, s.left, s.top},
      {right, top, z, colour, s.right, s.top},
      {right, bottom, z, colour, s.right, s.bottom},
      {left, bottom, z, colour, s.left, s.bottom},
  }};
  DX8::AddQuad(quad);
}

// Corners run top-left, top-right, bottom-right, bottom-left in both branches, because colours and
// texture coordinates are paired with them by position. The cosine and sine are passed in so that
// a composite computes them once for all its parts; they are read only when `rotated` is true.
void Texture::DrawTransformed(const SpriteRecord& s, float x, float y, float c, float sn, bool rotated, float scaleX,
                              float scaleY, float z, const uint32_t (&colours)[4], QuadCallback callback,
                              void* user) {
  float hx = static_cast<float>(s.hotX), hy = static_cast<float>(s.hotY);
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  DX8::Quad q;
  DX8::Vertex* quad = q.v;
  if (!rotated) {
    float left = x - scaleX * hx, top = y - scaleY * hy;
    float right = left + scaleX * w, bottom = top + scaleY * h;
    quad[0] = {left, top, z, colours[0], s.left, s.top};
    quad[1] = {right, top, z, colours[1], s.right, s.top};
    quad[2] = {right, bottom, z, colours[2], s.right, s.bottom};
    quad[3] = {left, bottom, z, colours[3], s.left, s.bottom};
  } else {
    const float dx[4] = {-hx, w - hx, w - hx, -hx};
    const float dy[4] = {-hy, -hy, h - hy, h - hy};
    const float u[4] = {s.left, s.right, s.right, s.left};
    const float v[4] = {s.top, s.top, s.bottom, s.bottom};
    // Scaling about the hot point comes before rotation, and the hot point itself stays at (x, y).
    // At a quarter turn (c 0, sn 1) a corner 10 to the right of it ends up 10 below, as y grows
    // towards the bottom edge. LocalPoint undoes these steps in reverse order, so the two must
    // change together.
    for (int i = 0; i < 4; ++i) {
      float X = scaleX * dx[i], Y = scaleY * dy[i];
      quad[i] = {x + c * X - sn * Y, y + sn * X + c * Y, z, colours[i], u[i], v[i]};
    }
  }
  if (callback) callback(quad, user);
  DX8::AddQuad(q);
}

void Texture::DrawSingle(uint32_t index, float x, float y, float z, uint32_t colour) {
  if (index >= sprites_.size()) return;
  Bind();
  DrawPlain(sprites_[index], x, y, z, colour);
}

void Texture::Draw(uint32_t index, float x, float y, float z, uint32_t colour) {
  if (index >= sprites_.size()) return;
  Bind();
  const SpriteRecord& s = sprites_[index];
  if (!s.composite) {
    DrawPlain(s, x, y, z, colour);
    return;
  }
  uint32_t first, last;
  if (!CompositeRange(sprites_, s, first, last)) return;
  // Each part is placed at the same (x, y) by its own hot point, and the composite's own record is
  // not drawn. A part that is itself a composite is drawn as a plain sprite, so there is no
  // recursion.
  for (uint32_t i = first; i <= last; ++i) DrawPlain(sprites_[i], x, y, z, colour);
}

void Texture::DrawRotatedScaled(uint32_t index, float x, float y, float angle, float scaleX, float scaleY, float z,
                                uint32_t colour) {
  const uint32_t colours[4] = {colour, colour, colour, colour};
  DrawRotatedScaledColors(index, x, y, angle, scaleX, scaleY, z, colours);
}

// The composite flag is not consulted here or in DrawSingle: the record's own rectangle is drawn,
// unlike in Draw and DrawExCallback.
void Texture::DrawRotatedScaledColors(uint32_t index, float x, float y, float angle, float scaleX, float scaleY,
                                      float z, const uint32_t (&colours)[4]) {
  if (index >= sprites_.size()) return;
  Bind();
  bool rotated = angle != 0.f;
  float c = 1, sn = 0;
  if (rotated) {
    c = std::cos(angle);
    sn = std::sin(angle);
  }
  DrawTransformed(sprites_[index], x, y, c, sn, rotated, scaleX, scaleY, z, colours, nullptr, nullptr);
}

void Texture::DrawEx(uint32_t index, float x, float y, float angle, float scaleX, float scaleY, float z,
                     uint32_t colour) {
  DrawExCallback(index, x, y, angle, scaleX, scaleY, z, colour, nullptr, nullptr);
}

void Texture::DrawExCallback(uint32_t index, float x, float y, float angle, float scaleX, float scaleY, float z,
                             uint32_t colour, QuadCallback callback, void* user) {
  if (index >= sprites_.size()) return;
  Bind();
  bool rotated = angle != 0.f;
  float c = 1, sn = 0;
  if (rotated) {
    c = std::cos(angle);
    sn = std::sin(angle);
  }
  const uint32_t colours[4] = {colour, colour, colour, colour};
  const SpriteRecord& s = sprites_[index];
  if (!s.composite) {
    DrawTransformed(s, x, y, c, sn, rotated, scaleX, scaleY, z, colours, callback, user);
    return;
  }
  uint32_t first, last;
  if (!CompositeRange(sprites_, s, first, last)) return;
  // `last` was clamped once before the loop, so a callback must not shorten the table. The
  // callback runs once per part, not once per composite.
  for (uint32_t i = first; i <= last; ++i)
    DrawTransformed(sprites_[i], x, y, c, sn, rotated, scaleX, scaleY, z, colours, callback, user);
}

namespace {

// The point in the sprite's own pixels, or false when it falls outside its box.
bool LocalPoint(const SpriteRecord& s, float pointX, float pointY, float spriteX, float spriteY, float angle,
                float scaleX, float scaleY, int& lx, int& ly) {
  float dx = pointX - spriteX, dy = pointY - spriteY;
  float c = std::cos(-angle), sn = std::sin(-angle);
  float rx = dx * c - dy * sn, ry = dy * c + dx * sn;
  // A zero scale cannot be undone, so nothing is hit; this also guards the two divisions below.
  if (scaleX == 0.f || scaleY == 0.f) return false;
  float fx = rx / scaleX + static_cast<float>(s.hotX);
  float fy = ry / scaleY + static_cast<float>(s.hotY);
  // The test is made on the floats because the cast truncates towards zero and would turn -0.5
  // into pixel 0. The far edge is exclusive: with width 64, 63.9 gives pixel 63 and 64 misses.
  if (fx < 0 || fy < 0) return false;
  if (fx >= static_cast<float>(s.width) || fy >= static_cast<float>(s.height)) return false;
  lx = static_cast<int>(fx);
  ly = static_cast<int>(fy);
  return lx < static_cast<int>(s.width) && ly < static_cast<int>(s.height);
}

}  // namespace

bool Texture::HitTestSprite(uint32_t index, float pointX, float pointY, float spriteX, float spriteY, float angle,
                            float scaleX, float scaleY, bool pixelPrecise, uint8_t alphaThreshold) {
  if (index >= sprites_.size()) return false;
  const SpriteRecord& s = sprites_[index];
  int lx = 0, ly = 0;
  if (!LocalPoint(s, pointX, pointY, spriteX, spriteY, angle, scaleX, scaleY, lx, ly)) return false;
  if (!pixelPrecise) return true;
  if (s.width == 0 || s.height == 0 || !deviceTexture_) return false;
  // The sprite's left edge in texels plus the local pixel: a 256 wide texture, s.left 0.25 and lx
  // 10 give texel 74.
  int texelX = static_cast<int>(static_cast<float>(width_) * s.left + static_cast<float>(lx));
  int texelY = static_cast<int>(static_cast<float>(height_) * s.top + static_cast<float>(ly));
  if (texelX < 0 || texelY < 0 || texelX >= static_cast<int>(width_) || texelY >= static_cast<int>(height_))
    return false;
  RgbaImage pixel(1, 1);
  if (pixel.IsEmpty()) return false;
  pixel.Fill(0);
  if (!DX8::CopyImageFromTexture(pixel, deviceTexture_, texelX, texelY, 1, 1)) return false;
  // The comparison is strict: threshold 0 accepts alpha 1 and up, and 255 accepts nothing.
  return pixel.pixels[3] > alphaThreshold;
}

bool Texture::HitTest(uint32_t index, float pointX, float pointY, float spriteX, float spriteY, float angle,
                      float scaleX, float scaleY, bool pixelPrecise, uint8_t alphaThreshold) {
  if (index >= sprites_.size()) return false;
  const SpriteRecord& s = sprites_[index];
  if (!s.composite)
    return HitTestSprite(index, pointX, pointY, spriteX, spriteY, angle, scaleX, scaleY, pixelPrecise, alphaThreshold);
  int lx = 0, ly = 0;
  // The composite's own box decides first. Without pixel precision a point anywhere in it counts,
  // even between parts; with it, one part whose pixel passes is enough.
  if (!LocalPoint(s, pointX, pointY, spriteX, spriteY, angle, scaleX, scaleY, lx, ly)) return false;
  if (!pixelPrecise) return true;
  uint32_t first, last;
  if (!CompositeRange(sprites_, s, first, last)) return false;
  for (uint32_t i = first; i <= last; ++i) {
    if (HitTestSprite(i, pointX, pointY, spriteX, spriteY, angle, scaleX, scaleY, true, alphaThreshold)) return true;
  }
  return false;
}

}  // namespace Vyr
