/*
 * Declares an operand made of other operands, so that conditions can form a tree. Callers fill the
 * list through Operands, which returns the group itself and not a copy. The combine mode starts as
 * COMBINE_ALL and is serialized as a 32-bit integer.
 */
#pragma once
// The operand that combines the answers of its child operands by its combine mode.
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "game/rules/monsters/operand.h"

class DskMonsterObj;
class EmwDungeonBase;

class DskLogicOperand : public Vyr::DynGroupHelper<DskOperand> {
  VYR_DECLARE_CLASS(DskLogicOperand)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { OPERANDS = 0 };
  explicit DskLogicOperand(std::string name);
  ~DskLogicOperand() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) override;
  Vyr::StdVectorDynGroup<DskOperand>& Operands() { return operands_; }

  int32_t combineMode = COMBINE_ALL;

 private:
  Vyr::StdVectorDynGroup<DskOperand> operands_;
};
