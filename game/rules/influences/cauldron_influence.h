#pragma once
// A cauldron monster's influence: it shows a cauldron prop in the arena and, at every start of the
// heroes' turn, brews as many monsters as its counter, which then grows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/presentation/arena_visual_obj.h"

class DskMonsterClass;
class DskMonsterObj;

class DskCauldronInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskCauldronInfluence)
 public:
  static constexpr const char* kHierarchyParam = "Cauldron hierarchy path";
  // The prop's footprint: width, height above and below its centre line, and its downward shift.
  static constexpr float kPropFootprint[4] = {200.0f, 200.0f, 100.0f, -20.0f};
  // How far above the prop's foot the sparks leave.
  static constexpr float kSparkLift = 20.0f;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  ~DskCauldronInfluence() override;

  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  // The prop leaves with the influence.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Makes the prop once there is none.
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  // Waits for the board to settle, raises the counter once per turn, then shows the brew.
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // Queues one spark summon of `count` monsters on the cauldron monster; the number of spawns.
  int32_t SpawnMonsters(DskDungeon* arena, int32_t count);
  DskArenaVisualObj* GetProp() const;

 private:
  void MakeProp(DskDungeon* arena);
  DskMonsterObj* CauldronMonster(DskDungeon* arena) const;

  Vyr::StrongRef<DskArenaVisualObj> prop_;
  bool raisedThisTurn_ = false;
};
