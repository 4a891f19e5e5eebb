/*
 * Writes the feature's tile type into a floor's generation options, as both the start and the end
 * function, when ActsOn accepts that floor. The stored floor is either a plain floor number or one
 * of three large marker values.
 */
#include "game/rules/monsters/monster_feature_alter_dungeon_tile_type.h"

#include "dungeon/scene/board_records.h"
#include "engine/core/property.h"
#include "game/rules/monsters/record_helpers.h"

VYR_CLASS(DskMonsterFeatureAlterDungeonTileType, DskMonsterFeatureAlterDungeonInitParams)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureAlterDungeonTileType)

void DskMonsterFeatureAlterDungeonTileType::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskMonsterFeatureAlterDungeonTileType;
  Vyr::AddMemberField(cls, "Floor", &T::floor);
  Vyr::AddMemberField(cls, "Tile type", &T::tileType);
}

bool DskMonsterFeatureAlterDungeonTileType::Serialize(Vyr::ObjectSerializator* s) {
  // The chain stops at the first failure, and its order of version, floor and tile type is the
  // stored layout.
  return DskMonsterFeatureAlterDungeonInitParams::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         DskRecord::SerializeU32(s, floor) && DskRecord::SerializeByte(s, tileType);
}

bool DskMonsterFeatureAlterDungeonTileType::ActsOn(uint32_t floorNumber) const {
  switch (floor) {
    case kEveryFloor: return true;
    case kFirstFloor: return floorNumber == 1;
    // Matches floor 12 alone; floor 13 is not a last floor here.
    case kLastFloor: return floorNumber == kLastRegularFloor;
    default: return floorNumber == floor;
  }
}

void DskMonsterFeatureAlterDungeonTileType::Execute(uint32_t floorNumber, EmwGenerationOptions& parameters) {
  if (!ActsOn(floorNumber)) return;
  parameters.startFunction = tileType;
  parameters.endFunction = tileType;
}
