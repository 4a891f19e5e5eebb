#pragma once
// Runs first when the monster dies; the card context is there only when `hasCardContext` is set.
#include "game/rules/content/card_context.h"
#include "game/rules/content/monster_feature_base.h"

class EmwDungObj;

class DskMonsterFeatureOnDeath : public DskMonsterFeatureBase {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath)
 public:
  using DskMonsterFeatureBase::DskMonsterFeatureBase;
  // The killer is the board object that dealt the killing blow, or null.
  virtual void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer,
                       const DskCardContext& context, bool hasCardContext) = 0;
  // The floating text "<prefix>_name" over the monster, when the string table has it.
  void ShowFeatureName(DskMonsterObj* monster);
};
