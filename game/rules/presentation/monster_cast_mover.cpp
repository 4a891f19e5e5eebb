/*
 * Raises the figure's draw records and thins out its shadow on a rise, hold and fall timeline.
 * Update only moves the clock and ends the mover; Apply derives the whole pose from `elapsed`.
 */
#include "game/rules/presentation/monster_cast_mover.h"

#include <cmath>

#include "engine/anim/hier_hierarchy_instance.h"
#include "game/rules/presentation/battle_movers.h"

using namespace DskBattleMoversShared;

namespace {
Vyr::RefObj* CreateMonsterCast() { return new DskMonsterCastMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterCastMover, "DskMonsterCastMover", nullptr, &CreateMonsterCast, nullptr, nullptr,
                    VYR_BASE(DskMonsterCastMover, Vyr::HierMover))

DskMonsterCastMover::DskMonsterCastMover(float height_, float rise_, float hold_, float fall_)
    : height(height_), rise(rise_), hold(hold_), fall(fall_) {}

void DskMonsterCastMover::Update(float dt) {
  EmwMoverFrame::StepWeight(*this, dt);
  // Tested before the clock moves, so the mover dies on the update after the one that reaches the
  // total.
  if (elapsed >= rise + hold + fall) dead = 1;
  elapsed += dt;
}

void DskMonsterCastMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  float k = 1.0f;
  if (elapsed <= rise) {
    k = K(Portion(elapsed, rise));
  } else if (elapsed > rise + hold) {
    const float r = 1.0f - Portion(elapsed - rise - hold, fall);
    k = r * (2.0f - r);
  }
  // The hover bobs between 0.75 and 1 of the height, once every 2 seconds.
  const float bob = (std::cos(kPi * elapsed - kPi) + 1.0f) * 0.5f * 0.25f + 0.75f;
  const float lift = bob * height * k;
  // The shadow's remaining share, guarded against a height of 0. At k = 1 and bob 0.75 it is 0.25,
  // which shifts the shadow by -15 and -6; at bob 1 it is 0.
  const float f = height != 0.0f ? 1.0f - lift / height : 1.0f;
  for (Vyr::HierDrawRecord& record : records) {
    if (!EmwMoverFrame::IsShadowPart(record, instance)) {
      record.y -= lift;
      continue;
    }
    EmwMoverFrame::ScaleAlpha(record, f);
    record.x -= 20.0f * (1.0f - f);
    record.y -= 8.0f * (1.0f - f);
    EmwMoverFrame::ScaleBoth(record, f);
  }
}
