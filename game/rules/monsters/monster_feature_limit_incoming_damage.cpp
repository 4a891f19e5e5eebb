/*
 * Lowers incoming damage to a cap that depends on the monster's class and the dungeon floor. The
 * inherited ApplyAll calls Execute once the operand holds; Execute then checks the distance band
 * and takes the cap from GetScaledLimit, which also feeds the display value.
 */
#include "game/rules/monsters/monster_feature_limit_incoming_damage.h"

#include <algorithm>

#include "engine/core/property.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/operand.h"

VYR_CLASS(DskMonsterFeatureLimitIncomingDamage, DskMonsterFeatureAlterIncomingDamage)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureLimitIncomingDamage)

void DskMonsterFeatureLimitIncomingDamage::RegisterProperties(Vyr::CppClass* cls) {
  using L = DskMonsterFeatureLimitIncomingDamage;
  cls->AddGroupProperty(new Vyr::GroupProperty("Operands", L::OPERANDS, DskOperand::StaticClass()));
  Vyr::AddMemberField(cls, "Upper Limit", &L::upperLimit);
  Vyr::AddMemberField(cls, "Scaling mode", &L::scalingMode);
}

bool DskMonsterFeatureLimitIncomingDamage::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // Versions up to kVersion are accepted, and the && chain fixes the field order.
  if (!(DskMonsterFeatureAlterIncomingDamage::Serialize(s) && DskRecord::SerializeVersion(s, kVersion, version) &&
        version <= kVersion && DskRecord::SerializeI32(s, upperLimit) && DskRecord::SerializeBool(s, hasBand)))
    return false;
  // The band byte is in the stream only when hasBand is set, so the flag has to be handled first.
  if (hasBand && !DskRecord::SerializeByte(s, band)) return false;
  return DskRecord::SerializeByte(s, scalingMode);
}

int32_t DskMonsterFeatureLimitIncomingDamage::GetScaledLimit(EmwDungeonBase* dungeon, DskMonsterObj* monster) const {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  // A scene that is not a DskDungeon is scaled as floor 0.
  return DskFloorScaling::Scale(scalingMode, upperLimit, monster ? monster->GetMonsterClass() : nullptr,
                                arena ? arena->GetFloorIndex() : 0);
}

int32_t DskMonsterFeatureLimitIncomingDamage::Execute(DskMonsterObj* monster, EmwDungeonBase* dungeon, int32_t damage) {
  // A band needs a monster position to compare, so without a monster the damage passes unchanged.
  if (hasBand && (!monster || DskOperand::GetDistanceBand(Vyr::Cast<DskDungeon>(dungeon), {monster->x, monster->y}) != band))
    return damage;
  // With a scaled cap of 4, damage 10 becomes 4 and damage 3 stays 3.
  return std::min(GetScaledLimit(dungeon, monster), damage);
}

bool DskMonsterFeatureLimitIncomingDamage::GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster,
                                                           int32_t& value) {
  // Shows the cap whether or not the monster stands in the band.
  value = GetScaledLimit(scene, monster);
  return true;
}
