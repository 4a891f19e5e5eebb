/*
 * Holds the small helpers that monster features have in common: registering operands, scaling a
 * value by floor and testing an optional condition.
 */
#include "game/rules/monsters/monster_features.h"

#include <cmath>
#include <cstdint>

#include "engine/core/property.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_feature_immune.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/operand.h"

namespace DskMonsterFeaturesShared {

void RegisterImmunity(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Operands", DskMonsterFeatureImmune::OPERANDS, DskOperand::StaticClass()));
}

}  // namespace DskMonsterFeaturesShared

// A missing class or an unknown mode gives 1, which leaves the value unscaled.
float DskFloorScaling::GetFactor(uint8_t mode, const DskMonsterClass* monsterClass, int32_t floor) {
  if (!monsterClass) return 1.0f;
  switch (mode) {
    case BY_MAX_HP: return DskMonsterObj::GetFloorMultiplier(floor, monsterClass->maxHp);
    case BY_MAX_STRENGTH: return DskMonsterObj::GetFloorMultiplier(floor, monsterClass->strength.y);
    default: return 1.0f;
  }
}

int32_t DskFloorScaling::Scale(uint8_t mode, int32_t value, const DskMonsterClass* monsterClass, int32_t floor) {
  // Rounds down, not towards zero: with a factor of 1.5, 7 becomes 10 and -7 becomes -11.
  return static_cast<int32_t>(std::floor(static_cast<float>(value) * GetFactor(mode, monsterClass, floor)));
}

bool DskOperandApplies(DskOperand* operand, EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  if (!operand) return true;
  // The reference keeps the operand alive should its evaluation drop it from its owner.
  Vyr::StrongRef<DskOperand> held(operand);
  return operand->Evaluate(dungeon, monster);
}
