#pragma once
// A small software painter over an RgbaImage for the placeholder art: anti-aliased shapes, gradients
// and glows composited source-over.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/render/rgba_image.h"

namespace Vyr::Content {

uint32_t Argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b);
// Channel-wise mix of two ARGB colours, t = 0 gives `a`.
uint32_t Mix(uint32_t a, uint32_t b, float t);
// The colour with its alpha multiplied by `factor` (0..1).
uint32_t Fade(uint32_t colour, float factor);

class Canvas {
 public:
  // A transparent image of that size.
  Canvas(uint32_t width, uint32_t height);

  RgbaImage& Image() { return image_; }
  uint32_t Width() const { return image_.width; }
  uint32_t Height() const { return image_.height; }
  // ARGB of a pixel; 0 outside the image.
  uint32_t At(int x, int y) const;

  // Composites `colour` over the pixel with the given coverage (0..1); outside the image: nothing.
  void Blend(int x, int y, uint32_t colour, float coverage);

  // The general shape: every pixel of the box whose 4 × 4 sub-samples fall inside gets the colour
  // the paint gives at its centre, weighted by the share of samples inside.
  using Inside = std::function<bool(float x, float y)>;
  using Paint = std::function<uint32_t(float x, float y)>;
  void FillShape(float x0, float y0, float x1, float y1, const Inside& inside, const Paint& paint);

  void FillRect(float x0, float y0, float x1, float y1, uint32_t colour);
  void FillRoundRect(float x0, float y0, float x1, float y1, float radius, uint32_t colour);
  // A vertical gradient from `top` to `bottom` inside a rounded rectangle.
  void FillRoundRectGradient(float x0, float y0, float x1, float y1, float radius, uint32_t top, uint32_t bottom);
  void StrokeRoundRect(float x0, float y0, float x1, float y1, float radius, float width, uint32_t colour);
  void FillCircle(float cx, float cy, float radius, uint32_t colour);
  void StrokeCircle(float cx, float cy, float radius, float width, uint32_t colour);
  void FillPolygon(const std::vector<std::pair<float, float>>& points, uint32_t colour);
  void StrokeLine(float x0, float y0, float x1, float y1, float width, uint32_t colour);
  // An elliptic glow: full colour at the centre falling smoothly to nothing at the radii.
  void Glow(float cx, float cy, float rx, float ry, uint32_t colour);

 private:
  RgbaImage image_;
};

}  // namespace Vyr::Content
