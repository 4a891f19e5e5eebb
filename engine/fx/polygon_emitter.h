#pragma once
// Polygon geometry of the polygon shape emitter: whether a point lies inside, and outline and edge
// lengths.
#include <vector>

#include "engine/core/geometry.h"

namespace Vyr {

// Whether (x, y) lies inside the polygon by the crossings of a ray towards +x, with the vertices
// truncated to integers.
bool PolygonContains(const std::vector<Point2D<float>>& polygon, float x, float y);

// The length of the outline through the points and back to the first; an open outline leaves out
// the edge from the last point to the first.
float OutlineLength(const std::vector<Point2D<float>>& points, bool open);

namespace PolygonEmitterShared {

float EdgeLength(Point2D<float> a, Point2D<float> b);

}  // namespace PolygonEmitterShared

}  // namespace Vyr
