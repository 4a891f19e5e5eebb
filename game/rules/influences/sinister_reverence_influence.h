#pragma once
// No card at all once the uses run out, and the heroes' turn ends.
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/multiplayer_card_use_influence.h"

class DskSinisterReverenceInfluence : public DskMultiplayerCardUseInfluence {
  VYR_DECLARE_CLASS(DskSinisterReverenceInfluence)
 public:
  using DskMultiplayerCardUseInfluence::DskMultiplayerCardUseInfluence;
  void Tick(IDskRunningBattle* controller) override;
  bool CanBePlayed(DskCardContext context) override { return GetCounter() > 0; }
  bool OnMultiplayerCardUse(DskCardContext context) override;

 private:
  bool limitReached_ = false;
};
