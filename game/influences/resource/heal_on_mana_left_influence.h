/*
 * Supplies only the effect, while the base chooses the moment and hands over the mana that is
 * left.
 */
#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "game/influences/contraption_base.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/resource/on_mana_left_influence.h"

// Heals mana left x counter.
class DskHealOnManaLeftInfluence : public DskOnManaLeftInfluence {
  VYR_DECLARE_CLASS(DskHealOnManaLeftInfluence)
 public:
  using DskOnManaLeftInfluence::DskOnManaLeftInfluence;
  // With 2 mana left and a counter of 3 the hero heals 6; with no mana left the product is 0.
  void OnManaLeft(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
};
