/*
 * Turns 2D shapes into quads and hands them to DX8::AddQuad, so they draw with whatever texture
 * and blend mode is current. Only FillScreen changes that state, by removing the texture. Round
 * shapes measure angles in radians from straight up, with y growing downwards, and are cut into
 * steps of a fixed angle.
 */
#include "engine/render/primitives.h"

#include <cmath>

#include "engine/render/graphics.h"
#include "engine/render/render_state.h"

using DX8::Quad;
using DX8::Vertex;

namespace Vyr {

namespace {
// 32 of these steps make a full circle, the count DrawRing loops over.
constexpr float kArcStep = 0.19634955f;  // π/16
constexpr float kTwoPi = 6.2831853f;

Vertex V(float x, float y, float z, uint32_t color, float u, float v) { return Vertex{x, y, z, color, u, v}; }

void Add(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  Quad q{{a, b, c, d}};
  DX8::AddQuad(q);
}

// A ring piece from angle a0 to a1; sign +1 or -1 picks the direction of the angle.
void RingQuad(float cx, float cy, float z, float r1, float r2, float a0, float a1, uint32_t c1, uint32_t c2, float s,
              float sign) {
  // The texture's u is the angle itself, in radians, and v runs from 0 at r1 to 1 at r2. The
  // factor s stretches the x axis alone, so 0.5 gives an ellipse half as wide as it is high.
  auto p = [&](float a, float r, uint32_t c, float v) {
    return V(cx + sign * s * r * std::sin(a), cy - r * std::cos(a), z, c, a, v);
  };
  Add(p(a0, r1, c1, 0), p(a0, r2, c2, 1), p(a1, r2, c2, 1), p(a1, r1, c1, 0));
}
}  // namespace

void DrawRect(float x1, float y1, float x2, float y2, float z, uint32_t color, float tu1, float tv1, float tu2,
              float tv2) {
  Add(V(x1, y1, z, color, tu1, tv1), V(x2, y1, z, color, tu2, tv1), V(x2, y2, z, color, tu2, tv2),
      V(x1, y2, z, color, tu1, tv2));
}

void DrawRectGradient(float x1, float y1, float x2, float y2, float z, uint32_t topLeft, uint32_t topRight,
                      uint32_t bottomRight, uint32_t bottomLeft, float tu1, float tv1, float tu2, float tv2) {
  Add(V(x1, y1, z, topLeft, tu1, tv1), V(x2, y1, z, topRight, tu2, tv1), V(x2, y2, z, bottomRight, tu2, tv2),
      V(x1, y2, z, bottomLeft, tu1, tv2));
}

// The texture covers w by h units starting at (ox, oy), whatever the rectangle's size: with ox 100
// and w 100, x 150 gives u 0.5. Neither w nor h may be zero.
void DrawRectMapped(float x1, float y1, float x2, float y2, float z, uint32_t color, float w, float h, float ox,
                    float oy) {
  auto u = [&](float x) { return (x - ox) / w; };
  auto v = [&](float y) { return (y - oy) / h; };
  Add(V(x1, y1, z, color, u(x1), v(y1)), V(x2, y1, z, color, u(x2), v(y1)), V(x2, y2, z, color, u(x2), v(y2)),
      V(x1, y2, z, color, u(x1), v(y2)));
}

// The far edges are included: from 0 to 9 the frame spans 10 units. The sides leave out the top
// and bottom rows, so no corner is drawn twice, which would show with a translucent colour.
void DrawRectFrame(float x1, float y1, float x2, float y2, float z, uint32_t color) {
  DrawRect(x1, y1, x2 + 1, y1 + 1, z, color);
  DrawRect(x1, y2, x2 + 1, y2 + 1, z, color);
  DrawRect(x1, y1 + 1, x1 + 1, y2, z, color);
  DrawRect(x2, y1 + 1, x2 + 1, y2, z, color);
}

// The border lies outside the rectangle. The left and right bars take the corners, and the other
// two fit between them.
void DrawRectOutline(float x1, float y1, float x2, float y2, float z, float t, uint32_t color) {
  DrawRect(x1 - t, y1 - t, x1, y2 + t, z, color, 0, 0, 1, 1);
  DrawRect(x2, y1 - t, x2 + t, y2 + t, z, color, 0, 0, 1, 1);
  DrawRect(x1, y1 - t, x2, y1, z, color, 0, 0, 1, 1);
  DrawRect(x1, y2, x2, y2 + t, z, color, 0, 0, 1, 1);
}

void DrawLine(float x1, float y1, float x2, float y2, float w1, float w2, float z, uint32_t color) {
  float dx = x2 - x1, dy = y2 - y1;
  float length = std::sqrt(dx * dx + dy * dy);
  float nx = dy, ny = -dx;
  // A line without length keeps a zero normal, so its quad shrinks to a point and nothing is
  // divided by zero.
  if (length != 0) nx /= length, ny /= length;
  Add(V(x1 + nx * w1 / 2, y1 + ny * w1 / 2, z, color, 0, 0), V(x2 + nx * w2 / 2, y2 + ny * w2 / 2, z, color, 1, 0),
      V(x2 - nx * w2 / 2, y2 - ny * w2 / 2, z, color, 1, 1), V(x1 - nx * w1 / 2, y1 - ny * w1 / 2, z, color, 0, 1));
}

void DrawRing(float cx, float cy, float z, float r1, float r2, uint32_t c1, uint32_t c2, float s) {
  for (int k = 0; k < 32; ++k) {
    float a0 = float(k) * kArcStep;
    // The last piece ends on the full-circle constant, so rounding in the step does not move the
    // seam.
    float a1 = k == 31 ? kTwoPi : float(k + 1) * kArcStep;
    RingQuad(cx, cy, z, r1, r2, a0, a1, c1, c2, s, -1.0f);
  }
}

// Runs clockwise, whereas DrawRing goes the other way round.
void DrawRingSegment(float cx, float cy, float z, float r1, float r2, float start, float end, uint32_t c1,
                     uint32_t c2, float s) {
  float a0 = start;
  // Whole steps first, then one piece for the rest: from 0 to 0.5 gives two steps and a last piece
  // from about 0.393.
  while (a0 + kArcStep < end) {
    RingQuad(cx, cy, z, r1, r2, a0, a0 + kArcStep, c1, c2, s, 1.0f);
    a0 += kArcStep;
  }
  RingQuad(cx, cy, z, r1, r2, a0, end, c1, c2, s, 1.0f);
}

void DrawCircleSector(float cx, float cy, float z, float r, float start, float end, uint32_t color, float uc, float vc,
                      float ru, float rv) {
  Vertex centre = V(cx, cy, z, color, uc, vc);
  auto rim = [&](float a) {
    return V(cx + r * std::sin(a), cy - r * std::cos(a), z, color, uc + ru * std::sin(a), vc - rv * std::cos(a));
  };
  float a0 = start;
  while (a0 + kArcStep < end) {
    // Repeating the centre as the fourth corner reduces the quad to a triangle.
    Add(centre, rim(a0), rim(a0 + kArcStep), centre);
    a0 += kArcStep;
  }
  Add(centre, rim(a0), rim(end), centre);
}

// Each segment grows a strip to one side, from the point's own colour to alpha 0 at the far edge.
// Fewer than two points draw nothing.
void DrawFadingPolyline(const Vertex* points, int32_t count, float width) {
  for (int32_t i = 0; i + 1 < count; ++i) {
    const Vertex& p = points[i];
    const Vertex& q = points[i + 1];
    float dx = q.x - p.x, dy = q.y - p.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // Points that coincide give no direction and would divide by zero.
    if (length < 0.00001f) continue;
    float ox = dy * width / length, oy = -dx * width / length;
    Vertex faded2 = q, faded3 = p;
    faded2.x += ox, faded2.y += oy, faded2.color &= 0x00FFFFFFu;
    faded3.x += ox, faded3.y += oy, faded3.color &= 0x00FFFFFFu;
    Add(p, q, faded2, faded3);
  }
}

void DrawFadedGrid(float x, float y, float width, float height, int32_t columns, int32_t rows, float tu1, float tv1,
                   float tu2, float tv2, uint32_t color, float b0, float b1, float b2, float b3) {
  if (columns <= 0 || rows <= 0) return;
  float cw = width / float(columns), ch = height / float(rows);
  float du = (tu2 - tu1) / float(columns), dv = (tv2 - tv1) / float(rows);
  float alpha = float(color >> 24);
  // Fades along x + y and expects b0 to b3 in ascending order. With 0, 100, 200 and 300, both 50
  // and 250 give 0.5. Equal neighbours make a hard edge, and the division between them is never
  // reached.
  auto fade = [&](float t) {
    if (t < b0 || t > b3) return 0.0f;
    if (t < b1) return (t - b0) / (b1 - b0);
    if (t <= b2) return 1.0f;
    return 1.0f - (t - b2) / (b3 - b2);
  };
  auto vertex = [&](int i, int j) {
    float vx = x + float(i) * cw, vy = y + float(j) * ch;
    // The fade is taken at grid corners and blended in between, so more columns and rows follow it
    // more closely.
    uint32_t a = uint32_t(alpha * fade(vx + vy));
    return V(vx, vy, 0, (color & 0x00FFFFFFu) | (a << 24), tu1 + float(i) * du, tv1 + float(j) * dv);
  };
  for (int32_t i = 0; i < columns; ++i)
    for (int32_t j = 0; j < rows; ++j) Add(vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1), vertex(i, j + 1));
}

void FillScreen(bool whole, float z, uint32_t color) {
  // A texture left bound would tint the fill with its texel at (0, 0).
  if (DX8::GraphicsState.currentTexture && DX8::IsDeviceUsable()) DX8::SetTexture(nullptr);
  if (!whole) {
    DrawRect(0, 0, float(DX8::DesignWidth()), float(DX8::DesignHeight()), z, color, 0, 0, 0, 0);
  } else {
    const GraphicsSettings& s = DX8::CurrentSettings();
    DrawRect(-1000000.0f, -1000000.0f, float(s.width) + 1000000.0f, float(s.height) + 1000000.0f, z, color, 0, 0, 0,
             0);
  }
}

}  // namespace Vyr
