#pragma once
// A scope that narrows the clip rectangle while a GUI area draws.

namespace Vyr {

struct ClipRect {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Construction intersects the rectangle (in screen pixels) with the clip in force and clips in
// screen space; destruction puts the previous clip back. Scopes end in reverse order of creation.
class ClipRectScope {
 public:
  // Null or an empty rectangle switches clipping off inside the scope.
  explicit ClipRectScope(const ClipRect* rect);
  ~ClipRectScope();
  ClipRectScope(const ClipRectScope&) = delete;
  ClipRectScope& operator=(const ClipRectScope&) = delete;

 private:
  ClipRect saved_;
  unsigned char savedInScreenSpace_ = 0;
};

}  // namespace Vyr
