#pragma once
// A feature that makes the monster immune while its operand holds (always without one).
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/monster_feature_base.h"
#include "game/rules/monsters/operand.h"

class DskMonsterFeatureImmune : public Vyr::DynGroupHelper<DskMonsterFeatureBase> {
  VYR_DECLARE_CLASS(DskMonsterFeatureImmune)
 public:
  enum Group : Vyr::VyrGroup { OPERANDS = 0 };
  explicit DskMonsterFeatureImmune(std::string name);
  ~DskMonsterFeatureImmune() override;

  // The operand, then the feature's record.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Applies(EmwDungeonBase* dungeon, DskMonsterObj* monster);
  DskOperand* GetOperand() const { return operand_.Get(); }

 private:
  Vyr::SingleObjectDynGroup<DskOperand> operand_;
};
