/*
 * Damages the monsters inside circles or cones, with the plane geometry in free functions and two
 * influences built on it. Each influence fills selection_ with monster ids in SelectTargets;
 * Execute turns the ids back into monsters, places markers and queues hits on the living monsters
 * in each area. SelectTargets has to come first, since Execute works from the stored ids alone.
 * The areas are handled one by one, so a monster lying in two of them is hit twice.
 */
#include "game/rules/influences/area_contraptions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/storage/random_engine.h"
#include "game/rules/board/card_target_types.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/circle_renderer_obj.h"
#include "game/rules/presentation/cone_renderer_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kMonsterCount = "Monster count";
constexpr const char* kRadiusType = "Radius type";
constexpr const char* kConeWidth = "Cone width";
constexpr const char* kConeLength = "Cone length";
constexpr const char* kDamage = "Damage";
constexpr const char* kPiercing = "Piercing";
}  // namespace

VYR_CLASS(DskDamageMonstersWithRadiusInfluence, DskModifyMonstersOnTurnBeginInfluence)
VYR_CLASS(DskDamageNearestMonstersInConeInfluence, DskModifyMonstersOnTurnBeginInfluence)

// ---- geometry ----

namespace DskAreaContraption {

float ConeLength(uint8_t choice) {
  switch (choice) {
    case 0: return 370.0f;
    case 1: return 750.0f;
    default: return 0.0f;
  }
}

float ConeWidth(uint8_t choice) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (choice) {
    case 0: return pi / 4.0f;
    case 1: return pi / 3.0f;
    case 2: return pi;
    default: return 0.0f;
  }
}

Cone ConeTowards(float originX, float originY, float angle, float length, const EmwDungObj* target) {
  Cone cone;
  if (!target) return cone;
  cone.length = length;
  cone.angle = angle;
  cone.originX = originX;
  cone.originY = originY;
  cone.directionX = target->x - originX;
  cone.directionY = target->y - originY;
  const float norm = std::sqrt(cone.directionX * cone.directionX + cone.directionY * cone.directionY);
  // A target exactly on the origin has no direction, and skipping the division avoids dividing
  // zero by zero. Otherwise the vector gets length 1: an offset of (3, 4) has norm 5 and becomes
  // (0.6, 0.8).
  if (norm != 0.0f) {
    cone.directionX /= norm;
    cone.directionY /= norm;
  }
  return cone;
}

bool IsInCircle(float centreX, float centreY, float radius, float x, float y, float bodyRadius) {
  const float dx = x - centreX, dy = y - centreY;
  // The body's own radius widens the circle, so a touch is enough: a radius of 100 and a body of
  // 20 reach 120, and a distance of exactly 120 still counts. Comparing squares saves the root.
  const float reach = radius + bodyRadius;
  return dx * dx + dy * dy <= reach * reach;
}

float SquaredDistanceToSegment(float ax, float ay, float bx, float by, float x, float y) {
  const float ex = bx - ax, ey = by - ay;
  const float lengthSquared = ex * ex + ey * ey;
  // t is the place of the nearest point along the line, 0 at a and 1 at b. A segment without
  // length takes t = 0, which avoids a division by zero and measures the distance to a.
  float t = lengthSquared > 0.0f ? ((x - ax) * ex + (y - ay) * ey) / lengthSquared : 0.0f;
  // Clamping keeps the nearest point on the segment itself. From (0, 0) to (10, 0), the point (13,
  // 4) has t = 1.3, which becomes 1, and the result is 9 + 16 = 25.
  t = std::clamp(t, 0.0f, 1.0f);
  const float dx = x - (ax + t * ex), dy = y - (ay + t * ey);
  return dx * dx + dy * dy;
}

