#pragma once
// The operand that compares the battle's turn number with a set turn.
#include <cstdint>

#include "engine/core/class_registry.h"
#include "game/rules/monsters/operand.h"

class DskMonsterObj;
class EmwDungeonBase;

class DskTurnOperand : public DskOperand {
  VYR_DECLARE_CLASS(DskTurnOperand)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using DskOperand::DskOperand;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) override;
  int32_t comparison = EQUAL;
  int32_t turn = -1;
};
