/*
 * Lifts a figure off its shadow while it casts. Update runs the clock and the optional countdown,
 * and Apply turns the elapsed time into one lift that raises the body parts and shrinks, fades and
 * shifts the shadow.
 */
#include "dungeon/objects/monster_cast_mover.h"

#include <cmath>
#include <numbers>

#include "dungeon/objects/action_movers.h"
#include "engine/anim/easing.h"
#include "engine/anim/hier_hierarchy_instance.h"

using EmwMoverFrame::ScaleAlpha;
using EmwMoverFrame::ScaleBoth;
using EmwMoverFrame::ShiftShadow;
using namespace EmwActionMoversShared;

namespace {
Vyr::RefObj* CreateMonsterCast() { return new EmwMonsterCastMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwMonsterCastMover, "EmwMonsterCastMover", nullptr, &CreateMonsterCast, nullptr, nullptr,
                    VYR_BASE(EmwMonsterCastMover, Vyr::HierMover))

void EmwMonsterCastMover::Update(float dt) {
  // Kill runs once per countdown, because autoKill is 0 or less from then on.
  if (autoKill > 0.0f) {
    autoKill -= dt;
    if (autoKill <= 0.0f) Kill(0.2f);
  }
  HierMover::Update(dt);
  elapsed += dt;
}

void EmwMonsterCastMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float e = elapsed, H = height;
  const float rise = e < 1.0f ? Vyr::EaseBack(e) * H : H;
  // At full ease a bob of 0 to 8 units with a 2 s period adds to a rise that settles at 24: lift
  // is 32 at 1 s (d 0, no shadow) and 24 at 2 s (d 0.25).
  const float lift = 0.25f * H * (std::cos(e * kPi - kPi) + 1.0f) / 2.0f + EaseFactor() * 0.75f * rise;
  const float d = 1.0f - lift / H;
  for (Vyr::HierDrawRecord& record : records) {
    if (!EmwMoverFrame::IsShadowPart(record, instance)) {
      record.y -= lift;
    } else {
      ScaleAlpha(record, d);
      ShiftShadow(record, 20.0f, 1.0f - d);
      ScaleBoth(record, d);
    }
  }
}

bool EmwMonsterCastMover::Serialize(Vyr::ObjectSerializator* serializator) {
  return HierMover::Serialize(serializator) && EmwMoverFrame::SerializeFloats(serializator, {&elapsed, &height});
}