bool IsInCone(const Cone& cone, float x, float y, float bodyRadius) {
  constexpr float pi = std::numbers::pi_v<float>;
  const float px = x - cone.originX, py = y - cone.originY;
  // The reach is tested on the body's centre alone. Its radius helps it at the two side edges
  // below, but not at the far end of the cone.
  if (px * px + py * py > cone.length * cone.length) return false;
  float difference = std::atan2(py, px) - std::atan2(cone.directionY, cone.directionX);
  // Two atan2 results can differ by almost a full turn although the directions are close: 170°
  // against -170° gives 340°, which folds to -20°.
  if (difference > pi)
    difference -= 2.0f * pi;
  else if (difference < -pi)
    difference += 2.0f * pi;
  if (std::fabs(difference) <= cone.angle / 2.0f) return true;
  // A body just outside the opening still counts when it touches one of the edges.
  const float tipX = cone.directionX * cone.length, tipY = cone.directionY * cone.length;
  const float bodySquared = bodyRadius * bodyRadius;
  // The end of the axis is turned by half the opening to either side, which gives the far ends of
  // the two edges. As both edges start at the apex, a body overlapping the apex counts too, even
  // when its centre lies behind it.
  for (float half : {-cone.angle / 2.0f, cone.angle / 2.0f}) {
    const float c = std::cos(half), s = std::sin(half);
    const float edgeX = cone.originX + tipX * c - tipY * s, edgeY = cone.originY + tipX * s + tipY * c;
    if (SquaredDistanceToSegment(cone.originX, cone.originY, edgeX, edgeY, x, y) <= bodySquared) return true;
  }
  return false;
}

}  // namespace DskAreaContraption

// ---- radius ----

void DskDamageMonstersWithRadiusInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  // Declares the base class's own parameters, which this override would otherwise leave out.
  DskModifyMonstersOnTurnBeginInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kMonsterCount));
  DeclareParam(influenceClass, new ParamObjectRadiusType(kRadiusType));
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
}

float DskDamageMonstersWithRadiusInfluence::GetRadius() const {
  DskInfluenceClass* cls = GetInfluenceClass();
  const uint8_t type = cls ? cls->GetParamValue<ParamObjectRadiusType>(kRadiusType, 5) : 5;
  return DskCardTargetTypes::GetAreaRadius(type);
}

void DskDamageMonstersWithRadiusInfluence::SelectTargets(DskDungeon* arena) {
  selection_.clear();
  std::vector<DskMonsterObj*> candidates = LivingMonsters(arena);
  // The shuffle puts the candidates in random order, so that limiting them to the monster count, 1
  // by default, picks at random.
  Vyr::Shuffle(Vyr::SharedRandomEngine(), candidates.begin(), candidates.end());
  AppendTargets(candidates, GetParamInt(kMonsterCount, 1));
}

void DskDamageMonstersWithRadiusInfluence::PlaceCircle(DskDungeon* arena, float x, float y, float radius) {
  Vyr::StrongRef<DskCircleRendererObj> marker(new DskCircleRendererObj());
  marker->SetCentre(x, y);
  marker->circleRadius = radius;
  marker->color = Vyr::Color(DskAreaContraption::kMarkerColor);
  marker->fade.owner = this;
  marker->fade.life = DskAreaContraption::kMarkerLife;
  arena->InsertDungObj(marker.Get(), false);
}

void DskDamageMonstersWithRadiusInfluence::Execute(DskDungeon* arena) {
  TriggerOwnerEffects(arena);
  NotifyUsed();
  const float radius = GetRadius();
  const int32_t damage = GetParamInt(kDamage, 3);
  for (uint32_t id : selection_) {
    DskMonsterObj* target = FindMonster(arena, id);
    // An id selected earlier may no longer name a monster; its area is then left out.
    if (!target) continue;
    TriggerOn(arena, target);
    for (uint32_t marked : selection_) {
      const DskMonsterObj* place = FindMonster(arena, marked);
      PlaceCircle(arena, place ? place->x : 0.0f, place ? place->y : 0.0f, radius);
    }
    // The target is hit whatever the circle test says, the others when their body touches the
    // circle. Two targets standing in each other's circles with damage 3 are each queued two hits,
    // 6 in total.
    for (DskMonsterObj* victim : LivingMonsters(arena))
      if (victim == target || DskAreaContraption::IsInCircle(target->x, target->y, radius, victim->x, victim->y,
                                                             victim->radius))
        QueueHit(victim, damage, 0, kSwoosh);
  }
}

