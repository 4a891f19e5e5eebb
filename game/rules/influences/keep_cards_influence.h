#pragma once
// The owner keeps its hand at the end of the heroes' turn, for counter turns or ("Infinite")
// always.
#include <string>
#include <utility>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskKeepCardsInfluence : public DskInfluenceInstanceBase, public IKeepCardsInHand {
  VYR_DECLARE_CLASS(DskKeepCardsInfluence)
 public:
  // Until an execution sets the presentation time, a step waits a second.
  explicit DskKeepCardsInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {
    presentationTimer_.Set(1.0f);
  }
  bool ShowsCounter() override;
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool KeepsCardsInHand(DskCharacterObj* hero) override;
};
