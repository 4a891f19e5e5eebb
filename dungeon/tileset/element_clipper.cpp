/*
 * Builds a group's children while the builder's clip is narrowed to this element's rectangle. The
 * rectangle is stored in tile coordinates and moved by the tile position on each build. Nested
 * clippers intersect, since each narrows the clip it finds and puts it back afterwards.
 */
#include "dungeon/tileset/element_clipper.h"

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/basic_elements.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/tileset_element.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;
using namespace EmwBasicElementsShared;

VYR_CLASS(EmwElementClipper, EmwGroupElement)
VYR_BUILDABLE_FROM_STREAMS(EmwElementClipper)

void EmwElementClipper::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField<EmwElementClipper, Vyr::Point2D<int32_t>>(cls, "Clip Left-Top", &EmwElementClipper::leftTop);
  Vyr::AddMemberField<EmwElementClipper, Vyr::Point2D<int32_t>>(cls, "Clip Right-Bottom",
                                                                &EmwElementClipper::rightBottom);
}

bool EmwElementClipper::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return SerializeGroup(s) && R::Version(s, kVersion, 1, version) && R::I32(s, leftTop.x) && R::I32(s, leftTop.y) &&
         R::I32(s, rightBottom.x) && R::I32(s, rightBottom.y);
}

void EmwElementClipper::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) { SetColour(r, g, b, a, 255, 0, 0); }

void EmwElementClipper::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder)) return;
  EmwDungeonBuilder::Rect saved = builder.clip;
  // A rectangle with its corners reversed narrows nothing, and the children build under the clip
  // already in force.
  if (rightBottom.x >= leftTop.x && rightBottom.y >= leftTop.y)
    builder.NarrowClip({builder.tileX + leftTop.x, builder.tileY + leftTop.y, builder.tileX + rightBottom.x,
                        builder.tileY + rightBottom.y},
                       true);
  EmwBuildElements(Elements(), builder);
  // Siblings built later must see the outer clip again.
  builder.clip = saved;
}

void EmwElementClipper::Mirror() {
  EmwGroupElement::Mirror();
  // Negating x swaps the sides, so each side takes the other's value: -10 to 30 becomes -30 to 10.
  // The old left is saved because it is overwritten first.
  int32_t left = leftTop.x;
  leftTop.x = -rightBottom.x;
  rightBottom.x = -left;
}

void EmwElementClipper::Translate(int32_t dx, int32_t dy) {
  leftTop.x += dx;
  leftTop.y += dy;
  rightBottom.x += dx;
  rightBottom.y += dy;
  EmwGroupElement::Translate(dx, dy);
}
