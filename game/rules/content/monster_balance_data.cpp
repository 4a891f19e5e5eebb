/*
 * Holds the battle-wide monster limits and the group of per-floor entries, and answers which entry
 * applies to a floor. The constructor registers the group in slot 0, the same number the "Floors"
 * property names, and lookups go through that group by entry name. The default floor is kept
 * outside the group, so it is not found by name.
 */
#include "game/rules/content/monster_balance_data.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_balance_floor_data.h"

VYR_CLASS(DskMonsterBalanceData, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterBalanceData)

void DskMonsterBalanceData::RegisterProperties(Vyr::CppClass* cls) {
  using B = DskMonsterBalanceData;
  cls->AddGroupProperty(new Vyr::GroupProperty("Floors", 0, DskMonsterBalanceFloorData::StaticClass()));
  Vyr::AddMemberField(cls, "Max. monsters in sector", &B::maxMonstersInSector, &B::SetMaxMonstersInSector);
  Vyr::AddMemberField(cls, "Social radius", &B::socialRadius, &B::SetSocialRadius);
}

DskMonsterBalanceData::DskMonsterBalanceData(std::string name) : DynGroupHelper(std::move(name)) {
  floors_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(0, &floors_);
}

DskMonsterBalanceData::~DskMonsterBalanceData() {
  RemoveAllGroups(true);
  defaultFloor_.Reset();
}

bool DskMonsterBalanceData::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  // The version comes first in the record and decides whether the two numbers after it are read at
  // all.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  return DskRecord::SerializeI32(s, maxMonstersInSector) && DskRecord::SerializeI32(s, socialRadius);
}

// Anything below 2 is stored as 1, so the limit set here cannot reach zero.
void DskMonsterBalanceData::SetMaxMonstersInSector(int32_t value) { maxMonstersInSector = value < 2 ? 1 : value; }

void DskMonsterBalanceData::SetSocialRadius(int32_t value) { socialRadius = std::max(value, 0); }

DskMonsterBalanceFloorData* DskMonsterBalanceData::FindFloor(uint32_t floor) {
  char name[32];
  // Entries must carry exactly this name, without leading zeros: floor 3 matches "floor_3", not
  // "floor_03".
  std::snprintf(name, sizeof name, "%s%u", "floor_", floor);
  return Vyr::Cast<DskMonsterBalanceFloorData>(
      floors_.Find(name, DskMonsterBalanceFloorData::StaticClass()));
}

DskMonsterBalanceFloorData* DskMonsterBalanceData::GetFlorrSettings(uint32_t floor) {
  if (DskMonsterBalanceFloorData* data = FindFloor(floor)) return data;
  if (floor > kLastSetFloor)
    if (DskMonsterBalanceFloorData* data = FindFloor(kLastSetFloor)) return data;
  Vyr::Log(Vyr::LOG_ERROR, "DskMonsterBalanceData::GetFlorrSettings -> data not set, returning default settings");
  // The strong reference keeps the object alive between calls, and callers get a plain pointer to
  // it.
  if (!defaultFloor_) defaultFloor_ = new DskMonsterBalanceFloorData("default floor");
  return defaultFloor_.Get();
}
