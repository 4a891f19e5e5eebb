#pragma once
// Trades the hero's screws and crystals for others at the turn start or the monsters' turn end, or
// when a card activates it; a hero that ended the monsters' turn without mana pays and gains extra.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskModifyTinkererResourcesEveryTurnInfluence : public DskInfluenceInstanceBase, public ICardActivable {
  VYR_DECLARE_CLASS(DskModifyTinkererResourcesEveryTurnInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void SetCounter(int32_t value) override;
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void Activate(DskCardContext context) override;
  // How many times the hero's resource of that name allows the trade, up to the counter.
  int32_t CountApplications(DskDungeon* arena, DskCharacterObj* hero, const char* resource, int32_t min, int32_t max,
                            int32_t removed);
  void Convert(DskDungeon* arena, DskCharacterObj* hero);
  bool IsNoManaLeft() const { return noManaLeft_; }

 private:
  void RunTurnStep(const DskInfluenceExecution& execution);
  bool noManaLeft_ = false;
};
