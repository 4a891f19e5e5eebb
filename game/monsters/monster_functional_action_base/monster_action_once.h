#pragma once
#include <cstdint>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "game/content/monster_block_base/monster_action_base.h"
#include "game/content/resource_class.h"
#include "game/monsters/monster_functional_action_base/monster_intent_list_action.h"
#include "game/monsters/operand.h"

// Yields once per battle.
class DskMonsterActionOnce : public DskMonsterIntentListAction {
  VYR_DECLARE_CLASS(DskMonsterActionOnce)
 public:
  using DskMonsterIntentListAction::DskMonsterIntentListAction;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override { return true; }

  // A failed attempt leaves the node for a later turn; otherwise it uses the node up.
  bool ignoreFailedAttempts = true;

 protected:
  int32_t GetOwnSequenceCounters() override { return 1; }
};
