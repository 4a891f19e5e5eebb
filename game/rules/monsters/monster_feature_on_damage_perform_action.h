#pragma once
// An answer to a hit: bounds on the damage, and the action queued when they hold.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_block_base.h"
#include "game/rules/content/monster_feature_on_damage_action.h"
#include "game/rules/content/resource_class.h"

class EmwDungObj;

class DskMonsterFeatureOnDamage_PerformAction : public Vyr::DynGroupHelper<DskMonsterFeatureOnDamageAction> {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDamage_PerformAction)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { ACTION = 0 };
  // Inclusive at both ends.
  struct Bound {
    int32_t min = 0, max = 0;
    bool Holds(int32_t value) const { return min <= value && value <= max; }
  };

  explicit DskMonsterFeatureOnDamage_PerformAction(std::string name);
  ~DskMonsterFeatureOnDamage_PerformAction() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  // Numbering goes to the action.
  int32_t GetTotalSequenceCounters() override;
  int32_t AssignIds(int32_t& idCounter, int32_t& indexCounter) override;
  DskMonsterBlockBase* FindById(int32_t id) override;

  // The value the feature stores for its attack to read; 0 here.
  virtual int32_t GetValue(EmwDungeonBase* scene, DskMonsterObj* monster, EmwDungObj* attacker, int32_t hpLost,
                           int32_t blockAbsorbed);
  // Something was lost and every present bound holds.
  virtual bool ShouldTrigger(EmwDungeonBase* scene, DskMonsterObj* monster, EmwDungObj* attacker, int32_t hpLost,
                             int32_t blockAbsorbed);
  // Queues what the action chooses behind the monster's pending actions.
  virtual void Execute(EmwDungeonBase* scene, DskMonsterObj* monster, EmwDungObj* attacker, int32_t hpLost,
                       int32_t blockAbsorbed);

  DskMonsterActionBase* GetAction() const { return action_.Get(); }

  std::optional<Bound> totalBound;
  std::optional<Bound> hpBound;
  std::optional<Bound> blockBound;

 private:
  Vyr::SingleObjectDynGroup<DskMonsterActionBase> action_;
};
