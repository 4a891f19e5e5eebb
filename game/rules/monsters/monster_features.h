#pragma once
// What the monster features share: the floor scaling several features and actions keep, the
// test of a feature's optional operand, and the immunities' registration (each feature kind has a
// header of its own in this folder).
#include <cstdint>

#include "game/rules/monsters/operand.h"

class DskMonsterClass;

// The "Scaling mode" byte several features and actions keep: how a value grows past floor 12.
namespace DskFloorScaling {
enum Mode : uint8_t { NONE = 0, BY_MAX_HP = 1, BY_MAX_STRENGTH = 2 };
// The floor multiplier of the class's "Max HP" (mode 1) or highest strength (mode 2); 1 otherwise.
float GetFactor(uint8_t mode, const DskMonsterClass* monsterClass, int32_t floor);
// floor(value x factor).
int32_t Scale(uint8_t mode, int32_t value, const DskMonsterClass* monsterClass, int32_t floor);
}  // namespace DskFloorScaling

// Whether a feature with an optional operand applies: always without one, else as it evaluates.
bool DskOperandApplies(DskOperand* operand, EmwDungeonBase* dungeon, DskMonsterObj* monster);

namespace DskMonsterFeaturesShared {

void RegisterImmunity(Vyr::CppClass* cls);

}  // namespace DskMonsterFeaturesShared
