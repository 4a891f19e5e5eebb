#pragma once
// Influences that add random cards to heroes at the start of the heroes' turn. The cards come from
// a card class name or tags; a full hand sends the surplus to the discard pile. The peer that runs
// the influence sends its choice of heroes so every peer adds to the same ones.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "game/rules/influences/influence_instance.h"

class DskCharacterObj;

// Every turn start: counter cards to all living heroes, one random living hero, or the owner.
class DskCardAddInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskCardAddInfluence)
 public:
  static constexpr const char* kCardClass = "Card class";
  static constexpr const char* kCardTag = "Card tag";
  static constexpr const char* kAllPlayers = "All players";
  static constexpr const char* kRandomPlayer = "Random player";
  static constexpr const char* kIsGlobal = "Is global";
  // Seconds the battle waits for the added cards to show.
  static constexpr float kEffectTime = 1.0f;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;

  bool ShowsCounter() override { return true; }
  bool IsGlobal() override;
  // A counter of 0 or below ends the influence.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  // Turn start only: a count and the receiving heroes' ids.
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // The receiving heroes of this turn, in id order.
  virtual std::vector<DskCharacterObj*> ChooseTargets(DskDungeon* arena);
  // Effects once for the turn, then the cards of every living target.
  virtual void AddCards(DskDungeon* arena);
  // The hero's choices, narrowed by the card-add filters, then counter random picks into its hand.
  virtual void AddCardsTo(DskDungeon* arena, DskCharacterObj* hero);

  std::vector<DskCharacterObj*> GetTargets() const;

 protected:
  std::vector<Vyr::WeakRef> targets_;
};

// Once, at the first turn start it is run in: "Card count" x counter cards to one random living
// hero (or the owner), then it ends.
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
