/*
 * Places one reference point on the board being built. Build adds the builder's tile position to
 * the element's own and hands the sum, with the direction, to AddRefPoint. Position and direction
 * are saved with the element, and Mirror changes both together so the point still faces the
 * matching way in a mirrored tile.
 */
#include "dungeon/tileset/ref_point_element.h"

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/basic_elements.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;
using namespace EmwBasicElementsShared;

namespace {
// A mirrored direction of sixteen: 2 and 10 stay, the others swap about that axis.
uint8_t MirrorDirection(uint8_t d) { return static_cast<uint8_t>((20 - d) % 16); }
}  // namespace

VYR_CLASS(EmwRefPointElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwRefPointElement)

void EmwRefPointElement::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField<EmwRefPointElement, Vyr::Point2D<int32_t>>(cls, "Position", &EmwRefPointElement::position);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<EmwRefPointElement, uint8_t>(
      "Dir", 0, [](EmwRefPointElement& e) { return e.direction; },
      [](EmwRefPointElement& e, const uint8_t& v) { e.SetDirection(v); }));
}

bool EmwRefPointElement::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return R::Version(s, kVersion, 1, version) && EmwTilesetElement::Serialize(s) && R::Point(s, position) &&
         R::U8(s, direction);
}

void EmwRefPointElement::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  SetColour(r, g, b, a, 205, 146, 96);
}

void EmwRefPointElement::Build(EmwDungeonBuilder& builder) {
  // Nothing is added outside the builder's window or while its reference point switch is off.
  if (!InWindow(builder) || !builder.refPointSwitch) return;
  builder.AddRefPoint(static_cast<float>(builder.tileX + position.x), static_cast<float>(builder.tileY + position.y),
                      direction);
}

void EmwRefPointElement::Mirror() {
  position.x = -position.x;
  // Direction 5 becomes 15 and 15 becomes 5, while 0 becomes 4; y needs no change because only x
  // is negated.
  direction = MirrorDirection(direction);
}
