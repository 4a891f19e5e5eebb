/*
 * Declares the composite that tries its intents in list order, so a child's position is its
 * priority: one that accepts every time hides those after it. It adds no counter or serialized
 * field of its own.
 */
#pragma once
#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "game/content/monster_block_base/monster_action_base.h"
#include "game/content/resource_class.h"
#include "game/monsters/monster_functional_action_base/monster_intent_list_action.h"
#include "game/monsters/operand.h"

// The first child that accepts.
class DskMonsterActionGroup : public DskMonsterIntentListAction {
  VYR_DECLARE_CLASS(DskMonsterActionGroup)
 public:
  using DskMonsterIntentListAction::DskMonsterIntentListAction;
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  bool Validate() override;
};
