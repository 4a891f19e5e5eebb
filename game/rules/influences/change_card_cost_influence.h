#pragma once
// For the heroes' turn, gives up to counter cards of its hero's hand a new mana cost, and at the
// heroes' turn end undoes exactly those changes.
#include <cstdint>
#include <vector>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskCardInstance;

class DskChangeCardCostInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskChangeCardCostInfluence)
 public:

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  // At the turn's start up to `counter` hand cards take their new cost; at the heroes' turn end
  // exactly those changes are undone.
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // The hand cards, in hand order, whose cost the rule changes.
  std::vector<DskCardInstance*> ChooseCards(IDskRunningBattle* controller);
  // floor(max(0, addition + cost x multiplier)).
  int32_t NewCost(int32_t cost) const;
  // Per changed card: the card id in the low half, the change applied in the high half.
  const std::vector<uint32_t>& ChangedCards() const { return changedCards_; }

 private:
  void Revert(IDskRunningBattle* controller);

  int32_t lastPhase_ = 0;
  std::vector<uint32_t> changedCards_;
};
