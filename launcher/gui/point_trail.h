#pragma once
// The recent positions of a moving point with their times, drawn as a ribbon that thins or widens
// with age. Effect objects embed it by value and feed it every frame.
#include <cstdint>
#include <deque>

namespace Vyr {
class Texture;
}

class OrvPointTrail {
 public:
  struct Point {
    float x, y, time;
  };

  // Advances the clock by dt; when addPoint is set records (x, y), first filling a gap longer than
  // `spacing` with points bent along the trail's previous direction. Points older than the lifetime
  // go, the oldest surviving one cut back to exactly the lifetime.
  void Update(float dt, float spacing, bool addPoint, float x, float y);
  // The ribbon with one sprite of the texture's table, one width for its whole length; with no
  // texture, untextured and narrowing by age (DrawPlain). Needs two points.
  void Draw(float startWidth, Vyr::Texture* sprites, int32_t spriteIndex, float endWidth, uint32_t colour) const;
  // The untextured ribbon: startWidth at the newest point to endWidth at the oldest.
  void DrawPlain(float startWidth, float endWidth, uint32_t colour) const;
  void Clear();
  // The sprite a drawing takes for an index: 0 beyond the table, the redirect of a redirecting entry.
  static uint32_t ResolveIndex(const Vyr::Texture& sprites, uint32_t index);

  float Age(const Point& p) const { return clock - p.time; }

  std::deque<Point> points;  // newest at the front
  float clock = 0.0f;
  float lifetime = 0.0f;
};
