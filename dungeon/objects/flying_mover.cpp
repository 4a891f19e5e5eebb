/*
 * Lifts, bobs and sways a flying figure. Update advances the phase and eases the height towards
 * its target; Apply turns the two into noise and sine offsets on the draw records. The five floats
 * are saved, so a loaded flier goes on from the same phase and height.
 */
#include "dungeon/objects/flying_mover.h"

#include <cmath>
#include <numbers>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_body_part.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"

using EmwMoverFrame::BodyPartOf;

namespace {
Vyr::RefObj* CreateFlying() { return new EmwFlyingMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwFlyingMover, "EmwFlyingMover", nullptr, &CreateFlying, nullptr, nullptr,
                    VYR_BASE(EmwFlyingMover, Vyr::HierMover))

EmwFlyingMover::EmwFlyingMover(float speedMulti_) : phase(Vyr::FxRandom(-5000.0f, -4000.0f)), speedMulti(speedMulti_) {}

void EmwFlyingMover::Update(float dt) {
  HierMover::Update(dt);
  phase += dt * speedMulti;
  const float gap = targetHeight - height;
  // Each step covers a share of the gap: a gap of 10 at rate 1 and dt 0.1 moves by 1. The test
  // below snaps to the target when a long frame would overshoot it.
  const float step = gap * followRate * dt;
  height = std::fabs(step) >= std::fabs(gap) ? targetHeight : height + step;
}

void EmwFlyingMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float kt = followRate * phase;
  float drift = height / 2.0f;
  // The follow rate also scales the noise time, so a figure that follows faster drifts faster too.
  if (drift > 0.1f) drift *= Vyr::PerlinNoise3D(kt, 666.0f - 0.666f * kt, 0.1f * kt);
  float hover = height;
  if (hover > 0.1f) hover *= Vyr::PerlinNoise3D(-kt, 0.2f * kt, 333.0f - 0.333f * kt);
  const float k = EaseFactor();
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    // Parts of render pass 0 get half the sideways drift and neither bob nor rise.
    if (part && part->m_RenderPass == 0) {
      record.x += drift / 2.0f;
    } else {
      const float frequency = part ? part->m_BobFrequency : 1.0f, bobPhase = part ? part->m_BobPhase : 0.0f;
      const float amplitude = part ? part->m_BobAmplitude : 3.5f;
      const float w = std::sin(phase * frequency + bobPhase) * amplitude;
      // Subtracting moves the part up. The ease factor scales only this vertical offset, not the
      // drift.
      record.y -= (w + hover) * k;
      record.x += drift;
    }
  }
}

bool EmwFlyingMover::Serialize(Vyr::ObjectSerializator* serializator) {
  return HierMover::Serialize(serializator) &&
         EmwMoverFrame::SerializeFloats(serializator, {&phase, &speedMulti, &height, &targetHeight, &followRate});
}
