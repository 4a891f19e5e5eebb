#pragma once
// The root of the actions a feature runs when its monster takes damage.
#include "game/rules/content/monster_block_base.h"

class DskMonsterFeatureOnDamageAction : public DskMonsterBlockBase {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDamageAction)
 public:
  using DskMonsterBlockBase::DskMonsterBlockBase;
};
