#pragma once
// The operand that compares the local hero's torment points with a set value.
#include <cstdint>

#include "engine/core/class_registry.h"
#include "game/rules/monsters/operand.h"

class DskMonsterObj;
class EmwDungeonBase;

class DskTormentOperand : public DskOperand {
  VYR_DECLARE_CLASS(DskTormentOperand)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using DskOperand::DskOperand;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) override;
  // The first local hero's torment points by ascending id; -1 without one.
  static int32_t GetLocalTormentLevel(EmwDungeonBase* dungeon);
  int32_t comparison = EQUAL;
  int32_t torment = -1;
};
