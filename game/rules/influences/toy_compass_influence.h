#pragma once
// Gives "Mana bonus" after every "Treshold" uses of cards of the flagged types in one heroes' turn.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskToyCompassInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskToyCompassInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void CheckBonus(DskDungeon* arena);
  uint32_t GetQualifyingUses() const { return qualifyingUses_; }

 private:
  uint32_t qualifyingUses_ = 0;
};
