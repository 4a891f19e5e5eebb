#pragma once
// Influences that give heroes block or keep it over the turn change. Most grant an amount once in
// one execution phase through the shared base; two keep the hero's block; one grants block after a
// number of plays of tagged cards.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/rules/content/card_instance.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// Grants "Change" x counter block to its hero at the start of the heroes' turn; ends at counter 0.
class DskModifyBlockInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskModifyBlockInfluence)
 public:
  // Until an execution sets the presentation time, a step waits a second.
  explicit DskModifyBlockInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {
    presentationTimer_.Set(1.0f);
  }
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // The block to grant now, or none.
  virtual std::optional<int32_t> GetBlockChange(const DskInfluenceExecution& execution);
  // The phase in which block is granted.
  virtual int32_t GetExecutionPhase() { return PHASE_TURN_START; }
};

// Grants block and keeps the hero's block over the turn change.
class DskKeepAndModifyBlockInfluence : public DskModifyBlockInfluence, public IKeepPlayerBlockInfluence {
  VYR_DECLARE_CLASS(DskKeepAndModifyBlockInfluence)
 public:
  using DskModifyBlockInfluence::DskModifyBlockInfluence;
  bool KeepsBlock(DskCharacterObj* hero) override;
};

// The grant counts once for every monster in the hero's sector that intends to attack.
class DskTavernSignInfluence : public DskModifyBlockInfluence {
  VYR_DECLARE_CLASS(DskTavernSignInfluence)
 public:
  using DskModifyBlockInfluence::DskModifyBlockInfluence;
  bool ShowsCounter() override { return false; }
  std::optional<int32_t> GetBlockChange(const DskInfluenceExecution& execution) override;
};

// Grants block at the end of a heroes' turn in which the hero used no card of "Card Type".
class DskTiltedCairnInfluence : public DskModifyBlockInfluence {
  VYR_DECLARE_CLASS(DskTiltedCairnInfluence)
 public:
  using DskModifyBlockInfluence::DskModifyBlockInfluence;
  bool ShowsCounter() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  std::optional<int32_t> GetBlockChange(const DskInfluenceExecution& execution) override;
  int32_t GetExecutionPhase() override { return PHASE_HEROES_TURN_END; }
  bool IsCardTypeUsed() const { return cardTypeUsed_; }

 private:
  bool cardTypeUsed_ = true;
};

// Grants its block once, at its next turn start, and then ends.
class DskModifyBlockForOneTurnInfluence : public DskModifyBlockInfluence {
  VYR_DECLARE_CLASS(DskModifyBlockForOneTurnInfluence)
 public:
  using DskModifyBlockInfluence::DskModifyBlockInfluence;
  bool ExecuteStep(const DskInfluenceStep& step) override;
};

// Gives every living hero block equal to the counter at the end of a heroes' turn in which the
// owner used no card of "Card Type".
class DskOrigamiCraneInfluence : public DskModifyBlockInfluence {
  VYR_DECLARE_CLASS(DskOrigamiCraneInfluence)
 public:
  using DskModifyBlockInfluence::DskModifyBlockInfluence;
  bool ShowsCounter() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetExecutionPhase() override { return PHASE_HEROES_TURN_END; }

 private:
  void Grant(int32_t phase, IDskRunningBattle* controller);
  bool cardTypeUsed_ = false;
};

// Keeps the hero's block over the turn change.
class DskKeepBlockInfluence : public DskInfluenceInstanceBase, public IKeepPlayerBlockInfluence {
  VYR_DECLARE_CLASS(DskKeepBlockInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool KeepsBlock(DskCharacterObj* hero) override;
};

// Every "Card play count" plays of cards tagged "Card tag" in a heroes' turn give "Block value".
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
