#pragma once
// The intent list that yields one of its children, drawn by weight.
#include <cstdint>

#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_functional_action_base.h"

class DskMonsterActionRandom : public DskMonsterIntentListAction {
  VYR_DECLARE_CLASS(DskMonsterActionRandom)
 public:
  using DskMonsterIntentListAction::DskMonsterIntentListAction;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;

  int32_t selectionMode = ONE_TRY;
};
