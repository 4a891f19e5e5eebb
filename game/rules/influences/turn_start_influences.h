#pragma once
// Influences that change the battlefield when the heroes' turn starts: monsters pushed away from or
// pulled towards a hero, devourers switching between devouring and their attack, heals after a
// hero lost HP and a one-off heal.
#include <cstdint>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// On a hero: at every turn start up to counter monsters of the hero's sector are pushed from the
// near ring to the far band ("Push") or pulled from the far ring to the near band ("Pull"), each
// optionally hit for "Damage" and stunned.
class DskMoveMonsterInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskMoveMonsterInfluence)
 public:
  static constexpr float kMoveSpeed = 4.0f;
  static constexpr float kPresentationTime = 1.0f;
  static constexpr uint32_t kSwooshKind = 14;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // The monsters the next move would pick from.
  std::vector<DskMonsterObj*> FindCandidates(DskDungeon* arena);

 private:
  void Move(DskDungeon* arena);
};

class DskMonsterActionDevour;
class DskMonsterActionBase;

// Global: while the heroes' turn runs, every devourer whose intent is not its devour action switches
// to it as soon as there is prey (remembering its intent), and back when the prey is gone.
class DskDevourInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskDevourInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return true; }
  // Once no devourer lives.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext) override {}

  // The living monsters of the devourer class.
  std::vector<DskMonsterObj*> FindDevourers(DskDungeon* arena);
  // Switches each devourer's intent as its prey comes and goes; only while the heroes' turn runs.
  void RefreshDevourState(DskDungeon* arena);
  // The first devour action among the class's intents, or null.
  static DskMonsterActionDevour* FindDevourAction(DskMonsterObj* monster);
  // The intent the devourer will show: the one its last queued intent choice names, else its current.
  static DskMonsterActionBase* CurrentIntent(DskMonsterObj* monster);

 private:
  int32_t lastPhase_ = 0;
};

// On a hero: at the turn start after its hero lost HP, heals the hero and/or the other heroes by
// "Heal amount (Max HP %)" of the hero's maximum HP.
class DskHealInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskHealInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  // The chosen targets' ids, then the list is cleared.
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  bool IsTriggered() const { return triggered_; }

 private:
  void ChooseTargets(DskDungeon* arena);
  void HealTargets(DskDungeon* arena);

  std::vector<Vyr::WeakRef> targets_;
  bool triggered_ = false;
};

// On a hero: heals "Heal amount" at the first turn start it sees, then leaves after its first
// execution phase whichever it was.
class DskRedCapInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskRedCapInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

 private:
  bool done_ = false;
};
