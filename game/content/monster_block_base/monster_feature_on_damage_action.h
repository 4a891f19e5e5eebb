#pragma once
#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "game/content/monster_block_base/monster_block_base.h"
#include "game/content/resource_class.h"

// The root of the actions a feature runs when its monster takes damage.
class DskMonsterFeatureOnDamageAction : public DskMonsterBlockBase {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDamageAction)
 public:
  using DskMonsterBlockBase::DskMonsterBlockBase;
};
