#pragma once
// Influences that add to the damage their owner's cards deal to monsters, in the first pass of the
// card damage modifiers; the second pass leaves the damage alone. They differ in the condition: the
// target's distance band, the card's tags, the skills in the owner's hand, or a turn without a kill.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// The shared test and the untouched second pass.
class DskCardBonusInfluenceBase : public DskInfluenceInstanceBase, public ICardDamageModifierInfluence {
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool IsGlobal() override { return false; }
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }

 protected:
  // The owner's card on a monster.
  bool IsOwnersCardOnMonster(const DskCardContext& context, EmwDungObj* target) const;
  // The monster's distance band around the arena centre: 0 near, 1 far, 2 neither.
  static int DistanceBand(const DskCardContext& context, EmwDungObj* target);
  // Whether one of the card's tags is a word of "Tag filter"; an empty filter matches nothing.
  bool MatchesTagFilter(const DskCardContext& context) const;
};

// + counter x "Damage bonus per stack", near targets only with "Near range only".
class DskBaitInfluence : public DskCardBonusInfluenceBase {
  VYR_DECLARE_CLASS(DskBaitInfluence)
 public:
  using DskCardBonusInfluenceBase::DskCardBonusInfluenceBase;
  bool ShowsCounter() override { return true; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
};

// + "Damage bonus" for tagged cards on targets in the chosen bands; wears off one step per round.
class DskEagleEyeInfluence : public DskCardBonusInfluenceBase {
  VYR_DECLARE_CLASS(DskEagleEyeInfluence)
 public:
  using DskCardBonusInfluenceBase::DskCardBonusInfluenceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
};

// + "Extra damage" when the number of skills in the owner's hand compares to "Skill count" as chosen.
class DskHomicidalOrganInfluence : public DskCardBonusInfluenceBase {
  VYR_DECLARE_CLASS(DskHomicidalOrganInfluence)
 public:
  using DskCardBonusInfluenceBase::DskCardBonusInfluenceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
};

// + "Extra damage" for tagged cards; wears off one step per round.
class DskObsidianDustInfluence : public DskCardBonusInfluenceBase {
  VYR_DECLARE_CLASS(DskObsidianDustInfluence)
 public:
  using DskCardBonusInfluenceBase::DskCardBonusInfluenceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
};

// + counter on every card of the owner until the end of the heroes' turn.
class DskSaltLampBonusInfluence : public DskCardBonusInfluenceBase, public IOnMonsterDamageInfluence {
  VYR_DECLARE_CLASS(DskSaltLampBonusInfluence)
 public:
  using DskCardBonusInfluenceBase::DskCardBonusInfluenceBase;
  // The counter starts at "Bonus damage".
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return true; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  void OnMonsterDamaged(DskDungeon*, DskMonsterObj*, EmwDungObj*, int32_t, int32_t, uint32_t) override {}
  void OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context,
                            int32_t damage) override;
};

// A heroes' turn in which the owner killed nothing gives it the "salt_lamp_bonus" influence at the end
// of the following monsters' turn.
class DskSaltLampInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskSaltLampInfluence)
 public:
  static constexpr const char* kBonusClassName = "salt_lamp_bonus";

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;
  int32_t GetKillsThisTurn() const { return killsThisTurn_; }

 private:
  int32_t killsThisTurn_ = 0;
};
