/*
 * Declares the composite that picks among its intents by weight, with a stored mode for what
 * happens when the picked child refuses.
 */
#pragma once
#include <cstdint>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "game/content/monster_block_base/monster_action_base.h"
#include "game/content/resource_class.h"
#include "game/monsters/monster_functional_action_base/monster_intent_list_action.h"
#include "game/monsters/operand.h"

// A child drawn by weight.
class DskMonsterActionRandom : public DskMonsterIntentListAction {
  VYR_DECLARE_CLASS(DskMonsterActionRandom)
 public:
  using DskMonsterIntentListAction::DskMonsterIntentListAction;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;

  // Holds a Mode value from the functional base. The default tries one child and adds no wait when
  // it refuses; the OR_WAIT modes are the ones that do.
  int32_t selectionMode = ONE_TRY;
};
