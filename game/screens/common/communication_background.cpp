/*
 * Keeps a background pre-drawn in an off-screen target so that a frame normally costs one textured
 * rectangle. Draw first checks IsValid, runs Build when the cached picture is unusable, and then
 * stretches nothing: the target is shown texel for pixel, tinted by the colour. If no usable
 * target results, the same pieces callback paints straight to the rectangle.
 */
#include "game/screens/common/communication_background.h"

#include <algorithm>
#include <cmath>

#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/render_target_scope.h"
#include "engine/render/texture.h"

namespace {

// The blend that multiplies what the target holds by the drawn colour.
constexpr int kMultiplyBlend = 4;

}  // namespace

DskCommunicationBackground::DskCommunicationBackground(bool blendPieces) : blendPieces_(blendPieces) {}

DskCommunicationBackground::~DskCommunicationBackground() = default;

bool DskCommunicationBackground::IsValid() const {
  // A device reset raises the release count, so a count differing from the one stored by Build
  // means the picture is gone even though valid_ is still set.
  return valid_ && target_ && target_->valid && target_->releases == builtAt_;
}

bool DskCommunicationBackground::Build(Vyr::Texture* atlas, uint32_t width, uint32_t height,
                                       const std::function<void(const Vyr::GUIRect&, uint32_t)>& pieces) {
  if (!target_ || target_->width != width || target_->height != height)
    target_ = std::make_unique<DX8::RenderTarget>(width, height, false, true, 1);
  if (!target_->texture || !target_->surface) {
    // Dropping the half-made target makes the next Draw try again, since a null target always
    // allows a build.
    target_.reset();
    return false;
  }
  // Whatever was batched for the previous target must go out before the switch, and the flush
  // ahead of scope.End() does the same for the pieces and the pattern.
  DX8::FlushBatch(false);
  DX8::RenderTargetScope scope(target_.get());
  DX8::Clear(false, 0, 0);
  DX8::SetBlendMode(1);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  if (!blendPieces_) DX8::SetAlphaBlending(false);
  pieces({0, 0, w, h}, 0xFFFFFFFFu);
  if (!blendPieces_) DX8::SetAlphaBlending(true);
  if (atlas && static_cast<uint32_t>(kPatternSprite) < atlas->GetSpriteCount()) {
    const auto& pattern = atlas->GetSprite(kPatternSprite);
    // At least 1, because a sprite of zero size would keep the tiling loops from advancing.
    const float pw = std::max(1.0f, static_cast<float>(pattern.width));
    const float ph = std::max(1.0f, static_cast<float>(pattern.height));
    DX8::SetBlendMode(kMultiplyBlend);
    for (float y = 0; y < h; y += ph)
      for (float x = 0; x < w; x += pw)
        atlas->DrawEx(kPatternSprite, x + pattern.hotX, y + pattern.hotY, 0, 1, 1, 0, 0xFFFFFFFFu);
    DX8::SetBlendMode(1);
  }
  DX8::FlushBatch(false);
  scope.End();
  builtAt_ = target_->releases;
  ++builds_;
  return true;
}

void DskCommunicationBackground::Draw(Vyr::Texture* atlas, const Vyr::GUIRect& rect, uint32_t colour,
                                      const std::function<void(const Vyr::GUIRect&, uint32_t)>& pieces) {
  // Rounded up so that a fractional edge keeps its last pixel: a width of 120.3 gives a target 121
  // wide. The size is compared with the target only in Build, so a resized widget has to call
  // Invalidate first.
  const auto width = static_cast<uint32_t>(std::ceil(std::max(0.0f, rect.right - rect.left)));
  const auto height = static_cast<uint32_t>(std::ceil(std::max(0.0f, rect.bottom - rect.top)));
  if (width == 0 || height == 0) return;
  // A reset re-creates the target empty: what was drawn into it is drawn again. A target lost with its
  // device waits for the reset, which re-creates it.
  if (!IsValid() && (!target_ || target_->valid)) valid_ = Build(atlas, width, height, pieces);
  if (!IsValid()) {
    pieces(rect, colour);
    return;
  }
  // The texture may be larger than the target, so the coordinates stop at the used part: 300 of
  // 512 texels ends at about 0.586.
  DX8::SetTexture(target_->texture);
  Vyr::DrawRect(rect.left, rect.top, rect.left + static_cast<float>(target_->width),
                rect.top + static_cast<float>(target_->height), 0, colour, 0, 0,
                static_cast<float>(target_->width) / static_cast<float>(target_->textureWidth),
                static_cast<float>(target_->height) / static_cast<float>(target_->textureHeight));
}
