#pragma once
#include "game/influences/card_limit/multiplayer_card_use_influence.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Cards of "Card type" are refused until the uses are worn down by other cards.
class DskMagicBarrierInfluence : public DskMultiplayerCardUseInfluence {
  VYR_DECLARE_CLASS(DskMagicBarrierInfluence)
 public:
  using DskMultiplayerCardUseInfluence::DskMultiplayerCardUseInfluence;
  void Tick(DskBattleControllerBase* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool CanBePlayed(DskCardContext context) override;
  bool OnMultiplayerCardUse(DskCardContext context) override;

 private:
  bool IsBarredType(const DskCardContext& context) const;
};
