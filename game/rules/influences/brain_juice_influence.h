#pragma once
// Collects the mana the hero spends; at the next turn start (or at once while cards are drawn
// immediately) the allowed heroes draw "ExtraCardsPerMana" x counter cards per mana collected.
#include <cstdint>

#include "engine/core/object.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskBrainJuiceInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskBrainJuiceInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetCollectedMana() const { return collected_; }

 private:
  // Draw requests for the allowed heroes decided on this machine.
  void Grant(DskDungeon* arena, int32_t mana);
  int32_t collected_ = 0;
  int32_t granted_ = 0;
};
