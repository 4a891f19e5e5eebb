#pragma once
// The renderer's clip rectangle as it stood when a board object began to cut its drawing, put back
// when the object is done: the clip is global state shared by every pass.
#include "engine/render/graphics_state.h"
#include "engine/render/transform.h"

struct DskSavedClip {
  DskSavedClip()
      : x1(DX8::GraphicsState.clipX1),
        y1(DX8::GraphicsState.clipY1),
        x2(DX8::GraphicsState.clipX2),
        y2(DX8::GraphicsState.clipY2),
        screenSpace(DX8::GraphicsState.clipInScreenSpace != 0) {}
  DskSavedClip(const DskSavedClip&) = delete;
  DskSavedClip& operator=(const DskSavedClip&) = delete;

  bool Clipped() const { return x1 != 0.0f || x2 != 0.0f; }
  // Clips to the rectangle, in drawing space or in screen pixels.
  static void Set(float left, float top, float right, float bottom, bool inScreenSpace) {
    DX8::SetClipping(inScreenSpace);
    DX8::SetClipRect(left, top, right, bottom);
  }
  // The saved clip again, or none when there was none.
  void Restore() const {
    DX8::SetClipping(screenSpace);
    DX8::SetClipRect(x1, y1, x2, y2);
  }

  const float x1, y1, x2, y2;
  const bool screenSpace;
};
