#pragma once
// A hit that takes at least "Treshold" HP from its hero earns "Mana bonus" and "HP bonus" at the
// next turn start.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskStartingDamageInfluence : public DskInfluenceInstanceBase, public IOnCharacterDamageInfluence {
  VYR_DECLARE_CLASS(DskStartingDamageInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  // The fields after the base's, one list for EncodeState and DecodeState.
  template <class S>
  bool Fields(S& s);
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                          int32_t absorbedByBlock) override;

 private:
  void SetPending(int32_t& field, int32_t value);
  float timer_ = 0.0f;
  int32_t pendingMana_ = 0;
  int32_t pendingHP_ = 0;
};
