#pragma once
// The geometry of the turn-begin contraptions that hit every monster in an area around each target
// (a circle around a random monster, or a cone from the arena centre towards the monsters nearest to
// it; each has a header of its own in this folder), and the parameter names they read alike.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"

class EmwDungObj;

namespace DskAreaContraption {

// The markers' colour (ARGB) and seconds before they fade.
constexpr uint32_t kMarkerColor = 0xA4DEAD60u;
constexpr float kMarkerLife = 0.3f;

// A cone opening from `origin` along the unit vector `direction`; all zero for a missing target.
struct Cone {
  float length = 0.0f;
  float angle = 0.0f;  // full opening, radians
  float originX = 0.0f, originY = 0.0f;
  float directionX = 0.0f, directionY = 0.0f;
};

// "Cone length": 0 reaches 370, 1 reaches 750, any other choice 0.
float ConeLength(uint8_t choice);
// "Cone width": 0 opens π/4, 1 π/3, 2 π, any other choice 0.
float ConeWidth(uint8_t choice);
// The cone from (originX, originY) towards the target; a target on the origin keeps a zero direction.
Cone ConeTowards(float originX, float originY, float angle, float length, const EmwDungObj* target);
// Whether a body of radius `bodyRadius` at (x, y) reaches within `radius` of the centre.
bool IsInCircle(float centreX, float centreY, float radius, float x, float y, float bodyRadius);
// Whether a body at (x, y) lies in the cone's reach and either inside its opening or touching one of
// its two edges.
bool IsInCone(const Cone& cone, float x, float y, float bodyRadius);
// The squared distance from (x, y) to the segment from a to b.
float SquaredDistanceToSegment(float ax, float ay, float bx, float by, float x, float y);

}  // namespace DskAreaContraption

namespace DskAreaContraptionsShared {

constexpr const char* kMonsterCount = "Monster count";
constexpr const char* kDamage = "Damage";

}  // namespace DskAreaContraptionsShared
