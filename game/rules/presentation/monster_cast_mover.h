#pragma once
// Lifts a casting monster `height` units into a slow hover while its shadow shrinks, fades and slides
// away: up over `rise`, hovering for `hold`, down over `fall`.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/ref_obj.h"

class DskMonsterCastMover : public Vyr::HierMover, public EmwMoverPool<DskMonsterCastMover, 4> {
  VYR_DECLARE_CLASS(DskMonsterCastMover)
 public:
  explicit DskMonsterCastMover(float height = 32.0f, float rise = 1.0f, float hold = 4.0f, float fall = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float elapsed = 0.0f;
  float height, rise, hold, fall;
};
