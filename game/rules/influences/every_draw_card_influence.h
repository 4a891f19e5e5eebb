#pragma once
// Every "Counter" draws of its hero give it a card ("Card id"); with "Only extra cards" only the
// draws during the heroes' turn count.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskEveryDrawCardInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskEveryDrawCardInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // The card into the hand, or the discard pile when the hand is full.
  void GiveCard(DskCharacterDungeonComponent* piles);

 private:
  int32_t currentPhase_ = 0;
};
