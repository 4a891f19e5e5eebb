/*
 * Animates a vertex grid in two halves: Update advances the clock and writes one noise offset per
 * grid vertex, and Render places the sprite's cells from those offsets, the position and the eased
 * progress. Both work out that progress from time_ and duration, so they agree within a frame.
 * Until Setup has succeeded, both return at once.
 */
#include "engine/fx/cloak_sprite.h"

#include "engine/app/app_hooks.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"

namespace Vyr {

namespace {

Object* NamedCloak(const char* name) { return new CloakSprite(name ? name : ""); }
RefObj* DefaultCloak() { return new CloakSprite("unnamed"); }

// The quadratic ease in and out over x in [0, 2].
float Ease(float x) { return EaseInOutQuad(0.5f * x); }

}  // namespace

VYR_IMPLEMENT_CLASS(CloakSprite, "CloakSprite", &NamedCloak, &DefaultCloak, nullptr, nullptr,
                    VYR_BASE(CloakSprite, AppObject), VYR_BASE(CloakSprite, IPositionable))

CloakSprite::CloakSprite(std::string name) : AppObject(std::move(name)) {}

CloakSprite::~CloakSprite() = default;

bool CloakSprite::Setup(Texture* texture, uint32_t id, uint32_t columns, uint32_t rows) {
  // Every check comes before the first write, so a refused call leaves an earlier setup running. A
  // successful one starts the animation again from time 0.
  if (!texture || id >= texture->GetSpriteCount() || columns == 0 || rows == 0) return false;
  texture_ = texture;
  spriteId_ = id;
  columns_ = columns;
  rows_ = rows;
  offsets_.assign(static_cast<size_t>(columns) * rows, Point2D<float>{0, 0});
  time_ = 0;
  return true;
}

int CloakSprite::Update(VyrTime dt) {
  if (!texture_) return 1;
  time_ += dt;
  if (time_ >= duration) {
    // When the sprite is not removed, the code goes on below with the clock held here. Later
    // updates with the same settings then compute the same offsets, and the grid stands still.
    time_ = duration;
    if (removeWhenDone) {
      // The own reference goes once, whoever else still holds the sprite.
      if (!releasedItself_) {
        // Set before Release, which may destroy the object; no member is touched after it.
        releasedItself_ = true;
        Release();
      }
      return 1;
    }
  }
  const float e = Ease(2.0f * time_ / duration);
  const float amplitude = startAmplitude + (endAmplitude - startAmplitude) * e;
  // Both noise axes divide by columns - 1: rows of a tall grid reach past the extent.
  const float across = static_cast<float>(columns_) - 1.0f;
  const float t = noiseSpeed * time_;
  for (size_t i = 0; i < offsets_.size(); ++i) {
    const float a = static_cast<float>(i % columns_) / across * noiseExtent;
    const float b = static_cast<float>(i / columns_) / across * noiseExtent;
    // The second sample swaps and shifts its coordinates. With the same ones, x and y would get
    // equal offsets and the vertices would slide along a diagonal.
    offsets_[i] = {PerlinNoise3D(a, b, t) * amplitude, PerlinNoise3D(80.0f - b, t, a + 30.0f) * amplitude};
  }
  return 1;
}

int CloakSprite::Render(VyrTime) {
  if (!texture_ || spriteId_ >= texture_->GetSpriteCount()) return 1;
  DX8::SetBlendMode(blendMode);
  DX8::SetTexture(texture_->GetDeviceTexture());
  // Colour, offset and depth share this progress. The alpha pulse runs at twice the pace, so it
  // peaks at half of the duration.
  const float e = Ease(2.0f * time_ / duration);
  Color colour = Color::Lerp(Color(startColor), Color(endColor), e);
  // Past the end of the pulse its factor turns negative: the alpha is held at 0 there.
  if (alphaPulse) colour = Color::ScaleAlpha(colour, Ease(4.0f * time_ / duration));
  const SpriteRecord& s = texture_->GetSprite(spriteId_);
  // Subtracting the hot spot puts that point of the sprite on the position: at x = 100, halfway to
  // an end offset of 20 with hotX = 16, the left edge is at 100 + 10 - 16 = 94.
  const float baseX = position_.x + startOffset.x + (endOffset.x - startOffset.x) * e - s.hotX;
  const float baseY = position_.y + startOffset.y + (endOffset.y - startOffset.y) * e - s.hotY;
  const float z = position_.z + startOffset.z + (endOffset.z - startOffset.z) * e;
  // A cell needs two vertices along each side, and the divisions below need a divisor above 0.
  // Setup accepts a single row or column, which draws nothing.
  if (rows_ < 2 || columns_ < 2) return 1;
  const float dx = static_cast<float>(s.width) / (columns_ - 1), dy = static_cast<float>(s.height) / (rows_ - 1);
  const float du = (s.right - s.left) / (columns_ - 1), dv = (s.bottom - s.top) / (rows_ - 1);
  auto corner = [&](DX8::Vertex& out, uint32_t col, uint32_t row) {
    const Point2D<float>& offset = offsets_[static_cast<size_t>(row) * columns_ + col];
    // Noise moves the vertex but not its texture coordinates, so the picture stretches with the
    // mesh. Neighbouring quads read the same offsets and stay joined.
    out = {baseX + col * dx + offset.x, baseY + row * dy + offset.y, z, colour.argb, s.left + col * du,
           s.top + row * dv};
  };
  for (uint32_t i = 0; i + 1 < rows_; ++i)
    for (uint32_t j = 0; j + 1 < columns_; ++j) {
      corner(scratch_.v[0], j, i);
      corner(scratch_.v[1], j + 1, i);
      corner(scratch_.v[2], j + 1, i + 1);
      corner(scratch_.v[3], j, i + 1);
      DX8::AddQuad(scratch_);
    }
  return 1;
}

}  // namespace Vyr
