/*
 * Rasterises antialiased shapes into a 32-bit image on the CPU. Each shape method gives FillShape
 * a bounding box, a point test and a paint function; FillShape turns the sub-samples that pass
 * into a coverage and hands it to Blend, which clips and composites the pixel. Results go straight
 * into the canvas's image, so later shapes lie over earlier ones. Coordinates are in pixels, and
 * pixel (x, y) covers the square from (x, y) to (x + 1, y + 1).
 */
#include "tools/content_builder/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vyr::Content {

namespace {
// Sub-samples along each axis: 16 per pixel, so coverage moves in steps of 1/16.
constexpr int kSamples = 4;

uint8_t Channel(uint32_t colour, int shift) { return static_cast<uint8_t>(colour >> shift); }

// Distance from (x, y) to the segment (ax, ay)-(bx, by).
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  float length2 = dx * dx + dy * dy;
  // Clamping t to the segment's ends measures from the nearer end point beyond them. A zero-length
  // segment counts as the point (ax, ay).
  float t = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0f, 1.0f) : 0.0f;
  float px = ax + t * dx - x, py = ay + t * dy - y;
  return std::sqrt(px * px + py * py);
}

// Whether the point lies in the rounded rectangle.
bool InRoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  // A radius above half the shorter side would give the clamps below a lower bound above the upper
  // one, which is undefined.
  r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
  // (cx, cy) is the nearest point of the rectangle shrunk by r, so only points in the corner
  // squares can fail the distance test.
  float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
  float dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= r * r;
}
}  // namespace

uint32_t Argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

uint32_t Mix(uint32_t a, uint32_t b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Channel values promote to int, so the difference may be negative: 200 towards 100 at t =
    // 0.25 gives 175.
    float v = Channel(a, shift) + (Channel(b, shift) - Channel(a, shift)) * t;
    out |= uint32_t(std::lround(v)) << shift;
  }
  return out;
}

uint32_t Fade(uint32_t colour, float factor) {
  uint32_t alpha = uint32_t(std::lround(Channel(colour, 24) * std::clamp(factor, 0.0f, 1.0f)));
  return (colour & 0x00FFFFFFu) | (alpha << 24);
}

Canvas::Canvas(uint32_t width, uint32_t height) : image_(width, height) { image_.Fill(0); }

uint32_t Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= int(image_.width) || y >= int(image_.height)) return 0;
  // Rows are packed without padding, and each pixel's bytes lie in the order blue, green, red,
  // alpha.
  const uint8_t* p = image_.pixels + (size_t(y) * image_.width + size_t(x)) * 4;
  return Argb(p[3], p[2], p[1], p[0]);
}

void Canvas::Blend(int x, int y, uint32_t colour, float coverage) {
  if (x < 0 || y < 0 || x >= int(image_.width) || y >= int(image_.height)) return;
  float sa = Channel(colour, 24) / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
  if (sa <= 0) return;
  uint8_t* p = image_.pixels + (size_t(y) * image_.width + size_t(x)) * 4;
  float da = p[3] / 255.0f;
  // Stored colours are not premultiplied by alpha, so the weighted sum is divided by the resulting
  // alpha. Opaque white at coverage 0.5 over opaque black gives 127.5, stored as 128; over a
  // transparent pixel the colour stays unchanged.
  float oa = sa + da * (1 - sa);
  const float src[3] = {float(Channel(colour, 0)), float(Channel(colour, 8)), float(Channel(colour, 16))};
  for (int i = 0; i < 3; ++i) {
    float v = oa > 0 ? (src[i] * sa + p[i] * da * (1 - sa)) / oa : 0;
    p[i] = uint8_t(std::lround(std::clamp(v, 0.0f, 255.0f)));
  }
  p[3] = uint8_t(std::lround(oa * 255));
}

void Canvas::FillShape(float x0, float y0, float x1, float y1, const Inside& inside, const Paint& paint) {
  // The box grows outwards to whole pixels and is clipped to the image: x from 2.3 to 5.1 visits
  // columns 2 to 5.
  int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
  int ix1 = std::min(int(image_.width), int(std::ceil(x1))), iy1 = std::min(int(image_.height), int(std::ceil(y1)));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          if (inside(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples)) ++hits;
      // The paint runs once per pixel, at a centre that may itself lie outside the shape, so paint
      // functions must cope with such points.
      if (hits) Blend(x, y, paint(x + 0.5f, y + 0.5f), float(hits) / (kSamples * kSamples));
    }
}

