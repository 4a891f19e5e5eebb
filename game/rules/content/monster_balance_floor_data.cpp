/*
 * Stores one floor's monster points, family limit and dominant percentage range. Edits go through
 * the setters, which limit each value and keep the two percentages in order, while Serialize moves
 * the raw fields in a fixed sequence after a version byte.
 */
#include "game/rules/content/monster_balance_floor_data.h"

#include <algorithm>
#include <utility>

#include "engine/core/property.h"
#include "game/rules/content/content_record.h"

VYR_CLASS(DskMonsterBalanceFloorData, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterBalanceFloorData)

void DskMonsterBalanceFloorData::RegisterProperties(Vyr::CppClass* cls) {
  using F = DskMonsterBalanceFloorData;
  Vyr::AddMemberField(cls, "Monster points", &F::monsterPoints, &F::SetMonsterPoints);
  Vyr::AddMemberField(cls, "Max. monster families", &F::maxMonsterFamilies, &F::SetMaxMonsterFamilies);
  Vyr::AddMemberField(cls, "Dominant monsters percent\\Min", &F::dominantPercentMin, &F::SetDominantPercentMin, 128);
  Vyr::AddMemberField(cls, "Dominant monsters percent\\Max", &F::dominantPercentMax, &F::SetDominantPercentMax);
}

DskMonsterBalanceFloorData::DskMonsterBalanceFloorData(std::string name) : Object(std::move(name)) {}

bool DskMonsterBalanceFloorData::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  // The order of these calls is the record's layout, and the first failure stops the chain,
  // leaving later fields as they were.
  return DskRecord::SerializeI32(s, monsterPoints) && DskRecord::SerializeI32(s, maxMonsterFamilies) &&
         DskRecord::SerializeI32(s, dominantPercentMin) && DskRecord::SerializeI32(s, dominantPercentMax);
}

void DskMonsterBalanceFloorData::SetMonsterPoints(int32_t value) { monsterPoints = std::max(value, 0); }

void DskMonsterBalanceFloorData::SetMaxMonsterFamilies(int32_t value) { maxMonsterFamilies = value < 2 ? 1 : value; }

void DskMonsterBalanceFloorData::SetDominantPercentMin(int32_t value) {
  // Clamping comes first so that the value pushed into Max is within 0..100 too: an input of 130
  // sets both bounds to 100.
  dominantPercentMin = std::clamp(value, 0, 100);
  dominantPercentMax = std::max(dominantPercentMax, dominantPercentMin);
}

void DskMonsterBalanceFloorData::SetDominantPercentMax(int32_t value) {
  dominantPercentMax = std::clamp(value, 0, 100);
  // Lowers Min when needed: from the default 50..100, a Max of 30 gives 30..30.
  dominantPercentMin = std::min(dominantPercentMin, dominantPercentMax);
}
