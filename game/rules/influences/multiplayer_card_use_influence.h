#pragma once
// Limits how many cards the party may use between two ends of the monsters' turn, with a limit that
// depends on the number of heroes. Global: the counter is the uses left, reset to the limit at every
// end of the monsters' turn.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskMultiplayerCardUseInfluence : public DskInfluenceInstanceBase,
                                       public IMultiplayerCardUseInfluence,
                                       public ICantBePlayedInfluence {
  VYR_DECLARE_CLASS(DskMultiplayerCardUseInfluence)
 public:
  static constexpr int32_t kDefaultUseLimit = 10;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  // The counter moves only through SetUsesLeft.
  void SetCounter(int32_t) override {}
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  // The first frame sets the limit for the number of heroes.
  void Tick(IDskRunningBattle* controller) override;
  // The base record, then the uses left once more.
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  // At the end of the monsters' turn the uses start again at the limit.
  void BeginExecute(const DskInfluenceExecution& execution) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // A changed value is a use and may change which cards can be played.
  void SetUsesLeft(int32_t value);
  // The limit for the number of heroes in the battle, set once.
  void RefreshUseLimit(IDskRunningBattle* controller);
  int32_t GetUseLimit() const { return useLimit_; }

 protected:
  // Single play counts the uses from the cards played since the last frame.
  int32_t cardsPlayed_ = 0;

 private:
  bool limitSet_ = false;
  int32_t useLimit_ = kDefaultUseLimit;
};
