/*
 * Keeps a short history of positions in a deque and turns it into a strip of joined quads. Update
 * advances the clock, adds points at the front and trims expired ones at the back, so with a
 * non-negative dt the times fall from front to back. The drawing methods change nothing in the
 * trail: they walk neighbouring pairs of points and derive widths and texture positions from the
 * stored times.
 */
#include "launcher/gui/point_trail.h"

#include <cmath>

#include "engine/render/render_state.h"
#include "engine/render/texture.h"

namespace {

struct Vec {
  float x, y;
};

// Half the unit normal of the segment a -> b; zero for a segment of no length.
Vec HalfNormal(const OrvPointTrail::Point& a, const OrvPointTrail::Point& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0f) return {dy * 0.5f, -dx * 0.5f};
  return {dy / length * 0.5f, -dx / length * 0.5f};
}

// A share of a span, 0 when the span is empty (a trail whose points share one time or age).
float Share(float part, float whole) { return whole != 0.0f ? part / whole : 0.0f; }

}  // namespace

void OrvPointTrail::Update(float dt, float spacing, bool addPoint, float x, float y) {
  clock += dt;
  if (addPoint) {
    if (points.empty()) {
      points.push_front({x, y, clock});
    } else {
      const Point newest = points.front();
      const float dx = x - newest.x, dy = y - newest.y;
      const float distSq = dx * dx + dy * dy;
      // A move shorter than one unit is not recorded. The distance is measured from the last
      // recorded point, so slow movement adds up until it counts, while a resting point lets its
      // trail age away.
      if (distSq >= 1.0f) {
        if (spacing > 0.0f && points.size() >= 2 && distSq > spacing * spacing) {
          const float dist = std::sqrt(distSq);
          // The cast rounds down: a distance of 50 with spacing 10 gives 4 extra points, a
          // distance of 15 gives none.
          const int k = static_cast<int>((dist - spacing) / spacing);
          if (k > 0) {
            // Inserted points leave the newest one in the trail's previous direction and bend
            // towards the new position.
            const Point& previous = points[1];
            const float px = newest.x - previous.x, py = newest.y - previous.y;
            const float pl = std::sqrt(px * px + py * py);
            const float tx = pl > 0.0f ? px / pl * dist : 0.0f, ty = pl > 0.0f ? py / pl * dist : 0.0f;
            for (int i = 1; i <= k; ++i) {
              const float s = static_cast<float>(i) / static_cast<float>(k + 1);
              // At s near 0 the curve follows the old direction, at s = 1 it would reach (x, y).
              // From (0, 0) heading along +x to (0, 30) with spacing 10, k is 2 and the first
              // point is (6.67, 3.33). Times are spread evenly, so inserted points expire one
              // after another.
              points.push_front({newest.x + tx * s + (dx - tx) * s * s, newest.y + ty * s + (dy - ty) * s * s,
                                 newest.time + (clock - newest.time) * s});
            }
          }
        }
        points.push_front({x, y, clock});
      }
    }
  }
  while (!points.empty()) {
    Point& oldest = points.back();
    if (Age(oldest) <= lifetime) break;
    if (points.size() >= 2) {
      const Point& second = points[points.size() - 2];
      if (Age(second) <= lifetime) {
        // The segment crosses the age limit, so its end slides along it instead of vanishing. With
        // clock 5, lifetime 1 and times 3.5 and 4.5, cut is 4 and s is 0.5: the end moves halfway.
        const float cut = clock - lifetime;
        const float s = Share(cut - oldest.time, second.time - oldest.time);
        oldest.x += (second.x - oldest.x) * s;
        oldest.y += (second.y - oldest.y) * s;
        oldest.time = cut;
        break;
      }
    }
    points.pop_back();
  }
}

