/*
 * Packs debug shapes into one plain record type and draws them with the engine's primitives. The
 * static builders store each shape's numbers in the shared fields a to f and Render reads them
 * back by kind, so both sides must change together. The set is sorted by descending order key, so
 * walking it from the start is also the drawing order, and later shapes cover earlier ones.
 */
#include "launcher/app/visualisation_layer.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/core/property.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"

void OrvVisualisationLayer::RegisterProperties(Vyr::CppClass* cls) {
  using L = OrvVisualisationLayer;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<L, bool>(
      "Show", 0, [](L& l) { return l.GetShow(); }, [](L& l, const bool& v) { l.SetShow(v); }));
}

VYR_CLASS(OrvVisualisationLayer, Vyr::AppObject)

OrvDebugShape OrvDebugShape::Ring(float x, float y, float radius, bool filled, uint32_t colour, float order) {
  OrvDebugShape s;
  s.a = x;
  s.b = y;
  s.c = radius;
  uint8_t flag = filled ? 1 : 0;
  // The flag is copied as a raw byte into the float, so d holds no meaningful number for a ring;
  // IsFilled reads back the same byte.
  std::memcpy(&s.d, &flag, 1);
  s.kind = RING;
  s.colour = colour;
  s.order = order;
  return s;
}

OrvDebugShape OrvDebugShape::Line(float x1, float y1, float x2, float y2, float thickness, uint32_t colour,
                                  float order) {
  OrvDebugShape s;
  s.a = x1;
  s.b = y1;
  s.c = x2;
  s.d = y2;
  s.e = thickness;
  s.kind = LINE;
  s.colour = colour;
  s.order = order;
  return s;
}

OrvDebugShape OrvDebugShape::Wedge(float x, float y, float dx, float dy, float width, float radius, uint32_t colour,
                                   float order) {
  OrvDebugShape s;
  s.a = x;
  s.b = y;
  s.c = dx;
  s.d = dy;
  s.e = width;
  s.f = radius;
  s.kind = WEDGE;
  s.colour = colour;
  s.order = order;
  return s;
}

OrvDebugShape OrvDebugShape::Rect(float left, float top, float right, float bottom, uint32_t colour, float order) {
  OrvDebugShape s;
  s.a = left;
  s.b = top;
  s.c = right;
  s.d = bottom;
  s.kind = RECT;
  s.colour = colour;
  s.order = order;
  return s;
}

bool OrvDebugShape::IsFilled() const {
  uint8_t flag = 0;
  std::memcpy(&flag, &d, 1);
  return flag != 0;
}

OrvVisualisationLayer::OrvVisualisationLayer(std::string name) : AppObject(std::move(name)) {}

OrvVisualisationLayer::~OrvVisualisationLayer() = default;

int OrvVisualisationLayer::Update(Vyr::VyrTime dt) { return AppObject::Update(dt); }

int OrvVisualisationLayer::Render(Vyr::VyrTime) {
  if (!show_) return 1;
  // Unbinds any texture left from earlier drawing, so that the shapes show their plain colours.
  DX8::SetTexture(nullptr);
  for (const OrvDebugShape& s : shapes_) {
    switch (s.kind) {
      case OrvDebugShape::RING:
        // An outline is 2 units thick inside the radius: radius 50 draws from 48 to 50, while a
        // filled ring draws from 0 to 50.
        Vyr::DrawRing(s.a, s.b, 0, s.IsFilled() ? 0.0f : s.c - 2.0f, s.c, s.colour, s.colour, 1.0f);
        break;
      case OrvDebugShape::LINE:
        Vyr::DrawLine(s.a, s.b, s.c, s.d, s.e, s.e, 0, s.colour);
        break;
      case OrvDebugShape::WEDGE: {
        // The quarter turn moves the direction's angle to the ring segment's angle origin.
        float angle = std::atan2(s.d, s.c);
        float quarter = static_cast<float>(std::numbers::pi / 2);
        // The direction need not have unit length, as only its angle counts. Direction (1, 0) with
        // width 1 gives angle 0, so the segment runs from about 1.07 to 2.07 radians.
        Vyr::DrawRingSegment(s.a, s.b, 0, 1.0f, s.f, angle - s.e / 2 + quarter, angle + s.e / 2 + quarter, s.colour,
                             s.colour, 1.0f);
        break;
      }
      case OrvDebugShape::RECT:
        Vyr::DrawRectOutline(s.a, s.b, s.c, s.d, 0, 2.0f, s.colour);
        break;
      default:
        // An unset or unknown kind draws nothing.
        break;
    }
  }
  return 1;
}
