/*
 * Declares a battle-start feature that acts as a parent block: it has an id of its own and answers
 * the block queries from the actions below it. The actions live in one group, which the base
 * reaches by the ACTIONS index.
 */
#pragma once
// Queues the actions its "Actions" group chooses once, when the battle's appearance ends.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_block_base.h"
#include "game/rules/content/resource_class.h"
#include "game/rules/monsters/monster_feature_on_battle_start.h"

class DskMonsterFeatureOnBattleStart_PushAction : public Vyr::DynGroupHelper<DskMonsterFeatureOnBattleStart> {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnBattleStart_PushAction)
 public:
  enum Group : Vyr::VyrGroup { ACTIONS = 0 };
  explicit DskMonsterFeatureOnBattleStart_PushAction(std::string name);
  ~DskMonsterFeatureOnBattleStart_PushAction() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  int32_t GetTotalSequenceCounters() override;
  // Both counters are passed by reference and carry on from block to block, so the order of calls
  // decides the numbers.
  int32_t AssignIds(int32_t& idCounter, int32_t& indexCounter) override;
  DskMonsterBlockBase* FindById(int32_t id) override;
  bool GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value) override;
  // Every action validates; the prefix takes no part.
  bool Validate() override;
  // Only where the board decides.
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster) override;

  // Hands out the live group, so changes made through it alter the feature itself.
  Vyr::StdVectorDynGroup<DskMonsterActionBase>& Actions() { return actions_; }

 private:
  Vyr::StdVectorDynGroup<DskMonsterActionBase> actions_;
};
