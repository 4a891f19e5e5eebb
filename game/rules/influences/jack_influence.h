#pragma once
// Pays "Screw Count" screws and "Cores Count" cores at the end of a heroes' turn in which the hero
// asked to use no card.
#include "engine/core/object.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskJackInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskJackInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool IsCardUsed() const { return cardUsed_; }

 private:
  bool cardUsed_ = false;
  bool paid_ = false;
};
