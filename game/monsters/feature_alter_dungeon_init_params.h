#pragma once
// A monster feature that changes how the board of a floor is generated; the run map asks each one
// of the chosen path's monster class before the board is made.
#include <cstdint>

#include "game/content/monster_blocks.h"

struct EmwGenerationOptions;

class DskMonsterFeatureAlterDungeonInitParams : public DskMonsterFeatureBase {
  VYR_DECLARE_CLASS(DskMonsterFeatureAlterDungeonInitParams)
 public:
  using DskMonsterFeatureBase::DskMonsterFeatureBase;
  // The run's 1-based floor number and the board parameters filled so far.
  virtual void Execute(uint32_t floor, EmwGenerationOptions& params) = 0;
};
