#pragma once
// Queues the actions its "Actions" group chooses at the start of each of the monster's turns,
// ahead of its intent.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_block_base.h"
#include "game/rules/content/monster_feature_base.h"
#include "game/rules/content/resource_class.h"

class DskMonsterFeaturePushAction : public Vyr::DynGroupHelper<DskMonsterFeatureBase> {
  VYR_DECLARE_CLASS(DskMonsterFeaturePushAction)
 public:
  enum Group : Vyr::VyrGroup { ACTIONS = 0 };
  explicit DskMonsterFeaturePushAction(std::string name);
  ~DskMonsterFeaturePushAction() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  int32_t GetTotalSequenceCounters() override;
  int32_t AssignIds(int32_t& idCounter, int32_t& indexCounter) override;
  DskMonsterBlockBase* FindById(int32_t id) override;
  bool GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value) override;
  bool Validate() override;

  // Every push-action feature of the monster's class in list order, as the monster turn makes the
  // monster the acting one.
  static void Execute(DskMonsterObj* monster, EmwDungeonBase* dungeon);

  Vyr::StdVectorDynGroup<DskMonsterActionBase>& Actions() { return actions_; }

 private:
  Vyr::StdVectorDynGroup<DskMonsterActionBase> actions_;
};