void OrvPointTrail::DrawPlain(float startWidth, float endWidth, uint32_t colour) const {
  if (points.size() < 2) return;
  const float oldestAge = Age(points.back());
  // Ages are measured against the oldest point, not the lifetime. From width 10 to 0 with an
  // oldest age of 2, a point aged 0.5 gets 7.5. An oldest age of 0 gives startWidth throughout.
  auto width = [&](const Point& p) { return startWidth + (endWidth - startWidth) * Share(Age(p), oldestAge); };
  DX8::Vertex lastPlus{}, lastMinus{};
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Point& a = points[i];
    const Point& b = points[i + 1];
    const Vec n = HalfNormal(a, b);
    const float wa = width(a), wb = width(b);
    DX8::Quad quad;
    if (i == 0) {
      quad.v[0] = {a.x + n.x * wa, a.y + n.y * wa, 0.0f, colour, 0.0f, 0.0f};
      quad.v[3] = {a.x - n.x * wa, a.y - n.y * wa, 0.0f, colour, 0.0f, 1.0f};
    } else {
      // Starting from the previous quad's end corners keeps the ribbon closed at bends, where the
      // two segments have different normals.
      quad.v[0] = lastPlus;
      quad.v[3] = lastMinus;
    }
    quad.v[1] = {b.x + n.x * wb, b.y + n.y * wb, 0.0f, colour, 1.0f, 0.0f};
    quad.v[2] = {b.x - n.x * wb, b.y - n.y * wb, 0.0f, colour, 1.0f, 1.0f};
    lastPlus = quad.v[1];
    lastMinus = quad.v[2];
    DX8::AddQuad(quad);
  }
}

void OrvPointTrail::Draw(float startWidth, Vyr::Texture* sprites, int32_t spriteIndex, float endWidth,
                         uint32_t colour) const {
  if (!sprites) {
    DX8::SetTexture(nullptr);
    DrawPlain(startWidth, endWidth, colour);
    return;
  }
  // An empty table must be ruled out here, because ResolveIndex answers 0 even when there is no
  // sprite 0.
  if (points.size() < 2 || sprites->GetSpriteCount() == 0) return;
  DX8::SetTexture(sprites->GetDeviceTexture());
  // A negative index turns into a huge unsigned one, which ResolveIndex maps to sprite 0.
  const Vyr::SpriteRecord& sprite = sprites->GetSprite(ResolveIndex(*sprites, static_cast<uint32_t>(spriteIndex)));
  // The newest point's age sets the width of the whole ribbon, as a multiple of the sprite's
  // height. From 1 to 0 with age 0.5, lifetime 2 and height 32, the width is 24.
  const float width = (startWidth + (endWidth - startWidth) * Share(Age(points.front()), lifetime)) *
                      static_cast<float>(sprite.height);
  const float newestTime = points.front().time, span = points.back().time - newestTime;
  // Both differences are zero or negative, so their ratio runs from 0 at the newest point to 1 at
  // the oldest, stretching the sprite once over the trail.
  auto u = [&](const Point& p) { return sprite.left + (sprite.right - sprite.left) * Share(p.time - newestTime, span); };
  DX8::Vertex lastPlus{}, lastMinus{};
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Point& a = points[i];
    const Point& b = points[i + 1];
    const Vec n = HalfNormal(a, b);
    DX8::Quad quad;
    if (i == 0) {
      quad.v[0] = {a.x + n.x * width, a.y + n.y * width, 0.0f, colour, u(a), sprite.top};
      quad.v[3] = {a.x - n.x * width, a.y - n.y * width, 0.0f, colour, u(a), sprite.bottom};
    } else {
      quad.v[0] = lastPlus;
      quad.v[3] = lastMinus;
    }
    quad.v[1] = {b.x + n.x * width, b.y + n.y * width, 0.0f, colour, u(b), sprite.top};
    quad.v[2] = {b.x - n.x * width, b.y - n.y * width, 0.0f, colour, u(b), sprite.bottom};
    lastPlus = quad.v[1];
    lastMinus = quad.v[2];
    DX8::AddQuad(quad);
  }
}

// Swapping with a temporary hands the old storage over to be freed, which clear() need not do. The
// clock and lifetime stay.
void OrvPointTrail::Clear() { std::deque<Point>().swap(points); }

// Follows one redirect at most: the target's own composite flag is not looked at.
uint32_t OrvPointTrail::ResolveIndex(const Vyr::Texture& sprites, uint32_t index) {
  const uint32_t count = sprites.GetSpriteCount();
  if (index >= count) return 0;
  const Vyr::SpriteRecord& entry = sprites.GetSprite(index);
  if (!entry.composite) return index;
  // A redirect that leaves the table falls back to the first sprite like any index beyond it.
  return entry.firstPart < count ? entry.firstPart : 0;
}
