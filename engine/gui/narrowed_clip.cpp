#include "engine/gui/narrowed_clip.h"

#include <algorithm>

#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"

namespace Vyr {

namespace {

// The 2D drawing transform in force; a pass in a 3D mode draws its GUI untransformed.
d3d9::D3DXMATRIX DrawingTransform() {
  const int32_t mode = DX8::GraphicsState.renderMode;
  if (mode == DX8::RENDER_2D || mode == DX8::RENDER_2D_SHADER) return DX8::GetTransform();
  return d3d9::D3DXMATRIX::Identity();
}

// The bounds of `r` carried through the 2D transform `m`.
GUIRect Mapped(const d3d9::D3DXMATRIX& m, const GUIRect& r) {
  const DX8::Bounds2D b = DX8::MapBounds2D(m, r.left, r.top, r.right, r.bottom);
  return GUIRect{b.x1, b.y1, b.x2, b.y2};
}

}  // namespace

NarrowedClip::NarrowedClip(GUIRect wanted) : clip(wanted) {
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  wasClipping_ = g.clipInScreenSpace != 0;
  hadRect_ = !g.clipPlanesKept && (g.clipX1 != 0 || g.clipX2 != 0);
  outer_ = GUIRect{g.clipX1, g.clipY1, g.clipX2, g.clipY2};
  // `wanted` lies in drawing space and the device clips in screen space: a widget drawn scaled or
  // moved (an offer swelling under the pointer, a frame drawn into its picture) clips where it is drawn.
  const d3d9::D3DXMATRIX m = DrawingTransform();
  GUIRect screen = Mapped(m, wanted);
  if (hadRect_) {
    // A clip in force in drawing space is carried to the screen the same way.
    const GUIRect outer = wasClipping_ ? outer_ : Mapped(m, outer_);
    screen.left = std::max(screen.left, outer.left);
    screen.top = std::max(screen.top, outer.top);
    screen.right = std::min(screen.right, outer.right);
    screen.bottom = std::min(screen.bottom, outer.bottom);
  }
  d3d9::D3DXMATRIX inverse;
  clip = d3d9::D3DXMatrixInverse(&inverse, nullptr, &m) ? Mapped(inverse, screen) : screen;
  DX8::SetClipping(true);
  DX8::FlushBatch(false);
  DX8::SetClipRect(screen.left, screen.top, screen.right, screen.bottom);
}

void NarrowedClip::Restore() const {
  DX8::FlushBatch(false);
  if (hadRect_)
    DX8::SetClipRect(outer_.left, outer_.top, outer_.right, outer_.bottom);
  else
    DX8::SetClipRect(0, 0, 0, 0);
}

}  // namespace Vyr
