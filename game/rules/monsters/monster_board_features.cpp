/*
 * Holds two monster features: one caps the damage a monster takes, the other sets the tile type in
 * a dungeon's generation options. The cap is scaled for the monster's class and the floor each
 * time it is asked for, and can be tied to one distance band. The tile feature first checks the
 * floor number and leaves the options alone on floors it does not act on.
 */
#include "game/rules/monsters/monster_board_features.h"

#include <algorithm>

#include "dungeon/scene/board_records.h"
#include "engine/core/property.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/operand.h"
#include "game/rules/monsters/record_helpers.h"

void DskMonsterFeatureLimitIncomingDamage::RegisterProperties(Vyr::CppClass* cls) {
  using L = DskMonsterFeatureLimitIncomingDamage;
  cls->AddGroupProperty(new Vyr::GroupProperty("Operands", L::OPERANDS, DskOperand::StaticClass()));
  Vyr::AddMemberField(cls, "Upper Limit", &L::upperLimit);
  Vyr::AddMemberField(cls, "Scaling mode", &L::scalingMode);
}

void DskMonsterFeatureAlterDungeonTileType::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskMonsterFeatureAlterDungeonTileType;
  Vyr::AddMemberField(cls, "Floor", &T::floor);
  Vyr::AddMemberField(cls, "Tile type", &T::tileType);
}

VYR_CLASS(DskMonsterFeatureLimitIncomingDamage, DskMonsterFeatureAlterIncomingDamage)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureLimitIncomingDamage)
VYR_CLASS(DskMonsterFeatureAlterDungeonTileType, DskMonsterFeatureAlterDungeonInitParams)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureAlterDungeonTileType)

// ---- damage cap ----

bool DskMonsterFeatureLimitIncomingDamage::Serialize(Vyr::ObjectSerializator* s) {
  // Versions up to the current one are accepted and newer ones refused.
  uint8_t version = 0;
  if (!(DskMonsterFeatureAlterIncomingDamage::Serialize(s) && DskRecord::SerializeVersion(s, kVersion, version) &&
        version <= kVersion && DskRecord::SerializeI32(s, upperLimit) && DskRecord::SerializeBool(s, hasBand)))
    return false;
  // The band is in the stream only when the flag just before it is set, so the flag has to be
  // handled first; the scaling mode follows in both cases.
  if (hasBand && !DskRecord::SerializeByte(s, band)) return false;
  return DskRecord::SerializeByte(s, scalingMode);
}

// A missing monster is passed on as a null class, and a scene that is not a DskDungeon counts as
// floor index 0.
int32_t DskMonsterFeatureLimitIncomingDamage::GetScaledLimit(EmwDungeonBase* dungeon, DskMonsterObj* monster) const {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  return DskFloorScaling::Scale(scalingMode, upperLimit, monster ? monster->GetMonsterClass() : nullptr,
                                arena ? arena->GetFloorIndex() : 0);
}

int32_t DskMonsterFeatureLimitIncomingDamage::Execute(DskMonsterObj* monster, EmwDungeonBase* dungeon, int32_t damage) {
  // A feature tied to a band leaves the damage unchanged when the monster stands in another band
  // or is null. Without a band the position plays no part.
  if (hasBand && (!monster || DskOperand::GetDistanceBand(Vyr::Cast<DskDungeon>(dungeon), {monster->x, monster->y}) != band))
    return damage;
  // With a scaled limit of 20, damage of 35 becomes 20 and damage of 12 stays 12.
  return std::min(GetScaledLimit(dungeon, monster), damage);
}

bool DskMonsterFeatureLimitIncomingDamage::GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster,
                                                           int32_t& value) {
  // The limit is shown whatever band the monster stands in.
  value = GetScaledLimit(scene, monster);
  return true;
}

// ---- tile type ----

bool DskMonsterFeatureAlterDungeonTileType::Serialize(Vyr::ObjectSerializator* s) {
  return DskMonsterFeatureAlterDungeonInitParams::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         DskRecord::SerializeU32(s, floor) && DskRecord::SerializeByte(s, tileType);
}

// The field holds either one of the special constants or a plain floor number. The constants are
// matched first, so a number equal to one of them takes the special meaning.
bool DskMonsterFeatureAlterDungeonTileType::ActsOn(uint32_t floorNumber) const {
  switch (floor) {
    case kEveryFloor: return true;
    case kFirstFloor: return floorNumber == 1;
    case kLastFloor: return floorNumber == kLastRegularFloor;
    default: return floorNumber == floor;
  }
}

void DskMonsterFeatureAlterDungeonTileType::Execute(uint32_t floorNumber, EmwGenerationOptions& parameters) {
  if (!ActsOn(floorNumber)) return;
  // Start and end get the same type, overwriting what the options held before.
  parameters.startFunction = tileType;
  parameters.endFunction = tileType;
}
