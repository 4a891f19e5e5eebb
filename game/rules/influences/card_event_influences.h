#pragma once
// Hero influences that react to what happens to their hero's cards (a use asked for, a play, an
// exhaust, a discard) or trade the hero's "screws" and "crystals" at a turn boundary.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// Reacts to each card use its hero asks for.
class DskOnPlayCardInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnPlayCardInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnPlayCard(DskDungeon* arena) = 0;
};

// Reacts to each card of its hero that goes to the exhaust pile.
class DskOnExhaustCardInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnExhaustCardInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnExhaustCard(DskDungeon* arena) = 0;
};

// Gains "Charges per play" on its counter for every card use its hero asks for.
class DskOccultRitualInfluence : public DskOnPlayCardInfluence {
  VYR_DECLARE_CLASS(DskOccultRitualInfluence)
 public:
  using DskOnPlayCardInfluence::DskOnPlayCardInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnPlayCard(DskDungeon* arena) override;
  int32_t GetReactionsSeen() const { return reactionsSeen_; }

 private:
  int32_t reactionsSeen_ = 0;
};

// Gives "Block" x counter for every card its hero exhausts.
class DskTrowelInfluence : public DskOnExhaustCardInfluence {
  VYR_DECLARE_CLASS(DskTrowelInfluence)
 public:
  using DskOnExhaustCardInfluence::DskOnExhaustCardInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnExhaustCard(DskDungeon* arena) override;
  int32_t GetReactionsSeen() const { return reactionsSeen_; }

 private:
  int32_t reactionsSeen_ = 0;
};

// Counts exhausted cards down from "Card play count"; at 0 heals "Heal value" and starts again.
class DskFlambeauInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskFlambeauInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};

class DskCardClass;

// Block for every played (and with "Include discard", discarded) card that carries the "Tags".
class DskBlockOnTaggedCardInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskBlockOnTaggedCardInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void SetCounter(int32_t value) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool MatchesTags(const DskCardClass* card) const;
  int32_t GetBlockAmount() const;

 private:
  void GiveBlock(DskCharacterObj* hero);
  int32_t lastPhase_ = 0;
};

// Playing the tracked card gives every living hero counter mana and shuffles counter cards tagged
// "Given card tag" into the hero's draw pile.
class DskHotPotatoInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskHotPotatoInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void SetCounter(int32_t value) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void ExecuteLogic(DskDungeon* arena);
};

// Trades the hero's screws and crystals for others at the turn start or the monsters' turn end, or
// when a card activates it; a hero that ended the monsters' turn without mana pays and gains extra.
class DskModifyTinkererResourcesEveryTurnInfluence : public DskInfluenceInstanceBase, public ICardActivable {
  VYR_DECLARE_CLASS(DskModifyTinkererResourcesEveryTurnInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void SetCounter(int32_t value) override;
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void Activate(DskCardContext context) override;
  // How many times the hero's resource of that name allows the trade, up to the counter.
  int32_t CountApplications(DskDungeon* arena, DskCharacterObj* hero, const char* resource, int32_t min, int32_t max,
                            int32_t removed);
  void Convert(DskDungeon* arena, DskCharacterObj* hero);
  bool IsNoManaLeft() const { return noManaLeft_; }

 private:
  void RunTurnStep(const DskInfluenceExecution& execution);
  bool noManaLeft_ = false;
};
