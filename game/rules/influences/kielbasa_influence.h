#pragma once
// Makes counter random costly cards of the hero's hand free at the turn start and gives the costs
// back at the end of the heroes' turn; without "Permanent" it works for one turn.
#include <cstdint>
#include <utility>
#include <vector>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskKielbasaInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskKielbasaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override;
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  const std::vector<std::pair<uint16_t, int16_t>>& GetChangedCards() const { return changedCards_; }

 private:
  void MakeCardsFree(DskCharacterObj* hero);
  void RestoreCosts(DskCharacterObj* hero);

  int32_t lastPhase_ = 0;
  bool mayAct_ = true;
  std::vector<std::pair<uint16_t, int16_t>> changedCards_;
};
