#include "engine/render/sprite_clip_scope.h"

#include <algorithm>

#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"

namespace Vyr {

namespace {

void StoreClipRect(const ClipRect& r) { DX8::SetClipRect(r.x1, r.y1, r.x2, r.y2); }

bool HasClipRect() { return DX8::GraphicsState.clipX1 != 0 || DX8::GraphicsState.clipX2 != 0; }

}  // namespace

ClipRectScope::ClipRectScope(const ClipRect* rect) {
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  if (!g.clipPlanesKept && HasClipRect()) saved_ = {g.clipX1, g.clipY1, g.clipX2, g.clipY2};
  savedInScreenSpace_ = g.clipInScreenSpace;
  if (!g.clipInScreenSpace) {
    DX8::FlushBatch(false);
    g.clipInScreenSpace = 1;
    if (HasClipRect()) g.clipDirty = 1;
  }
  ClipRect next;
  if (rect && rect->x2 > rect->x1) {
    next = *rect;
    if (saved_.x2 > saved_.x1) {
      next.x1 = std::max(next.x1, saved_.x1);
      next.y1 = std::max(next.y1, saved_.y1);
      next.x2 = std::min(next.x2, saved_.x2);
      next.y2 = std::min(next.y2, saved_.y2);
    }
  }
  StoreClipRect(next);
}

ClipRectScope::~ClipRectScope() {
  StoreClipRect(saved_.x2 > saved_.x1 ? saved_ : ClipRect{});
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  if (g.clipInScreenSpace != savedInScreenSpace_) {
    DX8::FlushBatch(false);
    g.clipInScreenSpace = savedInScreenSpace_;
    if (HasClipRect()) g.clipDirty = 1;
  }
}

}  // namespace Vyr
