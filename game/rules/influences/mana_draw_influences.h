#pragma once
// Hero influences that change the mana their hero gets, or reward it for mana left, damage dealt
// and cards drawn.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// Replaces the turn's base mana of 3 by a random amount between "Min mana" and "Max mana".
class DskRandomizeManaInfluence : public DskInfluenceInstanceBase, public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskRandomizeManaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // The counter shows the amount drawn.
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
};

// Every mana gain of its hero yields nothing until the end of the heroes' turn; losses and other
// values pass.
class DskCantGetManaInfluence : public DskInfluenceInstanceBase, public ICardParamValueModifierInfluence {
  VYR_DECLARE_CLASS(DskCantGetManaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  int32_t GetModifiedParamValue(DskCardContext context, uint8_t kind, EmwDungObj* receiver, int32_t value) override;
};

// Ending the heroes' turn with unspent mana gives the hero "Influence name" (stamina) with this
// influence's counter.
class DskLieInWaitInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskLieInWaitInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void TryAddingStamina(DskDungeon* arena, DskCharacterObj* hero);

 private:
  bool fired_ = false;
};

// Counts the HP its hero's hits take from monsters each turn; reaching "Damage threshold" gives
// "Mana gain" once per turn.
class DskPickleJarInfluence : public DskInfluenceInstanceBase, public IOnMonsterDamageInfluence {
  VYR_DECLARE_CLASS(DskPickleJarInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterDamaged(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* source, int32_t damage,
                        int32_t secondAmount, uint32_t flags) override;
  // Lights up while a card is about to feed the jar.
  void OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context,
                            int32_t damage) override;
  bool HasFiredThisTurn() const { return firedThisTurn_; }

 private:
  bool firedThisTurn_ = false;
};

// Every "Counter" draws of its hero give it a card ("Card id"); with "Only extra cards" only the
// draws during the heroes' turn count.
class DskEveryDrawCardInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskEveryDrawCardInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // The card into the hand, or the discard pile when the hand is full.
  void GiveCard(DskCharacterDungeonComponent* piles);

 private:
  int32_t currentPhase_ = 0;
};
