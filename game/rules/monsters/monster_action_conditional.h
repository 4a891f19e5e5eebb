/*
 * Declares an intent node that holds operands and two lists of child intents, and answers from one
 * list or the other by how the operands evaluate. The accessors return references, so callers edit
 * the node's own groups.
 */
#pragma once
// The children of "Intents-True" or "Intents-False", by the operands.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_functional_action_base.h"
#include "game/rules/monsters/operand.h"

class DskMonsterActionConditional : public DskMonsterFunctionalActionBase {
  VYR_DECLARE_CLASS(DskMonsterActionConditional)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // Slot 0 is the action chain, so the constructor asks for four groups in all.
  enum Group : Vyr::VyrGroup { OPERANDS = 1, INTENTS_TRUE = 2, INTENTS_FALSE = 3 };
  explicit DskMonsterActionConditional(std::string name);
  ~DskMonsterActionConditional() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  bool Evaluate(EmwDungeonBase* scene, DskMonsterObj* monster);

  Vyr::StdVectorDynGroup<DskOperand>& Operands() { return operands_; }
  Vyr::StdVectorDynGroup<DskMonsterActionBase>& IntentsTrue() { return intentsTrue_; }
  Vyr::StdVectorDynGroup<DskMonsterActionBase>& IntentsFalse() { return intentsFalse_; }

  // Handed unchanged to DskOperand::EvaluateAll, which joins the operands' results by it; it is
  // part of the saved record.
  int32_t combineMode = 0;

 protected:
  std::vector<Vyr::StdVectorDynGroup<DskMonsterActionBase>*> ChildLists() override {
    return {&intentsTrue_, &intentsFalse_};
  }
  // The same lists as ChildLists but with the false branch first, so the two are not
  // interchangeable where order matters.
  std::vector<Vyr::StdVectorDynGroup<DskMonsterActionBase>*> ResourceLists() override {
    return {&intentsFalse_, &intentsTrue_};
  }

 private:
  Vyr::StdVectorDynGroup<DskOperand> operands_;
  Vyr::StdVectorDynGroup<DskMonsterActionBase> intentsTrue_;
  Vyr::StdVectorDynGroup<DskMonsterActionBase> intentsFalse_;
};
