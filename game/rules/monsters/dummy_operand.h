#pragma once
// The operand that gives a fixed answer, true or false.
#include "engine/core/class_registry.h"
#include "game/rules/monsters/operand.h"

class DskMonsterObj;
class EmwDungeonBase;

class DskDummyOperand : public DskOperand {
  VYR_DECLARE_CLASS(DskDummyOperand)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using DskOperand::DskOperand;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Evaluate(EmwDungeonBase*, DskMonsterObj*) override { return value; }
  bool value = false;
};
