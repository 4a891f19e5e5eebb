#pragma once
// Turns the cards left in hand at the turn's end, or a card's activation, into screws and crystals.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskConverterInfluence : public DskInfluenceInstanceBase, public IOnDiscardHand, public ICardActivable {
  VYR_DECLARE_CLASS(DskConverterInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnDiscardHand(DskDungeon* arena, DskCharacterObj* hero) override;
  void Activate(DskCardContext context) override;
  // Gives the hero screws and crystals for `units` x counter.
  void Convert(DskDungeon* arena, DskCharacterObj* hero, int32_t units);
};
