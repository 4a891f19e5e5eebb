#pragma once
// The pointer that drags GUI lists: where it stands and how far it was dragged this frame.
#include "engine/core/geometry.h"

class OrvWidgetInput {
 public:
  // The one pointer-input object of the program.
  static OrvWidgetInput& Get();

  // The stored pointer position, or (0, 0) while the root blocks input.
  Vyr::Point2D<float> GetPointerOffset() const;

  bool hasPointer = false;  // a pointer is down and its position stored
  Vyr::Point2D<float> pointer{0, 0};
  float dragX = 0, dragY = 0;  // this frame's drag distances
  bool blocked = false;        // the object's own block: drags count as 0
};
