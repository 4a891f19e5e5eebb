#pragma once
// Influences that answer a hit on their hero: strike back, stamina or block when block is left
// after the hit, block at the next turn start for the HP lost, part of a large hit reflected, and
// more maximum HP after a battle won without a wound.
#include <cstdint>

#include "game/rules/board/battle_figures.h"
#include "game/rules/influences/influence_bases.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// Hits the attacking monster for exactly the part its block absorbed and gives "Influence count"
// stamina.
class DskThirdLawInfluence : public DskOnBlockLeftInfluence {
  VYR_DECLARE_CLASS(DskThirdLawInfluence)
 public:
  using DskOnBlockLeftInfluence::DskOnBlockLeftInfluence;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                   int32_t absorbedByBlock) override;
};

// Gives stamina equal to its counter, whoever struck.
class DskPaddedShieldInfluence : public DskOnBlockLeftInfluence {
  VYR_DECLARE_CLASS(DskPaddedShieldInfluence)
 public:
  using DskOnBlockLeftInfluence::DskOnBlockLeftInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                   int32_t absorbedByBlock) override;
};

// Hits the attacking monster back for its counter.
class DskSnapBackInfluence : public DskOnBlockLeftInfluence {
  VYR_DECLARE_CLASS(DskSnapBackInfluence)
 public:
  using DskOnBlockLeftInfluence::DskOnBlockLeftInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                   int32_t absorbedByBlock) override;
};

// Hits the attacking monster back for "Damage returned per stack", whatever the counter.
class DskCounterStrikeInfluence : public DskOnBlockLeftInfluence {
  VYR_DECLARE_CLASS(DskCounterStrikeInfluence)
 public:
  using DskOnBlockLeftInfluence::DskOnBlockLeftInfluence;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                   int32_t absorbedByBlock) override;
};

// Counts the HP its hero loses; at the next turn start that loss x "Block multiplier" becomes block.
class DskIronSnowflakeInfluence : public DskOnBlockLeftInfluence {
  VYR_DECLARE_CLASS(DskIronSnowflakeInfluence)
 public:
  using DskOnBlockLeftInfluence::DskOnBlockLeftInfluence;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                          int32_t absorbedByBlock) override;
  void OnBlockLeft(EmwDungeonBase*, EmwDungObj*, EmwDungObj*, int32_t, int32_t) override {}
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void GrantBlock(DskDungeon* arena, int32_t hpAmount);

 private:
  int32_t storedLoss_ = 0;
};

// Base of the influences that watch the hits landing on their hero as they begin.
class DskOnCharacterHitInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnCharacterHitInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  virtual void OnCharacterHit(DskCharacterObj* hero, EmwDungObj* attacker, const DskCharacterObj::HitRecord& hit,
                              DskDungeon* arena) = 0;
};

// Answers a monster's hit larger than its counter with "Damage multiplier" of it.
class DskTsantsaInfluence : public DskOnCharacterHitInfluence {
  VYR_DECLARE_CLASS(DskTsantsaInfluence)
 public:
  using DskOnCharacterHitInfluence::DskOnCharacterHitInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCharacterHit(DskCharacterObj* hero, EmwDungObj* attacker, const DskCharacterObj::HitRecord& hit,
                      DskDungeon* arena) override;
};

// After a victory in which its hero lost no HP, "Max HP change" x counter more maximum HP (and HP);
// leaves as soon as the hero loses HP.
class DskMaskOfStoneInfluence : public DskInfluenceInstanceBase,
                                public IOnVictoryInfluence,
                                public IOnCharacterDamageInfluence {
  VYR_DECLARE_CLASS(DskMaskOfStoneInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon*) override { return lostHP_; }
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  // The fields after the base's, one list for EncodeState and DecodeState.
  template <class S>
  bool Fields(S& s);
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                          int32_t absorbedByBlock) override;
  void OnVictory(DskDungeon* arena) override { Execute(arena); }
  void Execute(DskDungeon* arena);
  bool HasLostHP() const { return lostHP_; }

 private:
  bool lostHP_ = false;
};
