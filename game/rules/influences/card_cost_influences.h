#pragma once
// Influences that change the mana cost of their hero's cards for a while and put it back: one
// rewrites some hand cards for the heroes' turn, the others raise every matching card while a
// condition holds (a stupor card in hand, a monster alive) and lower them when it ends.
#include <cstdint>
#include <set>
#include <vector>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

class DskCardInstance;

class DskChangeCardCostInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskChangeCardCostInfluence)
 public:

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  // At the turn's start up to `counter` hand cards take their new cost; at the heroes' turn end
  // exactly those changes are undone.
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // The hand cards, in hand order, whose cost the rule changes.
  std::vector<DskCardInstance*> ChooseCards(IDskRunningBattle* controller);
  // floor(max(0, addition + cost x multiplier)).
  int32_t NewCost(int32_t cost) const;
  // Per changed card: the card id in the low half, the change applied in the high half.
  const std::vector<uint32_t>& ChangedCards() const { return changedCards_; }

 private:
  void Revert(IDskRunningBattle* controller);

  int32_t lastPhase_ = 0;
  std::vector<uint32_t> changedCards_;
};

class DskCardInstance;

// Raises the cost of every card of its hero that `IsAffectedCard` picks, by the counter, while
// `IsActiveFor` holds; each raised card is remembered by id and lowered once the condition ends.
class DskModifyCardsCostInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskModifyCardsCostInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool IsShownInBar() override { return false; }
  void Tick(IDskRunningBattle* controller) override;

  virtual bool IsAffectedCard(DskCardInstance* card) = 0;
  virtual bool IsActiveFor(DskDungeon* arena, DskCharacterDungeonComponent* piles) = 0;

  const std::set<uint16_t>& RaisedCards() const { return raised_; }

 protected:
  // New cards or a changed condition: raise what is due in the next frame.
  bool refresh_ = true;

 private:
  std::set<uint16_t> raised_;
};

class DskCardInstance;

// Raises the hero's cards of "Card type" while a "Stupor card id" card lies in its hand.
class DskArcaneStuporInfluence : public DskModifyCardsCostInfluence {
  VYR_DECLARE_CLASS(DskArcaneStuporInfluence)
 public:
  using DskModifyCardsCostInfluence::DskModifyCardsCostInfluence;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool IsAffectedCard(DskCardInstance* card) override;
  bool IsActiveFor(DskDungeon* arena, DskCharacterDungeonComponent* piles) override;

 private:
  // The event's piles are the linked hero's and its card is a stupor card.
  bool IsStuporCardOfHero(Vyr::Object* piles, DskCardInstance* card);
};

class DskCardInstance;

// Raises the hero's cards of "Card type" while a monster of class "Linked monster name" lives.
class DskModifyCardsCostPermanentInfluence : public DskModifyCardsCostInfluence, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskModifyCardsCostPermanentInfluence)
 public:
  using DskModifyCardsCostInfluence::DskModifyCardsCostInfluence;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool IsAffectedCard(DskCardInstance* card) override;
  bool IsActiveFor(DskDungeon* arena, DskCharacterDungeonComponent* piles) override;
  void OnMonsterKilled(DskDungeon*, DskMonsterObj*, EmwDungObj*, DskCardContextCache*) override { refresh_ = true; }
  void OnCardKillsMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext) override {}
};
