#pragma once
// Switches drawing to an off-screen target and keeps what End() restores.
#include "engine/render/graphics_state.h"

namespace DX8 {

struct RenderTargetScope {
  // Begin: saves the current target, 2D projection rectangle and transform, then makes the target
  // current with a 2D projection of its size and an identity transform.
  explicit RenderTargetScope(RenderTarget* target);
  // Restores the saved target, projection and transform; the drawing code calls it when done.
  void End();

  RenderTarget* target = nullptr;
  RenderTarget* savedTarget = nullptr;
  IntRect savedProjectionRect;
  d3d9::D3DXMATRIX savedTransform;
};

}  // namespace DX8
