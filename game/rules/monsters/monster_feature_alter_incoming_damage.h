#pragma once
// Changes a card's damage to the monster after the influences did, before block and HP.
// Applies while its operand holds (always without one).
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/monster_feature_base.h"
#include "game/rules/monsters/operand.h"

class DskMonsterFeatureAlterIncomingDamage : public Vyr::DynGroupHelper<DskMonsterFeatureBase> {
  VYR_DECLARE_CLASS(DskMonsterFeatureAlterIncomingDamage)
 public:
  enum Group : Vyr::VyrGroup { OPERANDS = 0 };
  explicit DskMonsterFeatureAlterIncomingDamage(std::string name);
  ~DskMonsterFeatureAlterIncomingDamage() override;

  // The operand, then the feature's record.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  virtual int32_t Execute(DskMonsterObj* monster, EmwDungeonBase* dungeon, int32_t damage) = 0;
  bool Applies(EmwDungeonBase* dungeon, DskMonsterObj* monster);
  DskOperand* GetOperand() const { return operand_.Get(); }

  // A card's damage to the monster after every applying feature of its class, in list order; the
  // damage card block calls this once the influences have changed the damage.
  static int32_t ApplyAll(DskMonsterObj* monster, EmwDungeonBase* dungeon, int32_t damage);

 private:
  Vyr::SingleObjectDynGroup<DskOperand> operand_;
};
