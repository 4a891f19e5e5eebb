/*
 * Adds a saved function number to a group of elements; the record starts with its own version,
 * followed by the group's contents and then the number.
 */
#include "dungeon/tileset/tile_function.h"

#include "dungeon/scene/tile_record.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;

VYR_CLASS(EmwTileFunction, EmwGroupElement)
VYR_BUILDABLE_FROM_STREAMS(EmwTileFunction)

void EmwTileFunction::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField<EmwTileFunction, uint8_t>(cls, "Function", &EmwTileFunction::function);
}

bool EmwTileFunction::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return R::Version(s, kFunctionVersion, 1, version) && SerializeGroup(s) && R::U8(s, function);
}
