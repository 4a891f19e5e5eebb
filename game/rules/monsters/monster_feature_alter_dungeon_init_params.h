#pragma once
// Changes the board parameters of a floor before its board is generated.
#include <cstdint>

#include "game/rules/content/monster_feature_base.h"

struct EmwGenerationOptions;

class DskMonsterFeatureAlterDungeonInitParams : public DskMonsterFeatureBase {
  VYR_DECLARE_CLASS(DskMonsterFeatureAlterDungeonInitParams)
 public:
  using DskMonsterFeatureBase::DskMonsterFeatureBase;
  virtual void Execute(uint32_t floor, EmwGenerationOptions& parameters) = 0;
};
