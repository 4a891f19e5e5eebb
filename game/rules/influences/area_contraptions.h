#pragma once
// Turn-begin contraptions that hit every monster in an area around each target: a circle around a
// random monster, or a cone from the arena centre towards the monsters nearest to it.
#include <cstdint>

#include "game/rules/influences/contraption_base.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/turn_begin_contraptions.h"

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

// Chooses "Monster count" random monsters and hits every monster within "Radius type" of each.
class DskDamageMonstersWithRadiusInfluence : public DskModifyMonstersOnTurnBeginInfluence {
  VYR_DECLARE_CLASS(DskDamageMonstersWithRadiusInfluence)
 public:
  static constexpr uint32_t kSwoosh = 5;
  using DskModifyMonstersOnTurnBeginInfluence::DskModifyMonstersOnTurnBeginInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void Execute(DskDungeon* arena) override;
  void SelectTargets(DskDungeon* arena) override;
  // The size of "Radius type".
  float GetRadius() const;

 private:
  void PlaceCircle(DskDungeon* arena, float x, float y, float radius);
};

// Chooses the "Monster count" monsters nearest the arena centre and hits every monster in a cone
// from the centre towards each of them.
class DskDamageNearestMonstersInConeInfluence : public DskModifyMonstersOnTurnBeginInfluence {
  VYR_DECLARE_CLASS(DskDamageNearestMonstersInConeInfluence)
 public:
  static constexpr uint32_t kSwoosh = 9;
  using DskModifyMonstersOnTurnBeginInfluence::DskModifyMonstersOnTurnBeginInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void Execute(DskDungeon* arena) override;
  void SelectTargets(DskDungeon* arena) override;
  // The cone towards the monster of that id; all zero when the id names none.
  DskAreaContraption::Cone GetCone(DskDungeon* arena, uint32_t id) const;

 private:
  void PlaceCone(DskDungeon* arena, const DskAreaContraption::Cone& cone);
};
