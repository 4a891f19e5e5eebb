#pragma once
#include "game/influences/card_limit/multiplayer_card_use_influence.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// No card at all once the uses run out, and the heroes' turn ends.
class DskSinisterReverenceInfluence : public DskMultiplayerCardUseInfluence {
  VYR_DECLARE_CLASS(DskSinisterReverenceInfluence)
 public:
  using DskMultiplayerCardUseInfluence::DskMultiplayerCardUseInfluence;
  void Tick(DskBattleControllerBase* controller) override;
  bool CanBePlayed(DskCardContext context) override { return GetCounter() > 0; }
  bool OnMultiplayerCardUse(DskCardContext context) override;

 private:
  bool limitReached_ = false;
};
