#pragma once
// Geometry shared by card targeting and influences.
#include "engine/core/geometry.h"

namespace OrvMath {

// Squared distance from `point` to the nearer straight edge of a wedge: apex at `origin`, centred
// on `direction`, opening by `angle` radians; each edge is (length1 + length2) x |direction| long.
float DistanceSqToWedgeEdges(Vyr::Point2D<float> origin, Vyr::Point2D<float> direction, float length1, float length2,
                             float angle, Vyr::Point2D<float> point);

}  // namespace OrvMath
