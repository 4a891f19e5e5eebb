#pragma once
// Torment modifier that raises a monster's health or strength or gives it block, as the monsters'
// modifier does, scaled by how far past the twelfth floor the hero is.
#include <cstdint>

#include "game/rules/run/modify_monsters_modifier_base.h"
#include "game/rules/torments/modify_monsters_modifier.h"

class DskModifyMonstersEndlessModifier : public DskModifyMonstersModifier {
  VYR_DECLARE_CLASS(DskModifyMonstersEndlessModifier)
 public:
  using DskModifyMonstersModifier::DskModifyMonstersModifier;
  // ceil(base * floors past the twelfth * percent / 100), plus "Absolute change", clamped.
  int32_t ComputeChange(int32_t baseValue, DskCharacterInstanceBase* hero, int32_t percent) override;
};
