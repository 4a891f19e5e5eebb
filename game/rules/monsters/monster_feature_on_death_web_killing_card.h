#pragma once
// On the monster's death by a hero's card, webs that card.
#include "game/rules/monsters/monster_feature_on_death.h"

class EmwDungObj;
class EmwDungeonBase;

class DskMonsterFeatureOnDeath_WebKillingCard : public DskMonsterFeatureOnDeath {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath_WebKillingCard)
 public:
  using DskMonsterFeatureOnDeath::DskMonsterFeatureOnDeath;
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer, const DskCardContext& context,
               bool hasCardContext) override;
  void CollectResources(DskResourceList&) override {}
};
