/*
 * Sends drawing to an off-screen target on construction and puts the caller's state back in End(),
 * which must be called explicitly.
 */
#include "engine/render/render_target_scope.h"

#include "engine/render/render_target.h"
#include "engine/render/transform.h"

namespace DX8 {

RenderTargetScope::RenderTargetScope(RenderTarget* t)
    : target(t),
      savedTarget(GraphicsState.currentRenderTarget),
      savedProjectionRect(GraphicsState.projection2DRect),
      savedTransform(GetTransform()) {
  SetRenderTarget(target);
  SetProjection2D(IntRect{0, 0, int32_t(target->width), int32_t(target->height)}, 0.5f);
  ResetTransform();
}

void RenderTargetScope::End() {
  // Scopes that nest must end innermost first, as each restores what it found.
  SetRenderTarget(savedTarget);
  SetProjection2D(savedProjectionRect, 0.5f);
  SetTransform(savedTransform);
}

}  // namespace DX8
