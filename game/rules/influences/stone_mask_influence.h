#pragma once
// Shows its class's owner effects at every turn start.
#include <string>
#include <utility>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskStoneMaskInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskStoneMaskInfluence)
 public:
  // Until an execution sets the presentation time, a step waits a second.
  explicit DskStoneMaskInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {
    presentationTimer_.Set(1.0f);
  }
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};
