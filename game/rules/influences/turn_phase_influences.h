#pragma once
// Influences whose work happens in the phases of the turn cycle, each with a small rule of its own:
// a reward for an exact count of card uses, turn draw and mana changes, free cards, webs, block
// after bolt cards, damage turned into mana and HP, unspent mana turned into block, and a countdown
// that ends in a meteor storm.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// Counts its hero's uses of cards of one type in each heroes' turn.
class DskOnTrackedCardsPlayedThisTurnInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnTrackedCardsPlayedThisTurnInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnTrackedCardsCountMet(const DskInfluenceExecution& execution) = 0;
};

// After the monsters' turn, a heroes' turn with "Cards expected count" uses of "Card type" cards (or
// more, with "Can exceed count") gives the hero the influence "Influence name".
class DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence : public DskOnTrackedCardsPlayedThisTurnInfluence {
  VYR_DECLARE_CLASS(DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence)
 public:
  using DskOnTrackedCardsPlayedThisTurnInfluence::DskOnTrackedCardsPlayedThisTurnInfluence;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnTrackedCardsCountMet(const DskInfluenceExecution& execution) override;
  bool IsCountMet();
};

// Changes its hero's turn draw by counter x "Change", for "Turns" turns or (below 1) for good.
class DskModifyCardDrawInfluence : public DskInfluenceInstanceBase, public IModifyBeginTurnDrawInfluence {
  VYR_DECLARE_CLASS(DskModifyCardDrawInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) override;

 private:
  int32_t turnsLeft_ = 0;
  bool hasTurnLimit_ = false;
};

// Changes its hero's turn mana by "Change"; unless "Persistent" the counter counts the turns left.
class DskModifyManaInfluence : public DskInfluenceInstanceBase, public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskModifyManaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return !persistent_; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;

 private:
  bool persistent_ = false;
};

// Makes counter random costly cards of the hero's hand free at the turn start and gives the costs
// back at the end of the heroes' turn; without "Permanent" it works for one turn.
class DskKielbasaInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskKielbasaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override;
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  const std::vector<std::pair<uint16_t, int16_t>>& GetChangedCards() const { return changedCards_; }

 private:
  void MakeCardsFree(DskCharacterObj* hero);
  void RestoreCosts(DskCharacterObj* hero);

  int32_t lastPhase_ = 0;
  bool mayAct_ = true;
  std::vector<std::pair<uint16_t, int16_t>> changedCards_;
};

// Shows its class's owner effects at every turn start.
class DskStoneMaskInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskStoneMaskInfluence)
 public:
  // Until an execution sets the presentation time, a step waits a second.
  explicit DskStoneMaskInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {
    presentationTimer_.Set(1.0f);
  }
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};

// Webs counter cards of its hero that are not webbed yet, at the next turn start, then ends.
class DskWebCardsInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskWebCardsInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;

 private:
  int32_t lastPhase_ = 0;
};

// Every "Missiles" bolt cards played in a heroes' turn give "Block value".
class DskStartingMissileInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskStartingMissileInfluence)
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

 private:
  void SetArmed(int32_t armed);
  int32_t armed_ = 0;
};

// A hit that takes at least "Treshold" HP from its hero earns "Mana bonus" and "HP bonus" at the
// next turn start.
class DskStartingDamageInfluence : public DskInfluenceInstanceBase, public IOnCharacterDamageInfluence {
  VYR_DECLARE_CLASS(DskStartingDamageInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  // The fields after the base's, one list for EncodeState and DecodeState.
  template <class S>
  bool Fields(S& s);
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                          int32_t absorbedByBlock) override;

 private:
  void SetPending(int32_t& field, int32_t value);
  float timer_ = 0.0f;
  int32_t pendingMana_ = 0;
  int32_t pendingHP_ = 0;
};

// Mana left at the end of the heroes' turn becomes block, "Block multiplier" per point.
class DskUnripeBananaInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskUnripeBananaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

 private:
  bool Acts(const DskInfluenceExecution& execution);
  bool acting_ = false;
};

// Counts down one per monsters' turn; at 0 meteors fall on the monsters. Every peer computes the
// same storm from the linked id.
class DskArmageddonInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskArmageddonInfluence)
 public:
  // Seconds the storm keeps the execution, and the reach of one meteor.
  static constexpr float kStormTime = 6.0f;
  static constexpr float kMeteorReach = 250.0f;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // Queues the meteors' hits; answers the number of meteors.
  int32_t Storm(DskDungeon* arena, uint32_t seed);

 private:
  float elapsed_ = 0.0f;
};
