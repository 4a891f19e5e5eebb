/*
 * Shakes a struck figure with noise and fades a tint out along with the shake. Update moves the
 * noise clock and counts the remaining part down, and Apply works out one offset per call, so the
 * figure shakes as a whole.
 */
#include "dungeon/objects/hit_mover.h"

#include <cmath>
#include <numbers>

#include "dungeon/objects/action_movers.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/app/app_hooks.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"

using namespace EmwActionMoversShared;

namespace {
Vyr::RefObj* CreateHit() { return new EmwHitMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwHitMover, "EmwHitMover", nullptr, &CreateHit, nullptr, nullptr,
                    VYR_BASE(EmwHitMover, Vyr::HierMover))

EmwHitMover::EmwHitMover(float strength_, float rate_, Vyr::Color color_)
    : strength(strength_), rate(rate_), noiseTime(Vyr::FxUniform() * 20.0f), color(color_) {}

void EmwHitMover::Update(float dt) {
  noiseTime += dt * 50.0f;
  EmwMoverFrame::StepCountdown(*this, remaining, rate, dt);
}

void EmwHitMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float n = noiseTime;
  // The sign of strength only chooses the kind of tint, so the shake uses its size. A strength of
  // 0 gives a tint without a shake.
  const float g = Vyr::EaseInOutQuad(remaining) * std::fabs(strength);
  const float dx = Vyr::PerlinNoise3D(n, 0.5f * n, 0.33f * n);
  const float dy = Vyr::PerlinNoise3D(0.3f - 0.33f * n, n + 0.2f, 0.5f * n + 0.1f);
  // 1 when the hit starts, 0 when it ends.
  const float o = (std::cos(remaining * kPi - kPi) + 1.0f) / 2.0f;
  for (Vyr::HierDrawRecord& record : records) {
    record.x += dx * g;
    // Vertical shake is half as strong: with g = 4, a noise value of 1 moves x by 4 and y by 2.
    record.y += dy * 0.5f * g;
    // Skipped only after the offset, so shadows follow the shake but keep their colour.
    if (EmwMoverFrame::IsShadowPart(record, instance)) continue;
    if (strength > 0.0f)
      EmwMoverFrame::TintToward(record.color, color, o);
    else
      record.flash_color = Vyr::Color::Lerp(record.flash_color, color, o);
  }
}
