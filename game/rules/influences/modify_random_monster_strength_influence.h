#pragma once
// At each turn start, "Monster count" random monsters change strength by the counter; the peers
// replay the same choice.
#include <cstdint>
#include <vector>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskModifyRandomMonsterStrengthInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskModifyRandomMonsterStrengthInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  const std::vector<uint32_t>& GetChosenIds() const { return chosen_; }

 private:
  std::vector<uint32_t> chosen_;
};
