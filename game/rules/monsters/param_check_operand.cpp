/*
 * Evaluate asks the concrete kind for a measurement, clamps it into that kind's range and passes
 * it with the configured value to the inherited Compare. A kind supplies the measurement and the
 * range; Percent and HeroInSector are helpers for building a measurement.
 */
#include "game/rules/monsters/param_check_operand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

VYR_CLASS(DskParamCheckOperand, DskOperand)

void DskParamCheckOperand::RegisterProperties(Vyr::CppClass* cls) {
  using P = DskParamCheckOperand;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, int32_t>(
      "Value", 0, [](P& p) { return p.GetValue(); }, [](P& p, const int32_t& v) { p.SetValue(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, Vyr::Point2D<int32_t>>(
      "Value min, max", Vyr::ValueProperty::FLAG_READ_ONLY, [](P& p) { return p.GetValueRange(); }));
}

// The order of the stream is version, comparison, value. The chain stops at the first failure, so
// the later fields are then not touched.
bool DskParamCheckOperand::Serialize(Vyr::ObjectSerializator* s) {
  return DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeI32(s, comparison) && DskRecord::SerializeI32(s, value_);
}

void DskParamCheckOperand::SetValue(int32_t value) {
  Vyr::Point2D<int32_t> range = GetValueRange();
  // With a range of 0 to 100, -5 is stored as 0 and 250 as 100.
  value_ = value < range.x ? range.x : std::min(value, range.y);
}

bool DskParamCheckOperand::Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  int32_t measured = 0;
  if (!GetMeasuredValue(dungeon, monster, measured)) return false;
  Vyr::Point2D<int32_t> range = GetValueRange();
  // A reading beyond the range counts as its limit: with a range of 0 to 100, a measured 130 is
  // EQUAL to a configured 100.
  int32_t clamped = measured < range.x ? range.x : std::min(measured, range.y);
  return Compare(comparison, clamped, value_);
}

int32_t DskParamCheckOperand::Percent(int32_t part, int32_t whole) {
  if (whole <= 0) return 0;
  // The product is taken in float because part x 100 could overflow an int32. 1 of 3 gives 33, and
  // -1 of 200 gives -1, since floor rounds downwards.
  float percent = std::floor(static_cast<float>(part) * 100.0f / static_cast<float>(whole));
  // Far above the range (HP many times the maximum) is the range's top anyway.
  return percent >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(percent);
}

DskCharacterDungeonComponent* DskParamCheckOperand::HeroInSector(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  DskCharacterObj* hero = FindHeroInSector(dungeon, monster);
  return hero ? hero->GetBattleComponent() : nullptr;
}
