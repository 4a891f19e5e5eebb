#pragma once
#include "engine/core/ref_obj.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/mark/mark_random_monster_influence.h"
#include "game/presentation/on_ground_part_fx_obj.h"

// Adds to the mark when a living monster carries it, else marks a random monster.
class DskMarkOrIncrementMarkInfluence : public DskMarkRandomMonsterInfluence {
  VYR_DECLARE_CLASS(DskMarkOrIncrementMarkInfluence)
 public:
  using DskMarkRandomMonsterInfluence::DskMarkRandomMonsterInfluence;
  bool ModifyMark(DskDungeon* arena) override;
  void DecodeRemote_Impl(DskDungeon* arena) override;
};
