/*
 * Measures outlines by summing edges and tests containment by counting crossings of a ray towards
 * +x. An empty point list gives length 0 and contains nothing.
 */
#include "engine/fx/polygon_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/interfaces.h"
#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/emitter_mover.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_affector.h"
#include "engine/fx/particle_emitter.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

using namespace PolygonEmitterShared;

namespace PolygonEmitterShared {

float EdgeLength(Point2D<float> a, Point2D<float> b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace PolygonEmitterShared

float OutlineLength(const std::vector<Point2D<float>>& points, bool open) {
  const size_t n = points.size();
  if (n == 0) return 0;
  float sum = 0;
  for (size_t i = 0; i < n; ++i) sum += EdgeLength(points[i], points[(i + 1) % n]);
  // The loop includes the closing edge, so it is taken off again: points (0,0), (10,0), (10,10)
  // sum to about 34.14 closed and 20 open.
  if (open) sum -= EdgeLength(points[n - 1], points[0]);
  return sum;
}

bool PolygonContains(const std::vector<Point2D<float>>& polygon, float x, float y) {
  const size_t n = polygon.size();
  int crossings = 0;
  for (size_t i = 0; i < n; ++i) {
    const float ax = static_cast<float>(TruncToInt(polygon[i].x)), ay = static_cast<float>(TruncToInt(polygon[i].y));
    const Point2D<float>& next = polygon[(i + 1) % n];
    const float bx = static_cast<float>(TruncToInt(next.x)), by = static_cast<float>(TruncToInt(next.y));
    if (x > ax && x > bx) continue;
    if ((ay > y && by > y) || (ay < y && by < y)) continue;
    // A vertex level with the ray counts only for an edge whose larger y it is, so a ray through
    // the joint of two stacked edges crosses once, not twice. Horizontal edges at y also stop
    // here, which keeps by - ay below from being 0.
    if (y == std::min(ay, by)) continue;
    // Here the edge spans y with ay != by.
    if ((x < ax && x < bx) || x <= ax + (y - ay) / (by - ay) * (bx - ax)) ++crossings;
  }
  return (crossings & 1) != 0;
}

}  // namespace Vyr
