#pragma once
// A mark on one monster makes every card hit on it deal more per stack. Other influences create the
// mark on a random monster, add stacks to it, or move it to another monster when the marked one
// dies. The mark is found by its class name ("Influence name", "mark" by default).
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/presentation/on_ground_part_fx_obj.h"

class DskMonsterObj;

namespace DskMarks {
// The first influence of that class name in any group of the battle, or null.
DskInfluenceInstanceBase* FindMark(DskDungeon* arena, const std::string& markName);
// A monster neither dead nor dying, other than `excluded`, chosen with the shared generator; null
// when there is none.
DskMonsterObj* RandomMonster(DskDungeon* arena, DskMonsterObj* excluded);
// A mark of the class linked to the monster with that counter, added last to the global group
// (where a stacking mark merges into the one there). False when the class is unknown.
bool CreateMark(DskDungeon* arena, const std::string& markName, DskMonsterObj* monster, int32_t counter);
}  // namespace DskMarks

class DskMarkInfluence : public DskInfluenceInstanceBase, public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskMarkInfluence)
 public:
  static constexpr const char* kEffectFile = "effects\\monster_marked.vyr";
  static constexpr float kEffectHeight = -10.0f;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  ~DskMarkInfluence() override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Moving to another monster drops the stacks (the group then adds the new ones) and rebuilds the
  // ground effect.
  void SetLinkedCharacterId(uint32_t id) override;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // Card hits on the marked monster, from any hero, gain "Damage per stack" x counter.
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }

  DskOnGroundPartFXObj* GetGroundEffect() const { return groundEffect_.Get(); }
  bool NeedsVisualRefresh() const { return refreshVisual_; }

 private:
  void RebuildGroundEffect(DskDungeon* arena);
  void FinishGroundEffect();

  bool refreshVisual_ = true;
  Vyr::StrongRef<DskOnGroundPartFXObj> groundEffect_;
};

// Changes the mark at the start of the heroes' turn, or at the end of the round with "At end round".
class DskModifyMarkAtTurnBeginInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskModifyMarkAtTurnBeginInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // Whether the influence acted.
  virtual bool ModifyMark(DskDungeon* arena) = 0;
  // The phase the influence acts in.
  int32_t ActingPhase() const;
  std::string MarkName() const;

 protected:
  // Adds this counter's stacks to the living marked monster's mark; false without one.
  bool IncrementMark(DskDungeon* arena, DskInfluenceInstanceBase** found = nullptr);
};

class DskIncrementMarkInfluence : public DskModifyMarkAtTurnBeginInfluence {
  VYR_DECLARE_CLASS(DskIncrementMarkInfluence)
 public:
  using DskModifyMarkAtTurnBeginInfluence::DskModifyMarkAtTurnBeginInfluence;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  bool ModifyMark(DskDungeon* arena) override { return IncrementMark(arena); }
};

// Marks a random monster while no monster is marked.
class DskMarkRandomMonsterInfluence : public DskModifyMarkAtTurnBeginInfluence {
  VYR_DECLARE_CLASS(DskMarkRandomMonsterInfluence)
 public:
  using DskModifyMarkAtTurnBeginInfluence::DskModifyMarkAtTurnBeginInfluence;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  bool ModifyMark(DskDungeon* arena) override { return MarkRandomMonster(arena); }
  bool MarkRandomMonster(DskDungeon* arena);
  // The peers' half: the presentation, and the mark where the board decides.
  virtual void DecodeRemote_Impl(DskDungeon* arena);

  uint32_t GetMarkedMonsterId() const { return markedMonsterId_; }

 protected:
  uint32_t markedMonsterId_ = 0;
};

// Adds to the mark when a living monster carries it, else marks a random monster.
class DskMarkOrIncrementMarkInfluence : public DskMarkRandomMonsterInfluence {
  VYR_DECLARE_CLASS(DskMarkOrIncrementMarkInfluence)
 public:
  using DskMarkRandomMonsterInfluence::DskMarkRandomMonsterInfluence;
  bool ModifyMark(DskDungeon* arena) override;
  void DecodeRemote_Impl(DskDungeon* arena) override;
};

class DskMonsterObj;

// When the marked monster dies the mark moves to another monster, one stack richer for every
// influence of this kind in the battle.
class DskTransferMarkOnMonsterDeathInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskTransferMarkOnMonsterDeathInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;
};
