/*
 * Builds one child of a group, picked by a version number of the tileset, so that one channel can
 * switch several groups together.
 */
#include "dungeon/tileset/versions_element.h"

#include <cstddef>

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/basic_elements.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/tileset.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;
using namespace EmwBasicElementsShared;

VYR_CLASS(EmwVersionsElement, EmwGroupElement)
VYR_BUILDABLE_FROM_STREAMS(EmwVersionsElement)

void EmwVersionsElement::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField<EmwVersionsElement, uint8_t>(cls, "Channel", &EmwVersionsElement::channel);
}

bool EmwVersionsElement::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // The channel byte follows the group's own record, so this order is the file layout.
  return R::Version(s, kVersion, 1, version) && SerializeGroup(s) && R::U8(s, channel);
}

void EmwVersionsElement::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  SetColour(r, g, b, a, 205, 0, 205);
}

void EmwVersionsElement::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder) || !builder.tileset || channel >= EmwTileset::kChannels) return;
  size_t n = builder.VersionSelector(channel);
  auto& members = Elements().Members();
  size_t c = members.size();
  // A selector beyond the children builds nothing, and this check keeps the subtraction below from
  // wrapping.
  if (n >= c) return;
  auto it = members.begin();
  // With 4 children selector 0 picks index 3 and selector 3 picks index 0. The child is built
  // without a chance test.
  std::advance(it, c - 1 - n);
  (*it)->Build(builder);
}
