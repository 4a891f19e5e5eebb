#pragma once
// Cards of "Card type" are refused until the uses are worn down by other cards.
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/multiplayer_card_use_influence.h"

class DskMagicBarrierInfluence : public DskMultiplayerCardUseInfluence {
  VYR_DECLARE_CLASS(DskMagicBarrierInfluence)
 public:
  using DskMultiplayerCardUseInfluence::DskMultiplayerCardUseInfluence;
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool CanBePlayed(DskCardContext context) override;
  bool OnMultiplayerCardUse(DskCardContext context) override;

 private:
  bool IsBarredType(const DskCardContext& context) const;
};
