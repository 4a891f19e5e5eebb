#pragma once
// Counts exhausted cards down from "Card play count"; at 0 heals "Heal value" and starts again.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskFlambeauInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskFlambeauInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};
