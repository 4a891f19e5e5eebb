#pragma once
// The artifacts' battle-start conversion of a single-player battle: it steps once the arena is idle,
// and the torment state follows when it is done.
#include "game/rules/battle/battle_state.h"
#include "game/rules/coop_net/artifact_convert_battle_state_base.h"

class DskArtifactConvertBattleStateSingle : public DskArtifactConvertBattleStateBase {
  VYR_DECLARE_CLASS(DskArtifactConvertBattleStateSingle)
 public:
  // Waits for an idle arena, then steps; the torment state follows when done.
  void Update(float step, DskBattleControllerBase* controller) override;
};
