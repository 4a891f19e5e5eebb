#pragma once
// The kinds of passive monster features the battle asks at fixed moments, and the two immunity
// features that the stun and freeze tests of the monster figure walk. The concrete kinds that
// change damage, react to battle start, death or hits, or alter a floor's board come with their own
// code; this declares the abstract kinds they derive from.
#include <cstdint>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_context.h"
#include "game/rules/content/monster_feature_base.h"
#include "game/rules/monsters/operand.h"

class DskMonsterClass;
class EmwDungObj;
struct EmwGenerationOptions;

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

// A feature that makes the monster immune while its operand holds (always without one).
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

class DskMonsterFeatureImmuneToStun : public DskMonsterFeatureImmune {
  VYR_DECLARE_CLASS(DskMonsterFeatureImmuneToStun)
 public:
  using DskMonsterFeatureImmune::DskMonsterFeatureImmune;
  void CollectResources(DskResourceList&) override {}
};

class DskMonsterFeatureImmuneToFreeze : public DskMonsterFeatureImmune {
  VYR_DECLARE_CLASS(DskMonsterFeatureImmuneToFreeze)
 public:
  using DskMonsterFeatureImmune::DskMonsterFeatureImmune;
  void CollectResources(DskResourceList&) override {}
};

// Changes a card's damage to the monster after the influences did, before block and HP.
// Applies while its operand holds (always without one).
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

// Runs once per monster as the battle's appearance ends.
class DskMonsterFeatureOnBattleStart : public DskMonsterFeatureBase {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnBattleStart)
 public:
  using DskMonsterFeatureBase::DskMonsterFeatureBase;
  virtual void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster) = 0;
};

// Runs first when the monster dies; the card context is there only when `hasCardContext` is set.
class DskMonsterFeatureOnDeath : public DskMonsterFeatureBase {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath)
 public:
  using DskMonsterFeatureBase::DskMonsterFeatureBase;
  // The killer is the board object that dealt the killing blow, or null.
  virtual void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer,
                       const DskCardContext& context, bool hasCardContext) = 0;
  // The floating text "<prefix>_name" over the monster, when the string table has it.
  void ShowFeatureName(DskMonsterObj* monster);
};

// Changes the board parameters of a floor before its board is generated.
class DskMonsterFeatureAlterDungeonInitParams : public DskMonsterFeatureBase {
  VYR_DECLARE_CLASS(DskMonsterFeatureAlterDungeonInitParams)
 public:
  using DskMonsterFeatureBase::DskMonsterFeatureBase;
  virtual void Execute(uint32_t floor, EmwGenerationOptions& parameters) = 0;
};
