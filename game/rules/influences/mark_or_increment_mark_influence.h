#pragma once
// Adds to the mark when a living monster carries it, else marks a random monster.
#include "engine/core/ref_obj.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/mark_random_monster_influence.h"

class DskMarkOrIncrementMarkInfluence : public DskMarkRandomMonsterInfluence {
  VYR_DECLARE_CLASS(DskMarkOrIncrementMarkInfluence)
 public:
  using DskMarkRandomMonsterInfluence::DskMarkRandomMonsterInfluence;
  bool ModifyMark(DskDungeon* arena) override;
  void DecodeRemote_Impl(DskDungeon* arena) override;
};
