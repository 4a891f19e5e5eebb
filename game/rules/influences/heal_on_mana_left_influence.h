#pragma once
// Heals the hero at the end of the heroes' turn by the mana it has left times the counter.
#include <cstdint>

#include "game/rules/influences/card_add_influences.h"
#include "game/rules/influences/on_mana_left_influence.h"

class DskHealOnManaLeftInfluence : public DskOnManaLeftInfluence {
  VYR_DECLARE_CLASS(DskHealOnManaLeftInfluence)
 public:
  using DskOnManaLeftInfluence::DskOnManaLeftInfluence;
  void OnManaLeft(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
};
