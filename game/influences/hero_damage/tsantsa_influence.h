/*
 * Reflects part of a large monster hit, using the hit hook of its base and taking the counter as
 * the threshold.
 */
#pragma once
#include "game/battle/battle_figures.h"
#include "game/influences/hero_damage/on_character_hit_influence.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Answers a monster's hit larger than its counter with "Damage multiplier" of it.
class DskTsantsaInfluence : public DskOnCharacterHitInfluence {
  VYR_DECLARE_CLASS(DskTsantsaInfluence)
 public:
  using DskOnCharacterHitInfluence::DskOnCharacterHitInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // The comparison is strict: with a counter of 5, a hit of 5 goes unanswered and a hit of 6 is
  // answered.
  void OnCharacterHit(DskCharacterObj* hero, EmwDungObj* attacker, const DskCharacterObj::HitRecord& hit,
                      DskDungeon* arena) override;
};
