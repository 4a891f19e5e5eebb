#pragma once
// The frame pacer of the game's start: it holds the loader's picture and the frame interval while
// the game object is built.
#include <atomic>
#include <cstdint>

#include "engine/core/ref_obj.h"

namespace Vyr {
class Object;
}

class BogusFrameRenderer {
 public:
  // Logs its start and takes a reference to the picture (may be null).
  explicit BogusFrameRenderer(Vyr::Object* picture);
  // Stops, lowers the count of pacers holding a picture and releases it.
  ~BogusFrameRenderer();
  BogusFrameRenderer(const BogusFrameRenderer&) = delete;
  BogusFrameRenderer& operator=(const BogusFrameRenderer&) = delete;

  // Whole milliseconds per frame at a refresh rate; a rate of 0 (unknown) paces at 16 ms.
  static uint32_t IntervalForRate(int32_t rate);
  // The display's refresh rate: the chosen full-screen mode's in full screen, else 0 (unknown on
  // this platform's windowed displays).
  static int32_t QueryRefreshRate();
  // Pacers holding a picture now.
  static int32_t PictureHolders();

  bool stop = false;
  uint32_t frameInterval = 16;
  Vyr::StrongRef<Vyr::Object> picture;
};