// ---- cone ----

void DskDamageNearestMonstersInConeInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskModifyMonstersOnTurnBeginInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kMonsterCount));
  DeclareParam(influenceClass, new ParamObjectConeWidth(kConeWidth));
  DeclareParam(influenceClass, new ParamObjectConeLength(kConeLength));
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
  DeclareParam(influenceClass, new ParamObjectBool(kPiercing));
}

DskAreaContraption::Cone DskDamageNearestMonstersInConeInfluence::GetCone(DskDungeon* arena, uint32_t id) const {
  DskInfluenceClass* cls = GetInfluenceClass();
  // Without a class or a value both choices are 1, an opening of π/3 and a length of 750. The cone
  // is built anew on each call, so it aims at where the monster stands now, not where it stood
  // when selected.
  const uint8_t width = cls ? cls->GetParamValue<ParamObjectConeWidth>(kConeWidth, 1) : 1;
  const uint8_t length = cls ? cls->GetParamValue<ParamObjectConeLength>(kConeLength, 1) : 1;
  const DskDungeonSpace& space = arena->GetSpace();
  return DskAreaContraption::ConeTowards(space.GetCentreX(), space.GetCentreY(), DskAreaContraption::ConeWidth(width),
                                         DskAreaContraption::ConeLength(length), FindMonster(arena, id));
}

void DskDamageNearestMonstersInConeInfluence::SelectTargets(DskDungeon* arena) {
  selection_.clear();
  std::vector<DskMonsterObj*> candidates = LivingMonsters(arena);
  // Sorting by distance from the arena centre has to precede the limit, 3 by default, or the
  // nearest monsters would not be the ones kept.
  SortByCentreDistance(arena, candidates, true);
  AppendTargets(candidates, GetParamInt(kMonsterCount, 3));
}

void DskDamageNearestMonstersInConeInfluence::PlaceCone(DskDungeon* arena, const DskAreaContraption::Cone& cone) {
  Vyr::StrongRef<DskConeRendererObj> marker(new DskConeRendererObj());
  marker->SetApex(cone.originX, cone.originY);
  marker->directionX = cone.directionX;
  marker->directionY = cone.directionY;
  marker->width = cone.angle;
  marker->innerRadius = 0.0f;
  marker->outerRadius = cone.length;
  marker->color = Vyr::Color(DskAreaContraption::kMarkerColor);
  marker->fade.owner = this;
  marker->fade.life = DskAreaContraption::kMarkerLife;
  arena->InsertDungObj(marker.Get(), false);
}

void DskDamageNearestMonstersInConeInfluence::Execute(DskDungeon* arena) {
  NotifyUsed();
  TriggerOwnerEffects(arena);
  const int32_t damage = GetParamInt(kDamage, 2);
  const uint8_t flags = GetParamBool(kPiercing, true) ? DskMonsterHitController::kPiercing : 0;
  for (uint32_t id : selection_) {
    DskMonsterObj* target = FindMonster(arena, id);
    if (!target) continue;
    TriggerOn(arena, target);
    for (uint32_t marked : selection_) PlaceCone(arena, GetCone(arena, marked));
    // The cone keeps its full length whatever the target's distance, so monsters in front of and
    // behind the target are hit too. The target goes through the same test as the rest.
    const DskAreaContraption::Cone cone = GetCone(arena, id);
    for (DskMonsterObj* victim : LivingMonsters(arena))
      if (DskAreaContraption::IsInCone(cone, victim->x, victim->y, victim->radius))
        QueueHit(victim, damage, flags, kSwoosh);
  }
}
