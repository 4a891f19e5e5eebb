#pragma once
// Once, at the first turn start it is run in: "Card count" x counter cards to one random living
// hero (or the owner), then it ends.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskModifyRandomPlayerBattleDeckInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskModifyRandomPlayerBattleDeckInfluence)
 public:
  static constexpr const char* kCardClass = "Card class";
  static constexpr const char* kCardTag = "Card tag";
  static constexpr const char* kCardCount = "Card count";
  static constexpr const char* kRandomPlayer = "Random player";

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;

  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  // Done, and the influence finished, once its timer runs out, in whatever phase it runs.
  bool ExecuteStep(const DskInfluenceStep& step) override;
  // The chosen hero's id.
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  void AddCards(DskDungeon* arena);
  uint32_t GetChosenHeroId() const { return chosenHeroId_; }
  bool IsDone() const { return done_; }

 private:
  uint32_t chosenHeroId_ = 0;
  bool done_ = false;
};
