#pragma once
#include <cstdint>

#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/turn_mana/add_mana_influence.h"

// Also draws counter more cards for its owner at the start of the turn.
class DskGainManaAndDrawInfluence : public DskAddManaInfluence, public IModifyBeginTurnDrawInfluence {
  VYR_DECLARE_CLASS(DskGainManaAndDrawInfluence)
 public:
  using DskAddManaInfluence::DskAddManaInfluence;
  int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) override;
};
