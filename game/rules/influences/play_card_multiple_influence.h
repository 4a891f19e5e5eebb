#pragma once
// Influences that play a card a second time: they follow the card the hero targets with, queue a
// replay when it is used, and once the card's own move is over play it again on the same targets,
// free of cost, starting from where the first was dropped. The kinds differ in which cards they
// follow and what a use costs; two also drop cards of a type that the card would add.
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

class DskPlayCardMultipleInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskPlayCardMultipleInfluence)
 public:
  // A use waiting for its replay.
  struct Replay {
    DskCardContextCache cache;
    Vyr::StrongRef<DskCardInstance> card;
    Vyr::WeakRef screen;
    Vyr::Point2D<float> dropPosition{0.0f, 0.0f};
    int32_t animation = 0;
    // The centre of the arena's range rings when the card was used; both coordinates, as it is a point.
    Vyr::Point2D<float> rangeCentre{0.0f, 0.0f};
    bool done = false;
  };

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Plays every queued use whose first play is over; drops those whose context is gone.
  void Tick(IDskRunningBattle* controller) override;

  virtual bool IsTrackedCard(DskCardInstance* card) = 0;
  virtual void OnCardSelected(DskCardInstance* card) {}
  virtual void OnCardUseRequested(DskCardInstance* card) {}
  virtual void OnCardReplayed(DskCardInstance* card) {}
  virtual void OnCardDeselected(DskCardInstance* card) {}

  DskCardInstance* GetTrackedCard() const;
  const std::vector<Replay>& Queue() const { return queue_; }

 protected:
  bool IsLinkedHero(const DskCardContext& context) const;
  // The base handling of a use request: queues the replay of the tracked card.
  void QueueUse(Vyr::VyrEvent* event);
  void ClearQueue() { queue_.clear(); }

 private:
  void PlayReplay(IDskRunningBattle* controller, Replay& replay);

  Vyr::WeakRef trackedCard_;
  std::vector<Replay> queue_;
};

// Replays cards of "Card tags (comma separated)" (and of "Card type" with "Use type"), one charge per
// use.
class DskPlaySpecificCardMultipleInfluence : public DskPlayCardMultipleInfluence {
  VYR_DECLARE_CLASS(DskPlaySpecificCardMultipleInfluence)
 public:
  using DskPlayCardMultipleInfluence::DskPlayCardMultipleInfluence;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return GetCounter() > 1; }
  bool IsGlobal() override { return false; }
  // Gone with its owner, or once the charges are spent and nothing waits.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool IsTrackedCard(DskCardInstance* card) override { return GetCounter() >= 1 && MatchesRule(card); }
  void OnCardUseRequested(DskCardInstance*) override { SetCounter(GetCounter() - 1); }

 protected:
  // The tag and type rule, without the charges.
  bool MatchesRule(DskCardInstance* card) const;
  // The owner's death test of "Removed at death".
  bool IsOwnerGone(DskDungeon* arena);
  // Drops from the request the cards of "Blocked card type" when the request comes from one of the
  // cards, the linked hero's and run here.
  void DropBlockedCards(DskCardAddRequest* request, const std::vector<DskCardInstance*>& sources);
};

// Never replays: the tracked card's additions of "Blocked card type" are dropped instead.
class DskSurpressCardAddInfluence : public DskPlaySpecificCardMultipleInfluence, public IFilterCardAddInfluence {
  VYR_DECLARE_CLASS(DskSurpressCardAddInfluence)
 public:
  using DskPlaySpecificCardMultipleInfluence::DskPlaySpecificCardMultipleInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardUseRequested(DskCardInstance* card) override;
  void FilterAddedCard(DskCardAddRequest* request, DskCardInstance* card) override;
  void OnCardAddedToPile(DskCharacterDungeonComponent*, DskCardInstance*, uint8_t) override {}
};

// Replays, and both the use and its replay lose their additions of "Blocked card type".
class DskPlaySpecificCardMultipleAndSurpressCardAddInfluence : public DskPlaySpecificCardMultipleInfluence,
                                                               public IFilterCardAddInfluence {
  VYR_DECLARE_CLASS(DskPlaySpecificCardMultipleAndSurpressCardAddInfluence)
 public:
  using DskPlaySpecificCardMultipleInfluence::DskPlaySpecificCardMultipleInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardUseRequested(DskCardInstance* card) override;
  void OnCardReplayed(DskCardInstance* card) override { lastUsedCard_ = Vyr::WeakRef(); }
  void FilterAddedCard(DskCardAddRequest* request, DskCardInstance* card) override;
  void OnCardAddedToPile(DskCharacterDungeonComponent*, DskCardInstance*, uint8_t) override {}

 private:
  Vyr::WeakRef lastUsedCard_;
};

// Any card of the owner while charges remain: the card costs nothing while it is targeted and is
// offered whatever the hero's mana.
class DskStaminaBurstInfluence : public DskPlayCardMultipleInfluence, public IModifyCostCheckInfluence {
  VYR_DECLARE_CLASS(DskStaminaBurstInfluence)
 public:
  using DskPlayCardMultipleInfluence::DskPlayCardMultipleInfluence;
  // A fall is reported as a stamina change.
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return GetCounter() > 1; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool IsTrackedCard(DskCardInstance*) override { return GetCounter() > 0; }
  void OnCardSelected(DskCardInstance* card) override;
  void OnCardUseRequested(DskCardInstance*) override { SetCounter(GetCounter() - 1); }
  void OnCardDeselected(DskCardInstance* card) override;
  bool IgnoresCostCheck(DskCardContext context) override;

 private:
  int16_t savedCost_ = 0;
};

// Every "Repeat count"-th matching card is played twice.
class DskNekomataInfluence : public DskPlaySpecificCardMultipleInfluence {
  VYR_DECLARE_CLASS(DskNekomataInfluence)
 public:
  using DskPlaySpecificCardMultipleInfluence::DskPlaySpecificCardMultipleInfluence;
  bool ShouldBeRemoved(DskDungeon* arena) override { return DskInfluenceInstanceBase::ShouldBeRemoved(arena); }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool IsTrackedCard(DskCardInstance* card) override { return Queue().empty() && MatchesRule(card); }
  void OnCardUseRequested(DskCardInstance*) override {}
  void OnCardReplayed(DskCardInstance*) override { SetCounter(0); }
};

// Every "Play count"-th card with "Card tag" is played twice; the replay counts as the first use of
// the next cycle.
class DskSpectaclesInfluence : public DskPlayCardMultipleInfluence {
  VYR_DECLARE_CLASS(DskSpectaclesInfluence)
 public:
  using DskPlayCardMultipleInfluence::DskPlayCardMultipleInfluence;
  // The counter starts at "Play count".
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override { return DskInfluenceInstanceBase::ShouldBeRemoved(arena); }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool IsTrackedCard(DskCardInstance* card) override;
};
