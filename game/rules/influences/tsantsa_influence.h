/*
 * Declares an influence that answers hits and whose counter is a threshold, not a stock of
 * charges: answering a hit does not lower it.
 */
#pragma once
// Answers a monster's hit larger than its counter with "Damage multiplier" of it.
#include "game/rules/board/character_obj.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/on_character_hit_influence.h"

class DskTsantsaInfluence : public DskOnCharacterHitInfluence {
  VYR_DECLARE_CLASS(DskTsantsaInfluence)
 public:
  using DskOnCharacterHitInfluence::DskOnCharacterHitInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // The implementation ignores the hero argument and credits the return hit to the linked
  // character id.
  void OnCharacterHit(DskCharacterObj* hero, EmwDungObj* attacker, const DskCharacterObj::HitRecord& hit,
                      DskDungeon* arena) override;
};
