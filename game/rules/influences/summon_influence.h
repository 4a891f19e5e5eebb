#pragma once
// Summons monsters for its owner: whenever the counter is 1 or more, the next frame on the deciding
// board brings that many monsters of the listed classes near an origin and sets the counter back to
// 0. Pushing another instance of the class raises the counter and so queues more summons.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskMonsterClass;

class DskSummonInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskSummonInfluence)
 public:
  // Draws allowed per monster asked for, so unknown names cannot loop for ever.
  static constexpr int64_t kDrawsPerMonster = 5;
  // How far below the anchor point the origin lies, in view units.
  static constexpr float kAnchorDrop = 50.0f;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return true; }
  bool IsShownInBar() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  // Summons on the deciding board only; the base's per-frame work does not apply.
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // The whole summon of `count` monsters; the number of monsters made.
  int32_t SpawnMonsters(DskDungeon* arena, int32_t count);
  // Up to `count` classes drawn from "Monster types", with at most 5 x count draws.
  std::vector<DskMonsterClass*> ChooseMonsterClasses(int32_t count);
  // (spot, index into the classes) for each class that found a spot.
  std::vector<std::pair<Vyr::Point2D<float>, int32_t>> FindPlacements(DskDungeon* arena, Vyr::Point2D<float> origin,
                                                                       const std::vector<DskMonsterClass*>& classes);
  // The anchor point brought onto the board, or the arena centre without one.
  Vyr::Point2D<float> GetOrigin(DskDungeon* arena);
};
