#include "dungeon/scene/held_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target_scope.h"
#include "engine/render/transform.h"

bool EmwHeldPicture::Holds(uint32_t width, uint32_t height) const {
  return holding_ && target_ && target_->texture && target_->releases == heldReleases_ && target_->width == width &&
         target_->height == height && held_ == full_;
}

bool EmwHeldPicture::Draw(const Key& key, float left, float top, float right, float bottom,
                          const std::function<void()>& draw) {
  // The target has the viewport's pixels and maps the projection onto them as the screen does, so
  // each pixel drawn into it is the pixel drawn straight.
  const DX8::IntRect projected = DX8::GraphicsState.projection2DRect;
  const d3d9::D3DXMATRIX projection = DX8::GraphicsState.projection2D;
  const DX8::IntRect& viewport = DX8::GraphicsState.currentViewport;
  const int32_t pixelsW = viewport.right - viewport.left, pixelsH = viewport.bottom - viewport.top;
  const int32_t unitsW = projected.right - projected.left, unitsH = projected.bottom - projected.top;
  full_ = key;
  for (const auto& row : projection.m)
    for (float value : row) full_.Add(value);
  full_.Add(uint64_t(uint32_t(pixelsW)) << 32 | uint32_t(pixelsH));
  full_.Add(uint64_t(uint32_t(projected.left)) << 32 | uint32_t(projected.top));
  full_.Add(uint64_t(uint32_t(unitsW)) << 32 | uint32_t(unitsH));
  const bool steady = last_ == full_;
  last_ = full_;
  if (!DX8::IsDeviceUsable() || viewport.left != 0 || viewport.top != 0 || pixelsW <= 0 || pixelsH <= 0 ||
      unitsW <= 0 || unitsH <= 0) {
    holding_ = false;
    draw();
    return false;
  }
  const uint32_t width = uint32_t(pixelsW), height = uint32_t(pixelsH);
  if (!Holds(width, height)) {
    holding_ = false;
    if (!steady) {
      draw();
      return false;
    }
    if (!target_ || target_->width != width || target_->height != height || !target_->texture) {
      Release();
      target_ = new DX8::RenderTarget(width, height, false, false, 1);
    }
    if (!target_->texture) {
      // No device texture for it (a failed creation): the picture is drawn straight.
      draw();
      return false;
    }
    DX8::RenderTargetScope scope(target_);
    DX8::SetProjection2D(projected, 0.5f);
    if (std::memcmp(&DX8::GraphicsState.projection2D, &projection, sizeof projection) != 0) {
      // A projection made otherwise than the screen's: the target could not repeat it pixel for pixel,
      // and the screen's own is put back as it was.
      scope.End();
      DX8::FlushBatch(false);
      DX8::GraphicsState.projection2D = projection;
      DX8::GraphicsState.device->SetTransform(d3d9::D3DTS_PROJECTION, &DX8::GraphicsState.projection2D);
      draw();
      return false;
    }
    DX8::SetTransform(scope.savedTransform);
    DX8::Clear(false, 1.0f, 0xFF000000u);
    draw();
    DX8::FlushBatch(false);
    scope.End();
    held_ = full_;
    heldReleases_ = target_->releases;
    holding_ = true;
    ++redraws_;
  }
  const float scaleX = float(pixelsW) / float(unitsW), scaleY = float(pixelsH) / float(unitsH);
  if (ShowByCopy(left, top, right, bottom, scaleX, scaleY, pixelsW, pixelsH)) return true;
  // Each pixel's centre samples its own texel's centre: the projection's half-unit shift taken out,
  // the units scaled to pixels.
  const float texW = float(target_->textureWidth), texH = float(target_->textureHeight);
  const auto u = [&](float x) { return ((x - 0.5f - float(projected.left)) * scaleX + 0.5f) / texW; };
  const auto v = [&](float y) { return ((y - 0.5f - float(projected.top)) * scaleY + 0.5f) / texH; };
  const d3d9::D3DXMATRIX world = DX8::GetTransform();
  const bool blending = DX8::GraphicsState.alphaBlendEnable != 0;
  DX8::ResetTransform();
  DX8::SetTexture(target_->texture);
  DX8::SetAlphaBlending(false);
  Vyr::DrawRect(left, top, right, bottom, 0, 0xFFFFFFFFu, u(left), v(top), u(right), v(bottom));
  DX8::SetAlphaBlending(blending);
  DX8::SetTransform(world);
  return true;
}

bool EmwHeldPicture::ShowByCopy(float left, float top, float right, float bottom, float scaleX, float scaleY,
                                int32_t pixelsW, int32_t pixelsH) {
  shownByCopy_ = false;
  const DX8::GraphicsStateRecord& state = DX8::GraphicsState;
  if (state.renderMode != DX8::RENDER_2D) return false;
  // The quad as the clip planes cut it (the transform is the identity here).
  if (state.clipX1 != 0 || state.clipX2 != 0) {
    left = std::max(left, state.clipX1), right = std::min(right, state.clipX2);
    top = std::max(top, state.clipY1), bottom = std::min(bottom, state.clipY2);
  }
  // A unit's pixel position under the projection's half-unit shift. The quad covers the pixels whose
  // centres lie within its edges, each showing its own texel, which a copy repeats exactly; only a
  // centre on an edge, where the rasteriser's rounding decides, asks for the quad.
  const DX8::IntRect& projected = state.projection2DRect;
  int32_t edges[4];
  const float at[4] = {(left - 0.5f - float(projected.left)) * scaleX + 0.5f,
                       (top - 0.5f - float(projected.top)) * scaleY + 0.5f,
                       (right - 0.5f - float(projected.left)) * scaleX + 0.5f,
                       (bottom - 0.5f - float(projected.top)) * scaleY + 0.5f};
  for (int i = 0; i < 4; ++i) {
    const float centre = at[i] - 0.5f;
    if (std::fabs(centre - std::round(centre)) < 1e-3f) return false;
    edges[i] = int32_t(std::ceil(centre));
  }
  const DX8::IntRect pixels{std::max(edges[0], 0), std::max(edges[1], 0), std::min(edges[2], pixelsW),
                            std::min(edges[3], pixelsH)};
  if (pixels.left >= pixels.right || pixels.top >= pixels.bottom) return shownByCopy_ = true;  // nothing of it shows
  return shownByCopy_ = DX8::CopyTargetPixels(*target_, pixels, pixels);
}

void EmwHeldPicture::Release() {
  delete target_;
  target_ = nullptr;
  holding_ = false;
}
