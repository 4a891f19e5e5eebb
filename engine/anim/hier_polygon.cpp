/*
 * Stores one outline with its direction, computes outline bounds and reads or writes the polygon
 * as version, point count, points and direction. Loading and saving share one function, so both
 * follow the same field order. A changed layout needs a new version number, because any other
 * version is refused.
 */
#include "engine/anim/hier_polygon.h"

#include "engine/anim/hier_body_part.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

void HierPolygon::RegisterProperties(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<HierPolygon, int32_t>(
      "Set direction", 0, [](HierPolygon& p) { return p.direction; },
      [](HierPolygon& p, const int32_t& v) { p.direction = v; }));
}

VYR_CLASS(HierPolygon, Object, IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(HierPolygon)

void HierOutlineBounds(const std::vector<Point2D<float>>& points, Point2D<float>& min, Point2D<float>& max) {
  // Here -1 means that no value has been taken yet, and it remains when there are no points. The
  // points (2, 5) and (4, 3) give min (2, 3) and max (4, 5).
  min = max = {-1.0f, -1.0f};
  for (const Point2D<float>& p : points) {
    if (min.x == -1.0f || p.x < min.x) min.x = p.x;
    if (min.y == -1.0f || p.y < min.y) min.y = p.y;
    if (max.x == -1.0f || p.x > max.x) max.x = p.x;
    if (max.y == -1.0f || p.y > max.y) max.y = p.y;
  }
}

HierPolygon::HierPolygon(std::string name) : DynGroupHelper<Object>(std::move(name)) {}

bool HierPolygon::Serialize(ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  int32_t count = static_cast<int32_t>(points.size());
  if (!s->Serialize32(reinterpret_cast<uint32_t*>(&count), 1)) return false;
  if (s->IsLoading()) {
    // Eight bytes a point: a count the stream cannot hold is refused before anything is sized.
    if (count < 0 || !CountFits(s, static_cast<uint64_t>(count), 8)) return false;
    // Points are read into a local vector and swapped in only when complete, so a stream that ends
    // among them leaves the old outline in place.
    std::vector<Point2D<float>> loaded(static_cast<size_t>(count));
    for (auto& p : loaded)
      if (!s->Serialize32(reinterpret_cast<uint32_t*>(&p.x), 1) || !s->Serialize32(reinterpret_cast<uint32_t*>(&p.y), 1))
        return false;
    points.swap(loaded);
  } else {
    // The floats travel as their raw 32-bit patterns, so coordinates come back bit for bit.
    for (auto& p : points)
      if (!s->Serialize32(reinterpret_cast<uint32_t*>(&p.x), 1) || !s->Serialize32(reinterpret_cast<uint32_t*>(&p.y), 1))
        return false;
  }
  return s->Serialize32(reinterpret_cast<uint32_t*>(&direction), 1);
}

}  // namespace Vyr
