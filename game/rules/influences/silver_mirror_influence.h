#pragma once
// Returns "block_percentage" percent of the block an ally gives its hero to that ally.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskSilverMirrorInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskSilverMirrorInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // The block that goes back for a given block; 0 without the parameter (logged).
  int32_t GetReturnedBlock(int32_t given) const;
};
