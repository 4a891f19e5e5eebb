#pragma once
// On a hero: at the turn start after its hero lost HP, heals the hero and/or the other heroes by
// "Heal amount (Max HP %)" of the hero's maximum HP.
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskHealInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskHealInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  // The chosen targets' ids, then the list is cleared.
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  bool IsTriggered() const { return triggered_; }

 private:
  void ChooseTargets(DskDungeon* arena);
  void HealTargets(DskDungeon* arena);

  std::vector<Vyr::WeakRef> targets_;
  bool triggered_ = false;
};
