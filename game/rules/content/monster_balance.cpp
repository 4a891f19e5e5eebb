/*
 * Implements the balance numbers of a single floor and the container that groups these floor
 * entries. Both classes register their fields together with setters that keep values in range,
 * while Serialize passes the fields to the record directly. The container finds an entry by a name
 * built from the floor number. GetFlorrSettings is the lookup to call: it falls back to the entry
 * of kLastSetFloor and then to one shared default object.
 */
#include "game/rules/content/monster_balance.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "game/rules/content/content_record.h"

void DskMonsterBalanceFloorData::RegisterProperties(Vyr::CppClass* cls) {
  using F = DskMonsterBalanceFloorData;
  Vyr::AddMemberField(cls, "Monster points", &F::monsterPoints, &F::SetMonsterPoints);
  Vyr::AddMemberField(cls, "Max. monster families", &F::maxMonsterFamilies, &F::SetMaxMonsterFamilies);
  Vyr::AddMemberField(cls, "Dominant monsters percent\\Min", &F::dominantPercentMin, &F::SetDominantPercentMin, 128);
  Vyr::AddMemberField(cls, "Dominant monsters percent\\Max", &F::dominantPercentMax, &F::SetDominantPercentMax);
}

void DskMonsterBalanceData::RegisterProperties(Vyr::CppClass* cls) {
  using B = DskMonsterBalanceData;
  cls->AddGroupProperty(new Vyr::GroupProperty("Floors", 0, DskMonsterBalanceFloorData::StaticClass()));
  Vyr::AddMemberField(cls, "Max. monsters in sector", &B::maxMonstersInSector, &B::SetMaxMonstersInSector);
  Vyr::AddMemberField(cls, "Social radius", &B::socialRadius, &B::SetSocialRadius);
}

VYR_CLASS(DskMonsterBalanceFloorData, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterBalanceFloorData)
VYR_CLASS(DskMonsterBalanceData, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterBalanceData)

DskMonsterBalanceFloorData::DskMonsterBalanceFloorData(std::string name) : Object(std::move(name)) {}

bool DskMonsterBalanceFloorData::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // The match must be exact, so a record of any other version is refused before a balance field is
  // touched.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  return DskRecord::SerializeI32(s, monsterPoints) && DskRecord::SerializeI32(s, maxMonsterFamilies) &&
         DskRecord::SerializeI32(s, dominantPercentMin) && DskRecord::SerializeI32(s, dominantPercentMax);
}

void DskMonsterBalanceFloorData::SetMonsterPoints(int32_t value) { monsterPoints = std::max(value, 0); }

// Zero and negative input end up as 1, so at least one family is allowed.
void DskMonsterBalanceFloorData::SetMaxMonsterFamilies(int32_t value) { maxMonsterFamilies = value < 2 ? 1 : value; }

void DskMonsterBalanceFloorData::SetDominantPercentMin(int32_t value) {
  dominantPercentMin = std::clamp(value, 0, 100);
  // Keeps Min <= Max by moving the other bound: with 50..60 stored, a new Min of 80 gives 80..80.
  dominantPercentMax = std::max(dominantPercentMax, dominantPercentMin);
}

void DskMonsterBalanceFloorData::SetDominantPercentMax(int32_t value) {
  dominantPercentMax = std::clamp(value, 0, 100);
  dominantPercentMin = std::min(dominantPercentMin, dominantPercentMax);
}

DskMonsterBalanceData::DskMonsterBalanceData(std::string name) : DynGroupHelper(std::move(name)) {
  floors_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(0, &floors_);
}

DskMonsterBalanceData::~DskMonsterBalanceData() {
  // The group was registered by address, so it is detached here, while floors_ still exists;
  // members are destroyed before the base class.
  RemoveAllGroups(true);
  defaultFloor_.Reset();
}

bool DskMonsterBalanceData::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  return DskRecord::SerializeI32(s, maxMonstersInSector) && DskRecord::SerializeI32(s, socialRadius);
}

void DskMonsterBalanceData::SetMaxMonstersInSector(int32_t value) { maxMonstersInSector = value < 2 ? 1 : value; }

void DskMonsterBalanceData::SetSocialRadius(int32_t value) { socialRadius = std::max(value, 0); }

DskMonsterBalanceFloorData* DskMonsterBalanceData::FindFloor(uint32_t floor) {
  char name[32];
  // Floor 7 looks up "floor_7". The longest result, six characters plus ten digits and the
  // terminator, fits the 32 bytes.
  std::snprintf(name, sizeof name, "%s%u", "floor_", floor);
  return Vyr::Cast<DskMonsterBalanceFloorData>(
      floors_.Find(name, DskMonsterBalanceFloorData::StaticClass()));
}

DskMonsterBalanceFloorData* DskMonsterBalanceData::GetFlorrSettings(uint32_t floor) {
  if (DskMonsterBalanceFloorData* data = FindFloor(floor)) return data;
  // Only floors above 12 borrow: 15 without an entry uses "floor_12", whereas a missing floor 7
  // goes straight to the default.
  if (floor > kLastSetFloor)
    if (DskMonsterBalanceFloorData* data = FindFloor(kLastSetFloor)) return data;
  Vyr::Log(Vyr::LOG_ERROR, "DskMonsterBalanceData::GetFlorrSettings -> data not set, returning default settings");
  // Made on the first miss and reused, so all floors without data share this object and a change
  // made through one result shows in the others.
  if (!defaultFloor_) defaultFloor_ = new DskMonsterBalanceFloorData("default floor");
  return defaultFloor_.Get();
}
