/*
 * Picks random living monsters and stuns them, or hits those that cannot be stunned. SelectTargets
 * fills selection_ and Execute works through it, so the selection has to come first. Execute shows
 * its effects on each copy of the board but queues stuns and hits for authoritative monsters only.
 */
#include "game/rules/influences/stun_monsters_on_turn_begin_influence.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/damage_monsters_on_turn_begin_influence.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/turn_begin_contraptions.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskTurnBeginContraptionsShared;

namespace {
constexpr const char* kWithAttackIntent = "With attack intent";
}  // namespace

VYR_CLASS(DskStunMonstersOnTurnBeginInfluence, DskModifyMonstersOnTurnBeginInfluence)

void DskStunMonstersOnTurnBeginInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  // The base's parameters are declared as well, so this class only adds to them.
  DskModifyMonstersOnTurnBeginInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectBool(kWithAttackIntent));
  DeclareParam(influenceClass, new ParamObjectInt(kCount));
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
}

void DskStunMonstersOnTurnBeginInfluence::SelectTargets(DskDungeon* arena) {
  selection_.clear();
  std::vector<DskMonsterObj*> candidates = LivingMonsters(arena);
  // The filter is on unless the parameter turns it off. If no monster shows an attack, the
  // candidate list ends up empty.
  if (GetParamBool(kWithAttackIntent, true))
    std::erase_if(candidates, [](DskMonsterObj* monster) { return !ShowsAttack(monster); });
  // Shuffling before the list is cut to "Count" is what makes the choice random: with 3 candidates
  // and "Count" at 2, each has the same chance of being picked.
  Vyr::Shuffle(Vyr::SharedRandomEngine(), candidates.begin(), candidates.end());
  AppendTargets(candidates, GetParamInt(kCount, 1));
}

void DskStunMonstersOnTurnBeginInfluence::Execute(DskDungeon* arena) {
  NotifyUsed();
  TriggerOwnerEffects(arena);
  const int32_t damage = GetParamInt(kDamage, 0);
  // The selection holds ids, not pointers, so a monster that has gone since it was chosen is found
  // missing and skipped.
  for (uint32_t id : selection_) {
    DskMonsterObj* monster = FindMonster(arena, id);
    if (!monster) continue;
    TriggerOn(arena, monster);
    if (!monster->authoritative) continue;
    // Stun and damage exclude each other. With the default "Damage" of 0, a monster that cannot be
    // stunned only shows the effect.
    if (monster->CanBeStunned(arena))
      QueueStun(monster);
    else if (damage > 0)
      QueueHit(monster, damage, 0, DskDamageMonstersOnTurnBeginInfluence::kSwoosh);
  }
}
