#pragma once
// A 2D clip rectangle given in drawing space moves with the transform: while something draws in a
// space of its own (a scaled effect, a figure standing on its widget), the rectangle is pinned to the
// screen where the caller's transform put it. Without this, a frame's clip (its body, in the frame's
// drawing space) moved with what it draws and cut it away.
#include "engine/render/graphics_state.h"
#include "engine/render/transform.h"

namespace Vyr {

class ScreenPinnedClip {
 public:
  // `m` is the caller's transform, in force before the drawing's own.
  explicit ScreenPinnedClip(const d3d9::D3DXMATRIX& m) {
    DX8::GraphicsStateRecord& g = DX8::GraphicsState;
    const bool twoD = g.renderMode == DX8::RENDER_2D || g.renderMode == DX8::RENDER_2D_SHADER;
    if (!twoD || g.clipInScreenSpace || g.clipPlanesKept || (g.clipX1 == 0 && g.clipX2 == 0)) return;
    pinned_ = true;
    drawn_[0] = g.clipX1, drawn_[1] = g.clipY1, drawn_[2] = g.clipX2, drawn_[3] = g.clipY2;
    const DX8::Bounds2D screen = DX8::MapBounds2D(m, drawn_[0], drawn_[1], drawn_[2], drawn_[3]);
    DX8::SetClipping(true);
    DX8::SetClipRect(screen.x1, screen.y1, screen.x2, screen.y2);
  }
  ~ScreenPinnedClip() {
    if (!pinned_) return;
    DX8::SetClipRect(drawn_[0], drawn_[1], drawn_[2], drawn_[3]);
    DX8::SetClipping(false);
  }
  ScreenPinnedClip(const ScreenPinnedClip&) = delete;
  ScreenPinnedClip& operator=(const ScreenPinnedClip&) = delete;

 private:
  bool pinned_ = false;
  float drawn_[4] = {};
};

}  // namespace Vyr