// The right and bottom edges are exclusive, so a sample on the common edge of two abutting
// rectangles belongs to just one.
void Canvas::FillRect(float x0, float y0, float x1, float y1, uint32_t colour) {
  FillShape(
      x0, y0, x1, y1, [&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; },
      [colour](float, float) { return colour; });
}

void Canvas::FillRoundRect(float x0, float y0, float x1, float y1, float radius, uint32_t colour) {
  FillShape(
      x0, y0, x1, y1, [&](float x, float y) { return InRoundRect(x, y, x0, y0, x1, y1, radius); },
      [colour](float, float) { return colour; });
}

void Canvas::FillRoundRectGradient(float x0, float y0, float x1, float y1, float radius, uint32_t top,
                                   uint32_t bottom) {
  // The divisor of at least 1 avoids dividing by zero; a box less than a pixel high therefore
  // stops short of `bottom`.
  FillShape(
      x0, y0, x1, y1, [&](float x, float y) { return InRoundRect(x, y, x0, y0, x1, y1, radius); },
      [&](float, float y) { return Mix(top, bottom, (y - y0) / std::max(1.0f, y1 - y0)); });
}

void Canvas::StrokeRoundRect(float x0, float y0, float x1, float y1, float radius, float width, uint32_t colour) {
  FillShape(
      x0, y0, x1, y1,
      [&](float x, float y) {
        // The stroke lies wholly inside the outline. When `width` exceeds half a side, the inner
        // rectangle is inverted and contains no point, so the whole shape is filled.
        return InRoundRect(x, y, x0, y0, x1, y1, radius) &&
               !InRoundRect(x, y, x0 + width, y0 + width, x1 - width, y1 - width, std::max(0.0f, radius - width));
      },
      [colour](float, float) { return colour; });
}

void Canvas::FillCircle(float cx, float cy, float radius, uint32_t colour) {
  FillShape(
      cx - radius, cy - radius, cx + radius, cy + radius,
      [&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; },
      [colour](float, float) { return colour; });
}

void Canvas::StrokeCircle(float cx, float cy, float radius, float width, uint32_t colour) {
  // With `width` at or above the radius, the ring closes into a disc.
  float inner = std::max(0.0f, radius - width);
  FillShape(
      cx - radius, cy - radius, cx + radius, cy + radius,
      [&](float x, float y) {
        float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 <= radius * radius && d2 > inner * inner;
      },
      [colour](float, float) { return colour; });
}

void Canvas::FillPolygon(const std::vector<std::pair<float, float>>& points, uint32_t colour) {
  if (points.size() < 3) return;
  float x0 = points[0].first, x1 = x0, y0 = points[0].second, y1 = y0;
  for (const auto& [x, y] : points) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  FillShape(
      x0, y0, x1, y1,
      [&](float x, float y) {
        bool in = false;
        // Even-odd rule: j trails i by one and starts at the last point, so the outline closes
        // itself.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          auto [xi, yi] = points[i];
          auto [xj, yj] = points[j];
          // An edge counts when its ends lie on different sides of y, which also rules out
          // horizontal edges and a zero divisor. In a square from 0 to 4, the point (1, 2) has
          // only the right edge beyond it: one toggle, inside.
          if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
      },
      [colour](float, float) { return colour; });
}

void Canvas::StrokeLine(float x0, float y0, float x1, float y1, float width, uint32_t colour) {
  // The distance test rounds the line's ends, which reach h past both end points.
  float h = width / 2;
  FillShape(
      std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h,
      [&](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) <= h; },
      [colour](float, float) { return colour; });
}

void Canvas::Glow(float cx, float cy, float rx, float ry, uint32_t colour) {
  FillShape(
      cx - rx, cy - ry, cx + rx, cy + ry,
      [&](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
      },
      [&](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        float d = std::sqrt(dx * dx + dy * dy);
        // Pixels on the rim can have d above 1; the clamp makes them fully transparent.
        float falloff = std::clamp(1 - d, 0.0f, 1.0f);
        // The smoothstep curve flattens at the centre and the rim: d = 0.5 keeps half the alpha, d
        // = 0.75 about 0.16.
        return Fade(colour, falloff * falloff * (3 - 2 * falloff));
      });
}

}  // namespace Vyr::Content
