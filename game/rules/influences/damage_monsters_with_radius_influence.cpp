/*
 * Hits groups of monsters around randomly picked ones. SelectTargets stores the picked ids in
 * selection_, and Execute later turns each id back into a monster, draws the circles and queues
 * hits on the monsters in reach. Ids rather than pointers are kept between the two calls, so a
 * monster that can no longer be found is skipped. Selection has to run first, since Execute picks
 * nothing itself.
 */
#include "game/rules/influences/damage_monsters_with_radius_influence.h"

#include <numbers>
#include <vector>

#include "engine/storage/random_engine.h"
#include "game/rules/board/card_target_types.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/area_contraptions.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/circle_renderer_obj.h"
#include "game/rules/presentation/floor_outline_objs.h"

using namespace DskInfluenceSupport;
using namespace DskAreaContraptionsShared;

namespace {
constexpr const char* kRadiusType = "Radius type";
}  // namespace

VYR_CLASS(DskDamageMonstersWithRadiusInfluence, DskModifyMonstersOnTurnBeginInfluence)

void DskDamageMonstersWithRadiusInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskModifyMonstersOnTurnBeginInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kMonsterCount));
  DeclareParam(influenceClass, new ParamObjectRadiusType(kRadiusType));
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
}

// The parameter holds a type code, not a length; GetAreaRadius turns the code into the radius.
// Code 5 is used when there is no influence class and is also the fallback handed to the lookup.
float DskDamageMonstersWithRadiusInfluence::GetRadius() const {
  DskInfluenceClass* cls = GetInfluenceClass();
  const uint8_t type = cls ? cls->GetParamValue<ParamObjectRadiusType>(kRadiusType, 5) : 5;
  return DskCardTargetTypes::GetAreaRadius(type);
}

void DskDamageMonstersWithRadiusInfluence::SelectTargets(DskDungeon* arena) {
  // Without this, ids from an earlier selection would be hit again.
  selection_.clear();
  std::vector<DskMonsterObj*> candidates = LivingMonsters(arena);
  // LivingMonsters promises no random order, so the whole list is shuffled before AppendTargets
  // picks from it.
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
    if (!target) continue;
    TriggerOn(arena, target);
    for (uint32_t marked : selection_) {
      const DskMonsterObj* place = FindMonster(arena, marked);
      PlaceCircle(arena, place ? place->x : 0.0f, place ? place->y : 0.0f, radius);
    }
    // The target is hit without the circle test; the others are tested with their own radius as
    // well. Each target gets its own pass, so overlapping circles add up: with damage 3 and two
    // targets inside each other's circle, both get two hits of 3.
    for (DskMonsterObj* victim : LivingMonsters(arena))
      if (victim == target || DskAreaContraption::IsInCircle(target->x, target->y, radius, victim->x, victim->y,
                                                             victim->radius))
        QueueHit(victim, damage, 0, kSwoosh);
  }
}
