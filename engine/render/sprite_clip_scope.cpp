#include "engine/render/sprite_clip_scope.h"

#include <algorithm>

#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"

namespace Vyr {

namespace {

void StoreClipRect(const ClipRect& r) { DX8::SetClipRect(r.x1, r.y1, r.x2, r.y2); }

bool HasClipRect() { return DX8::GraphicsState.clipX1 != 0 || DX8::GraphicsState.clipX2 != 0; }

// Sets the screen-space switch even while no device draws, so that a scope's state holds for the
// passes recorded in it.
void SetScreenSpace(bool on) {
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  const uint8_t flag = on ? 1 : 0;
  if (g.clipInScreenSpace == flag) return;
  DX8::FlushBatch(false);
  g.clipInScreenSpace = flag;
  if (HasClipRect()) g.clipDirty = 1;
}

// The 2D drawing transform in force; a pass in a 3D mode draws its GUI untransformed.
d3d9::D3DXMATRIX DrawingTransform() {
  const int32_t mode = DX8::GraphicsState.renderMode;
  if (mode == DX8::RENDER_2D || mode == DX8::RENDER_2D_SHADER) return DX8::GetTransform();
  return d3d9::D3DXMATRIX::Identity();
}

// The bounds of `r` carried through the 2D transform `m`.
ClipRect Mapped(const d3d9::D3DXMATRIX& m, const ClipRect& r) {
  const DX8::Bounds2D b = DX8::MapBounds2D(m, r.x1, r.y1, r.x2, r.y2);
  return ClipRect{b.x1, b.y1, b.x2, b.y2};
}

ClipRect Intersection(const ClipRect& a, const ClipRect& b) {
  return ClipRect{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

}  // namespace

ClipRectScope::ClipRectScope() {
  const DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  saved_ = {g.clipX1, g.clipY1, g.clipX2, g.clipY2};
  hadRect_ = !g.clipPlanesKept && HasClipRect();
  savedInScreenSpace_ = g.clipInScreenSpace != 0;
}

ClipRectScope::ClipRectScope(const ClipRect* rect) : ClipRectScope() {
  changed_ = true;
  SetScreenSpace(true);
  ClipRect next;
  if (rect && rect->x2 > rect->x1) {
    next = *rect;
    if (hadRect_ && saved_.x2 > saved_.x1) next = Intersection(next, saved_);
  }
  StoreClipRect(next);
}

ClipRectScope::~ClipRectScope() {
  if (changed_) Restore();
}

ClipRect ClipRectScope::Narrow(const ClipRect& wanted) {
  changed_ = true;
  const d3d9::D3DXMATRIX m = DrawingTransform();
  ClipRect screen = Mapped(m, wanted);
  // A clip in force in drawing space is carried to the screen the same way.
  if (hadRect_) screen = Intersection(screen, savedInScreenSpace_ ? saved_ : Mapped(m, saved_));
  d3d9::D3DXMATRIX inverse;
  const ClipRect drawn = d3d9::D3DXMatrixInverse(&inverse, nullptr, &m) ? Mapped(inverse, screen) : screen;
  SetScreenSpace(true);
  DX8::FlushBatch(false);
  StoreClipRect(screen);
  return drawn;
}

void ClipRectScope::Replace(const ClipRect& rect, bool inScreenSpace) {
  changed_ = true;
  SetScreenSpace(inScreenSpace);
  StoreClipRect(rect);
}

void ClipRectScope::Restore() {
  changed_ = false;
  DX8::FlushBatch(false);
  StoreClipRect(hadRect_ ? saved_ : ClipRect{});
  SetScreenSpace(savedInScreenSpace_);
}

}  // namespace Vyr
