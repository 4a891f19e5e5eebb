#pragma once
// Influences that answer a hit on their hero by healing the other heroes or striking back, and
// influences that heal their hero after a won battle.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// Each HP its hero loses heals every other living hero by "Heal multiplier" of it.
class DskThreeSeashellsInfluence : public DskInfluenceInstanceBase, public IOnCharacterDamageInfluence {
  VYR_DECLARE_CLASS(DskThreeSeashellsInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                          int32_t absorbedByBlock) override;
};

// A monster that wounds its hero is hit back for "Damage multiplier" x the HP lost.
class DskFeedbackLoopInfluence : public DskInfluenceInstanceBase, public IOnCharacterDamageInfluence {
  VYR_DECLARE_CLASS(DskFeedbackLoopInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                          int32_t absorbedByBlock) override;
};

// A hero at or below "Threshold percentage" of its maximum HP at victory is healed by "Heal
// percentage" of it; lit while the hero is that low.
class DskTinyAnchorInfluence : public DskInfluenceInstanceBase, public IOnVictoryInfluence {
  VYR_DECLARE_CLASS(DskTinyAnchorInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnVictory(DskDungeon* arena) override;

 private:
  // The owner when it is a living hero low enough to be healed.
  DskCharacterObj* LowOwner(DskDungeon* arena);
};

// Heals its hero by the counter after a won battle.
class DskBandaidInfluence : public DskInfluenceInstanceBase, public IOnVictoryInfluence {
  VYR_DECLARE_CLASS(DskBandaidInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void OnVictory(DskDungeon* arena) override { Heal(arena); }
  void Heal(DskDungeon* arena);
};
