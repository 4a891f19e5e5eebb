#pragma once
// The renderer's clip as a drawing operation found it, to cut its own passes inside it and put it
// back exactly afterwards.
#include <algorithm>

#include "engine/gui/widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"

namespace EmwDrawerLook {

class SavedClip {
 public:
  SavedClip() {
    const DX8::GraphicsStateRecord& g = DX8::GraphicsState;
    clipping_ = g.clipInScreenSpace != 0;
    // A rectangle whose left and right edges are both 0 is the renderer's "no clip".
    hasRect_ = !(g.clipX1 == 0 && g.clipX2 == 0);
    rect_ = Vyr::GUIRect{g.clipX1, g.clipY1, g.clipX2, g.clipY2};
  }

  // `wanted`, given in the coordinates of what is drawn, on the screen narrowed to the saved clip, or
  // on the screen alone when there was none.
  Vyr::GUIRect Within(const Vyr::GUIRect& wanted) const {
    const Vyr::GUIRect shown = OnScreen(wanted);
    if (!hasRect_ || !clipping_) return shown;
    return {std::max(shown.left, rect_.left), std::max(shown.top, rect_.top), std::min(shown.right, rect_.right),
            std::min(shown.bottom, rect_.bottom)};
  }
  // The clip is set in screen space, where the saved one is: a frame drawn through a moved 2D
  // transform (into its picture while it comes in or goes) must still cut at its own rectangles.
  static Vyr::GUIRect OnScreen(const Vyr::GUIRect& r) {
    const DX8::GraphicsStateRecord& g = DX8::GraphicsState;
    if (g.renderMode == DX8::RENDER_3D || g.renderMode == DX8::RENDER_3D_SHADER) return r;
    const DX8::Bounds2D b = DX8::MapBounds2D(g.transform2D, r.left, r.top, r.right, r.bottom);
    return {b.x1, b.y1, b.x2, b.y2};
  }
  // Clips to the saved clip narrowed to `wanted`.
  void Narrow(const Vyr::GUIRect& wanted) const {
    const Vyr::GUIRect r = Within(wanted);
    DX8::FlushBatch(false);
    DX8::SetClipping(true);
    DX8::SetClipRect(r.left, r.top, r.right, r.bottom);
  }
  // Puts the saved clip back.
  void Restore() const {
    DX8::FlushBatch(false);
    if (hasRect_)
      DX8::SetClipRect(rect_.left, rect_.top, rect_.right, rect_.bottom);
    else
      DX8::SetClipRect(0, 0, 0, 0);
    DX8::SetClipping(clipping_);
  }

 private:
  bool clipping_ = false;
  bool hasRect_ = false;
  Vyr::GUIRect rect_{};
};

}  // namespace EmwDrawerLook
