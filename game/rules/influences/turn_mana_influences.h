#pragma once
// Influences that change the mana a hero starts its turn with, the cards it draws, whether it keeps
// its hand, or hand out mana and draws during the turn.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// Adds floor(counter x "Multiplier") to the turn mana of its owner ("ApplyToSelf") and of the other
// heroes ("ApplyToOthers"); without "Permanent" it lasts one turn start.
class DskAddManaInfluence : public DskInfluenceInstanceBase, public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskAddManaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
};

// Also draws counter more cards for its owner at the start of the turn.
class DskGainManaAndDrawInfluence : public DskAddManaInfluence, public IModifyBeginTurnDrawInfluence {
  VYR_DECLARE_CLASS(DskGainManaAndDrawInfluence)
 public:
  using DskAddManaInfluence::DskAddManaInfluence;
  int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) override;
};

// One change of the owner's turn mana up to turn "N", another after it.
class DskFlawedRubyInfluence : public DskInfluenceInstanceBase, public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskFlawedRubyInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
};

// The mana the owner has left at the end of the monsters' turn carries over, times "Multiplier",
// from the second turn on.
class DskKeepManaInfluence : public DskInfluenceInstanceBase, public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskKeepManaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
  int16_t GetSavedMana() const { return savedMana_; }

 private:
  int16_t savedMana_ = 0;
};

// "Mana bonus" to the owner's turn mana when the damage the monsters are about to deal it is less
// than, equal to or more than "Incoming damage treshold", as its flags choose.
class DskSpringInfluence : public DskInfluenceInstanceBase, public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskSpringInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
};

// "Mana bonus" after every "Treshold" uses of cards of the flagged types in one heroes' turn.
class DskToyCompassInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskToyCompassInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void CheckBonus(DskDungeon* arena);
  uint32_t GetQualifyingUses() const { return qualifyingUses_; }

 private:
  uint32_t qualifyingUses_ = 0;
};

// "Mana bonus" after every "No of summoned cards" plays of summoned cards.
class DskSaltInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskSaltInfluence)
 public:
  // The rarity of cards summoned during a battle.
  static constexpr uint8_t kSummonedRarity = 4;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};

class DskInfluenceGroup;

// The owner draws a card whenever one of its contraptions (influences tagged "Contraption tag")
// charges up.
class DskTransmisionBeltInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskTransmisionBeltInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // The contraptions of the group whose counters rose since the last look; forgets those gone and
  // records new ones without counting them.
  int32_t CountRaisedContraptions(DskInfluenceGroup* group);

 private:
  std::map<int32_t, int32_t> lastCounters_;
};

// The owner keeps its hand at the end of the heroes' turn, for counter turns or ("Infinite")
// always.
class DskKeepCardsInfluence : public DskInfluenceInstanceBase, public IKeepCardsInHand {
  VYR_DECLARE_CLASS(DskKeepCardsInfluence)
 public:
  // Until an execution sets the presentation time, a step waits a second.
  explicit DskKeepCardsInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {
    presentationTimer_.Set(1.0f);
  }
  bool ShowsCounter() override;
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool KeepsCardsInHand(DskCharacterObj* hero) override;
};
