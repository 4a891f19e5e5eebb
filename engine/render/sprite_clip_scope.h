#pragma once
// The renderer's clip rectangle, saved while a drawing cuts its own passes and put back afterwards:
// the clip is state every pass shares.

namespace Vyr {

struct ClipRect {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Holds the clip (its rectangle and whether it lies in screen space) as it stood when the scope
// began. Whatever the scope changes is put back at Restore or, if not restored since, when the
// scope ends. Scopes end in reverse order of creation.
class ClipRectScope {
 public:
  // Leaves the clip as it is until Narrow or Replace.
  ClipRectScope();
  // Narrows to `rect`, in screen pixels, within the saved clip. Null or an empty rectangle switches
  // clipping off inside the scope.
  explicit ClipRectScope(const ClipRect* rect);
  ~ClipRectScope();
  ClipRectScope(const ClipRectScope&) = delete;
  ClipRectScope& operator=(const ClipRectScope&) = delete;

  // Narrows to `wanted`, in drawing space (carried through the 2D transform in force), within the
  // saved clip, and clips in screen space: a widget drawn scaled or moved clips where it is drawn.
  // Answers the rectangle in force, in drawing space.
  ClipRect Narrow(const ClipRect& wanted);
  // Clips to `rect` alone, in screen pixels or in drawing space.
  void Replace(const ClipRect& rect, bool inScreenSpace);
  // Flushes what was drawn and puts the saved clip back.
  void Restore();

  // The saved rectangle as the renderer held it (all 0: none).
  const ClipRect& Saved() const { return saved_; }
  // Whether the saved clip lay in screen space.
  bool SavedInScreenSpace() const { return savedInScreenSpace_; }

 private:
  ClipRect saved_;
  // Whether the saved rectangle clipped: set, and not overridden by kept clip planes.
  bool hadRect_ = false;
  bool savedInScreenSpace_ = false;
  bool changed_ = false;
};

}  // namespace Vyr
