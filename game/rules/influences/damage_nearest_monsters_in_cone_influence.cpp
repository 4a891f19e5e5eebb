/*
 * Hits monsters in cones that start at the arena centre and point at the nearest monsters.
 * SelectTargets stores the ids of those monsters in selection_; Execute looks each one up again,
 * skips the ones no longer found, and queues a hit on the living monsters inside its cone. GetCone
 * builds the shape for both the drawn marker and the hit test, so what the player sees and what is
 * hit come from the same numbers.
 */
#include "game/rules/influences/damage_nearest_monsters_in_cone_influence.h"

#include <numbers>
#include <vector>

#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "game/rules/presentation/cone_renderer_obj.h"
#include "game/rules/presentation/floor_outline_objs.h"

using namespace DskInfluenceSupport;
using namespace DskAreaContraptionsShared;

namespace {
constexpr const char* kConeWidth = "Cone width";
constexpr const char* kConeLength = "Cone length";
constexpr const char* kPiercing = "Piercing";
}  // namespace

VYR_CLASS(DskDamageNearestMonstersInConeInfluence, DskModifyMonstersOnTurnBeginInfluence)

void DskDamageNearestMonstersInConeInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskModifyMonstersOnTurnBeginInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kMonsterCount));
  DeclareParam(influenceClass, new ParamObjectConeWidth(kConeWidth));
  DeclareParam(influenceClass, new ParamObjectConeLength(kConeLength));
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
  DeclareParam(influenceClass, new ParamObjectBool(kPiercing));
}

// Width and length parameters are type codes that ConeWidth and ConeLength turn into sizes; code 1
// is the fallback for both. The cone is worked out from the monster's position at the time of the
// call, not at selection.
DskAreaContraption::Cone DskDamageNearestMonstersInConeInfluence::GetCone(DskDungeon* arena, uint32_t id) const {
  DskInfluenceClass* cls = GetInfluenceClass();
  const uint8_t width = cls ? cls->GetParamValue<ParamObjectConeWidth>(kConeWidth, 1) : 1;
  const uint8_t length = cls ? cls->GetParamValue<ParamObjectConeLength>(kConeLength, 1) : 1;
  const DskDungeonSpace& space = arena->GetSpace();
  return DskAreaContraption::ConeTowards(space.GetCentreX(), space.GetCentreY(), DskAreaContraption::ConeWidth(width),
                                         DskAreaContraption::ConeLength(length), FindMonster(arena, id));
}

void DskDamageNearestMonstersInConeInfluence::SelectTargets(DskDungeon* arena) {
  selection_.clear();
  std::vector<DskMonsterObj*> candidates = LivingMonsters(arena);
  // The order decides who is picked: the sort must come before AppendTargets, which is given the
  // count (3 by default).
  SortByCentreDistance(arena, candidates, true);
  AppendTargets(candidates, GetParamInt(kMonsterCount, 3));
}

void DskDamageNearestMonstersInConeInfluence::PlaceCone(DskDungeon* arena, const DskAreaContraption::Cone& cone) {
  Vyr::StrongRef<DskConeRendererObj> marker(new DskConeRendererObj());
  marker->SetApex(cone.originX, cone.originY);
  marker->directionX = cone.directionX;
  marker->directionY = cone.directionY;
  marker->width = cone.angle;
  // An inner radius of 0 makes the drawn cone begin right at its apex.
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
  // Piercing is on unless the parameter turns it off; 0 means a hit without flags.
  const uint8_t flags = GetParamBool(kPiercing, true) ? DskMonsterHitController::kPiercing : 0;
  for (uint32_t id : selection_) {
    DskMonsterObj* target = FindMonster(arena, id);
    if (!target) continue;
    TriggerOn(arena, target);
    for (uint32_t marked : selection_) PlaceCone(arena, GetCone(arena, marked));
    const DskAreaContraption::Cone cone = GetCone(arena, id);
    // The target gets no special treatment: it is hit only if it passes the cone test like the
    // rest. Cones are handled one after another, so a monster standing in two of them gets two
    // hits, 2 + 2 with the default damage.
    for (DskMonsterObj* victim : LivingMonsters(arena))
      if (DskAreaContraption::IsInCone(cone, victim->x, victim->y, victim->radius))
        QueueHit(victim, damage, flags, kSwoosh);
  }
}
