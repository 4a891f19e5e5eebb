/*
 * Holds a polyline in tile coordinates and adds its edges to the builder's segment list for its
 * kind. The edges refer to shared points by index, so the builder decides which ends coincide. The
 * order of the points gives each edge its direction, which is why mirroring also reverses them.
 */
#include "dungeon/tileset/geom_element.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/basic_elements.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/tileset.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;
using namespace EmwBasicElementsShared;

VYR_CLASS(EmwGeomElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwGeomElement)

void EmwGeomElement::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField<EmwGeomElement, uint8_t>(cls, "Geom Function", &EmwGeomElement::kind);
  Vyr::AddMemberField<EmwGeomElement, bool>(cls, "Closed Poly", &EmwGeomElement::closed);
  cls->AddFunctionProperty(new Vyr::FunctionProperty<EmwGeomElement>("Reverse Geom", [](EmwGeomElement& e) { e.Reverse(); }));
}

bool EmwGeomElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 1, version) || !R::Bool(s, closed) || !R::U8(s, kind)) return false;
  uint16_t count = static_cast<uint16_t>(points.size());
  if (!R::U16(s, count)) return false;
  if (s->IsLoading()) {
    if (count == 0) return true;
    // Each point takes eight bytes, two 32-bit coordinates; the count is checked before the vector
    // is sized from it.
    if (!R::CountFits(s, count, 8)) return false;
    points.assign(count, {});
  }
  for (auto& p : points)
    if (!R::Point(s, p)) return false;
  return true;
}

void EmwGeomElement::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) { SetColour(r, g, b, a, 0, 255, 128); }

void EmwGeomElement::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder) || !builder.geometrySwitch || points.size() < 2) return;
  if (kind >= EmwDungeonBuilder::kGeometryKinds) return;
  size_t n = points.size();
  // Four points give four edges when closed and three when open; the modulo below leads the last
  // closed edge back to the first point.
  size_t edges = closed ? n : n - 1;
  for (size_t b = 0; b < edges; ++b) {
    const auto& start = points[b];
    const auto& end = points[(b + 1) % n];
    uint16_t endIndex = 0, startIndex = 0;
    // When the builder runs out of point indices the element stops here, and the edges already
    // added stay in the list.
    if (!builder.AddPoint(end.x, end.y, endIndex) || !builder.AddPoint(start.x, start.y, startIndex)) return;
    builder.AddSegment(kind, startIndex, endIndex);
  }
}

void EmwGeomElement::Mirror() {
  for (auto& p : points) p.x = -p.x;
  // Negating x flips the winding of the polyline; reversing the order restores it, so the edges
  // keep facing the same side.
  Reverse();
}

void EmwGeomElement::Translate(int32_t dx, int32_t dy) {
  for (auto& p : points) {
    p.x += dx;
    p.y += dy;
  }
}

void EmwGeomElement::Reverse() { std::reverse(points.begin(), points.end()); }

float EmwGeomElement::GetPathLength() {
  if (kind != 1) return 0.0f;
  EmwTileset* tileset = FindTileset();
  if (!tileset || tileset->subTileStride.y == 0) return 0.0f;
  int32_t k = static_cast<int32_t>(static_cast<float>(tileset->subTileStride.x) / static_cast<float>(tileset->subTileStride.y));
  auto segment = [k](const Vyr::Point2D<int32_t>& a, const Vyr::Point2D<int32_t>& b) {
    double dx = b.x - a.x, dy = static_cast<double>(b.y - a.y) * k;
    return std::sqrt(dx * dx + dy * dy);
  };
  double length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += segment(points[i - 1], points[i]);
  // With two points the closing edge would count the same stretch twice, so it needs at least
  // three.
  if (closed && points.size() >= 3) length += segment(points.back(), points.front());
  return static_cast<float>(length);
}
