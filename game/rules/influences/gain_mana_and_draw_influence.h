#pragma once
// Changes the turn mana as DskAddManaInfluence does and also draws counter more cards for its owner
// at the start of the turn.
#include <cstdint>

#include "game/rules/influences/add_mana_influence.h"
#include "game/rules/influences/influence_hooks.h"

class DskGainManaAndDrawInfluence : public DskAddManaInfluence, public IModifyBeginTurnDrawInfluence {
  VYR_DECLARE_CLASS(DskGainManaAndDrawInfluence)
 public:
  using DskAddManaInfluence::DskAddManaInfluence;
  int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) override;
};
