#pragma once
// A drawn status card makes the hero draw "Count" more.
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

// Reacts to events alone, with no per-frame or turn-phase work of its own. It is tied to one
// character and shows no counter, since the number of cards comes from the "Count" parameter.
class DskStatusDrawInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskStatusDrawInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};
