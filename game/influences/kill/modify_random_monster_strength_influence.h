/*
 * Changes the strength of randomly picked monsters and shares the pick, so that a peer repeats it
 * instead of drawing its own.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// At each turn start, "Monster count" random monsters change strength by the counter; the peers
// replay the same choice.
class DskModifyRandomMonsterStrengthInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskModifyRandomMonsterStrengthInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  void BeginExecute(int32_t phase, DskBattleControllerBase* controller, uint32_t linkedCharacterId) override;
  // Whatever is written here must be read by DecodeExecution in the same order and with the same
  // widths, or the peer loses its place in the stream.
  void EncodeExecution(Vyr::File* stream, int32_t phase, DskBattleControllerBase* controller,
                       uint32_t linkedCharacterId) override;
  void DecodeExecution(Vyr::File* stream, int32_t phase, DskBattleControllerBase* controller,
                       uint32_t linkedCharacterId) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  const std::vector<uint32_t>& GetChosenIds() const { return chosen_; }

 private:
  // Ids rather than pointers, since an address means nothing on another machine.
  std::vector<uint32_t> chosen_;
};
