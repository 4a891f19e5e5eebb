/*
 * Multiplies the scale of a figure's draw records by a factor that rises, holds and falls with
 * time. Update advances the clock and marks the mover dead, while Apply only reads the clock.
 */
#include "game/rules/presentation/xy_scale_mover.h"

#include <algorithm>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "game/rules/presentation/battle_movers.h"

using namespace DskBattleMoversShared;

namespace {
Vyr::RefObj* CreateXYScale() { return new DskXYScaleMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskXYScaleMover, "DskXYScaleMover", nullptr, &CreateXYScale, nullptr, nullptr,
                    VYR_BASE(DskXYScaleMover, Vyr::HierMover))

DskXYScaleMover::DskXYScaleMover(float sx_, float sy_, float rise_, float hold_, float fall_)
    : sx(sx_), sy(sy_), rise(rise_), hold(hold_), fall(fall_) {}

void DskXYScaleMover::Update(float dt) {
  EmwMoverFrame::StepWeight(*this, dt);
  // Checked before the step: the mover lives one frame past its end.
  if (elapsed >= rise + hold + fall) dead = 1;
  elapsed += dt;
}

void DskXYScaleMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  // Stays 1 through the hold, when neither branch below applies.
  float k = 1.0f;
  if (elapsed <= rise)
    k = K(Portion(elapsed, rise));
  else if (elapsed > rise + hold)
    k = 1.0f - K(std::min(Portion(elapsed - rise - hold, fall), 1.0f));
  // Blends from 1 towards the target: sx 1.5 at k 0.5 gives 1.25, and k 0 leaves the figure
  // unchanged.
  const float fx = (sx - 1.0f) * k + 1.0f, fy = (sy - 1.0f) * k + 1.0f;
  for (Vyr::HierDrawRecord& record : records) {
    // Multiplied rather than assigned, so scale already in the record is kept.
    record.scale_x *= fx;
    record.scale_y *= fy;
  }
}
