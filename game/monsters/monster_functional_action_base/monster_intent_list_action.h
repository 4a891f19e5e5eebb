/*
 * Gives a composite its single list of children and hands that list to the functional base, whose
 * numbering and resource steps then work without knowing the concrete node.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "game/content/monster_block_base/monster_action_base.h"
#include "game/content/resource_class.h"
#include "game/monsters/monster_functional_action_base/monster_functional_action_base.h"
#include "game/monsters/operand.h"

// The composites with one "Intents" list as group 1.
class DskMonsterIntentListAction : public DskMonsterFunctionalActionBase {
 public:
  enum Group : Vyr::VyrGroup { INTENTS = 1 };
  explicit DskMonsterIntentListAction(std::string name);
  ~DskMonsterIntentListAction() override;
  Vyr::StdVectorDynGroup<DskMonsterActionBase>& Intents() { return intents_; }

 protected:
  // The pointer refers to the member itself, not a copy, so it is valid only while this node
  // lives. Resource order follows too, since ResourceLists falls back to this.
  std::vector<Vyr::StdVectorDynGroup<DskMonsterActionBase>*> ChildLists() override { return {&intents_}; }

 private:
  Vyr::StdVectorDynGroup<DskMonsterActionBase> intents_;
};
