#pragma once
// The two small objects of the game's start: the frame pacer, which holds the loader's picture and
// the frame interval while the game object is built, and the card renderer singleton.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"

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

// The shared card renderers of the card widgets, with the renderer mode and card scale that the
// card interface size chooses.
class CardRenderer;

class CardRendererProvider : public Vyr::SingletonEx<CardRendererProvider> {
 public:
  CardRendererProvider() = default;
  ~CardRendererProvider();

  // Card interface size 2 is the large cards: mode 4; every other size mode 3.
  void ApplyCardUiSize(uint8_t size, float cardScale);

  std::map<std::string, std::shared_ptr<CardRenderer>> renderers;
  int32_t rendererMode = 3;
  float cardScale = 1.0f;
  bool largeCards = false;
};
