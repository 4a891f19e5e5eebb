#pragma once
// Each attack card of its hero gives "Block" x counter to every hero played on this machine ("Give
// to all") or to the hero alone.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskMomentumInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskMomentumInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};
