#pragma once
// Every turn start: counter cards to all living heroes, one random living hero, or the owner.
#include <vector>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskCharacterObj;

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
