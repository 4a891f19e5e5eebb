/*
 * Chooses monsters at one step and hits them at another. SelectTargets filters the living monsters
 * by sector if asked, puts them in order and passes them on with the wanted count; Execute then
 * walks selection_, the list of ids that links the two steps. SelectTargets therefore has to run
 * before Execute.
 */
#include "game/rules/influences/damage_monsters_on_turn_begin_influence.h"

#include <algorithm>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/turn_begin_contraptions.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskTurnBeginContraptionsShared;

namespace {
constexpr const char* kNearest = "Nearest";
constexpr const char* kFurthest = "Furthest";
constexpr const char* kPlayerSector = "Player sector";
}  // namespace

VYR_CLASS(DskDamageMonstersOnTurnBeginInfluence, DskModifyMonstersOnTurnBeginInfluence)

void DskDamageMonstersOnTurnBeginInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskModifyMonstersOnTurnBeginInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kCount));
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
  DeclareParam(influenceClass, new ParamObjectBool(kNearest));
  DeclareParam(influenceClass, new ParamObjectBool(kFurthest));
  DeclareParam(influenceClass, new ParamObjectBool(kPlayerSector));
}

void DskDamageMonstersOnTurnBeginInfluence::SelectTargets(DskDungeon* arena) {
  // Starts from an empty list, so targets of an earlier selection are not hit again.
  selection_.clear();
  std::vector<DskMonsterObj*> candidates = LivingMonsters(arena);
  if (GetParamBool(kPlayerSector, false)) {
    // Without the hero's figure there is no sector of its own, and nothing is chosen.
    DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
    const DskDungeonSpace& space = arena->GetSpace();
    const int32_t sector = hero ? space.GetSectorIndex(hero->x, hero->y) : -1;
    std::erase_if(candidates, [&](DskMonsterObj* monster) {
      return !hero || space.GetSectorIndex(monster->x, monster->y) != sector;
    });
  }
  // Both default to true, and nearest wins when both are set. The furthest order needs nearest
  // turned off, and a random choice needs both off.
  const bool nearest = GetParamBool(kNearest, true);
  const bool furthest = GetParamBool(kFurthest, true);
  if (nearest || furthest) {
    SortByCentreDistance(arena, candidates, nearest);
  } else {
    // The whole list is shuffled before the count is applied, so every remaining candidate can be
    // chosen, not just those at the front.
    Vyr::Shuffle(Vyr::SharedRandomEngine(), candidates.begin(), candidates.end());
  }
  // The count is applied after filtering and ordering. Applied earlier, it could spend places on
  // monsters outside the sector.
  AppendTargets(candidates, GetParamInt(kCount, 1));
}

void DskDamageMonstersOnTurnBeginInfluence::Execute(DskDungeon* arena) {
  NotifyUsed();
  TriggerOwnerEffects(arena);
  // The parameter is used as it stands, 5 by default; the counter does not multiply it.
  const int32_t damage = GetParamInt(kDamage, 5);
  // The selection holds ids, not pointers, and each is looked up again because a monster may be
  // gone by now. A missing one is skipped without a replacement: 3 chosen and 1 gone means 2 hits.
  for (uint32_t id : selection_) {
    DskMonsterObj* monster = FindMonster(arena, id);
    if (!monster) continue;
    TriggerOn(arena, monster);
    QueueHit(monster, damage, 0, kSwoosh);
  }
}
