#pragma once
// Runs once per monster as the battle's appearance ends.
#include "game/rules/content/monster_feature_base.h"

class DskMonsterFeatureOnBattleStart : public DskMonsterFeatureBase {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnBattleStart)
 public:
  using DskMonsterFeatureBase::DskMonsterFeatureBase;
  virtual void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster) = 0;
};
