/*
 * Animates a stomping creature from one number, stompsLeft, whose fractional part is the phase of
 * the current stomp. Update counts it down at speed, and Apply picks a motion by the body type of
 * the part: a shudder, a bob with sideways jitter, or a leg lift staggered by the digit in the
 * name.
 */
#include "dungeon/objects/leg_stomp_mover.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "dungeon/objects/action_movers.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/fx/perlin_noise.h"

using EmwMoverFrame::BodyPartOf;
using namespace EmwActionMoversShared;

namespace {
Vyr::RefObj* CreateLegStomp() { return new EmwLegStompMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwLegStompMover, "EmwLegStompMover", nullptr, &CreateLegStomp, nullptr, nullptr,
                    VYR_BASE(EmwLegStompMover, Vyr::HierMover))

EmwLegStompMover::EmwLegStompMover(int32_t numStomps, int32_t numLegs_, float speed_, float scale_)
    : stompsLeft(static_cast<float>(numStomps)), numLegs(numLegs_), speed(speed_), scale(scale_) {}

void EmwLegStompMover::Update(float dt) { EmwMoverFrame::StepCountdown(*this, stompsLeft, speed, dt); }

void EmwLegStompMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float t = stompsLeft;
  const float f = t - std::floor(t);  // the phase of the current stomp
  const float k = EaseFactor() * scale;
  // Using 1 for fewer than three legs keeps a single leg from dividing by zero.
  const float divisor = numLegs < 3 ? 1.0f : static_cast<float>(numLegs - 1);
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (!part) continue;
    if (part->m_BodyType == 0) {
      // Three full swings per stomp, zero at both ends, so one stomp joins the next without a
      // jump.
      record.y += std::sin(6.0f * kPi * f) * 2.0f * k;
    } else if (part->m_BodyType == 1) {
      record.y += (std::cos(2.0f * f * kPi - kPi) + 1.0f) * 0.5f * 4.0f * k;
      record.x += Vyr::PerlinNoise3D(10.0f * t, -20.0f * t, 0.0f) * 3.0f * k;
    } else {
      const std::string& name = part->GetName();
      // The length test is what makes reading name[4] below valid.
      if (name.size() < 5 || name.compare(0, 4, "leg_") != 0) continue;
      // A fifth character that is no digit puts the leg's phase outside the stomp: it stays down.
      const float i = static_cast<float>(name[4] - '0');
      // Of 8 legs, leg 7 lifts while f is above 0.5 and leg 0 while it is below. At f = 0.25, leg
      // 0 has x = 0.5 and m = 1, and rises by 8 * k.
      const float x = std::clamp(2.0f * f - i / divisor, 0.0f, 1.0f);
      const float m = (std::cos(2.0f * kPi * x - kPi) + 1.0f) / 2.0f;
      record.y -= m * m * 8.0f * k;
    }
  }
}
