#pragma once
// What the battle's own movers share: the easing curves, the portion of a phase that has run, the
// wobble of a drawn body part and the teleport sound.
#include <numbers>

#include "engine/anim/hier_body_part.h"
#include "engine/core/geometry.h"

namespace DskBattleMoversShared {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kAppearSound = "sound_emw\\teleport_app.ogg";
// S, the quadratic ease in and out, and K, the ease-out that overshoots.
float S(float x);
float K(float x);
// x over d; a phase of no length has already run its course (no division by 0).
float Portion(float x, float d);
// The wobble of the body part a record draws; a record whose part cannot be reached wobbles as a new
// part does.
struct Wobble {
  float phase = 0.0f;
  float amplitude = 3.5f;
  float frequency = 1.0f;
};
Wobble WobbleOf(const Vyr::HierBodyPart* part);
void PlayTeleportSound(const char* name, Vyr::Point2D<float> at);

}  // namespace DskBattleMoversShared
