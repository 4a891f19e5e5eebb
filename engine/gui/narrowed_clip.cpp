#include "engine/gui/narrowed_clip.h"

#include <algorithm>

#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"

namespace Vyr {

NarrowedClip::NarrowedClip(GUIRect wanted) : clip(wanted) {
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  wasClipping_ = g.clipInScreenSpace != 0;
  hadRect_ = !g.clipPlanesKept && (g.clipX1 != 0 || g.clipX2 != 0);
  outer_ = GUIRect{g.clipX1, g.clipY1, g.clipX2, g.clipY2};
  if (hadRect_) {
    clip.left = std::max(clip.left, outer_.left);
    clip.top = std::max(clip.top, outer_.top);
    clip.right = std::min(clip.right, outer_.right);
    clip.bottom = std::min(clip.bottom, outer_.bottom);
  }
  DX8::SetClipping(true);
  DX8::FlushBatch(false);
  DX8::SetClipRect(clip.left, clip.top, clip.right, clip.bottom);
}

void NarrowedClip::Restore() const {
  DX8::FlushBatch(false);
  if (hadRect_)
    DX8::SetClipRect(outer_.left, outer_.top, outer_.right, outer_.bottom);
  else
    DX8::SetClipRect(0, 0, 0, 0);
}

}  // namespace Vyr
