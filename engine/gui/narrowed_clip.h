#pragma once
// A drawing pass clipped to a rectangle inside whatever clip rectangle is already in force.
#include "engine/gui/widget.h"

namespace Vyr {

// Turns screen-space clipping on and narrows the renderer's clip rectangle to `wanted` (in drawing
// space: carried through the 2D transform in force) within the one in force; Restore flushes what
// was drawn and puts the previous rectangle back.
class NarrowedClip {
 public:
  explicit NarrowedClip(GUIRect wanted);
  void Restore() const;
  // Whether screen-space clipping was on before; Restore leaves that switch alone.
  bool WasClipping() const { return wasClipping_; }

  // The rectangle in force during the pass, in drawing space.
  GUIRect clip;

 private:
  bool wasClipping_ = false;
  bool hadRect_ = false;
  GUIRect outer_{};
};

}  // namespace Vyr
