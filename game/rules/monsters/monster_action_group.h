#pragma once
// The intent list that yields the first of its children that accepts.
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_functional_action_base.h"

class DskMonsterActionGroup : public DskMonsterIntentListAction {
  VYR_DECLARE_CLASS(DskMonsterActionGroup)
 public:
  using DskMonsterIntentListAction::DskMonsterIntentListAction;
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  bool Validate() override;
};
