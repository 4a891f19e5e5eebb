/*
 * Strengthens a monster when another one dies in its section and ring. Both kill hooks pass the
 * other monster through Neighbour and so share one condition: OnCardKillsMonster only sets the
 * active state, while OnMonsterKilled plays the effects and queues the strength.
 */
#include "game/rules/influences/amok_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/kill_influences.h"
#include "game/rules/influences/kill_rules.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskKillInfluencesShared;

namespace {
constexpr const char* kUseDefaultFx = "Use default fx";
}  // namespace

VYR_CLASS(DskAmokInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

void DskAmokInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kUseDefaultFx));
}

DskMonsterObj* DskAmokInfluence::Neighbour(DskDungeon* arena, DskMonsterObj* other) {
  DskMonsterObj* own = FindMonster(arena, GetLinkedCharacterId());
  // The monster's own death does not count, nor does a kill that comes after it has died itself.
  if (!own || !other || own == other || own->IsDead()) return nullptr;
  return DskKillRules::SameSectionAndRing(arena, own, other) ? own : nullptr;
}

void DskAmokInfluence::OnCardKillsMonster(DskCharacterObj*, DskMonsterObj* monster, DskCardContext context) {
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  SetActive(Neighbour(arena, monster) != nullptr);
}

void DskAmokInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj*, DskCardContextCache*) {
  DskMonsterObj* own = Neighbour(arena, monster);
  if (!own) return;
  // Keeps this object alive through the two calls below, since its counter and parameter are read
  // after them.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  // Only the server queues the strength; other peers stop after the effects and the notice.
  if (arena->IsServer()) QueueStrength(own, GetCounter(), GetParamBool(kUseDefaultFx, true));
}
