#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "engine/storage/random_engine.h"
#include "game/influences/contraption_base.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Pays "Screw Count" screws and "Cores Count" cores at the end of a heroes' turn in which the hero
// asked to use no card.
class DskJackInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskJackInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(DskBattleControllerBase* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool IsCardUsed() const { return cardUsed_; }

 private:
  bool cardUsed_ = false;
  bool paid_ = false;
};
