#pragma once
// Every "Card play count" plays of cards tagged "Card tag" in a heroes' turn give "Block value".
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskBlockOnSubsequentCardPlayInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskBlockOnSubsequentCardPlayInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool ShowsCounter() override { return armed_ != 0; }
  bool IsGlobal() override { return false; }
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  // The fields after the base's, one list for EncodeState and DecodeState.
  template <class S>
  bool Fields(S& s);
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // Lights up while the owner drags a card that would count.
  void Tick(IDskRunningBattle* controller) override;
  int32_t GetArmed() const { return armed_; }

 private:
  void SetArmed(int32_t armed);
  int32_t armed_ = 0;
  Vyr::WeakRef draggedCard_;
};
