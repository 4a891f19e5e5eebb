/*
 * Rewards the linked hero with two resources that are themselves influences, counted and added by
 * name. OnCardKillsMonster only marks this influence active; the reward comes through
 * OnMonsterKilled or Activate, which both end in Grant. Grant shows the use wherever it runs, but
 * adds resources only where the hero is authoritative.
 */
#include "game/rules/influences/buffalo_influence.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/kill_rules.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kScrewsThreshold = "Screws treshold";
constexpr const char* kScrewsToAdd = "Screws to add";
constexpr const char* kCrystalsThreshold = "Crystals treshold";
constexpr const char* kCrystalsToAdd = "Crystals to add";
}  // namespace

VYR_CLASS(DskBuffaloInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence, ICardActivable)

bool DskBuffaloInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskBuffaloInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kScrewsThreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kScrewsToAdd));
  DeclareParam(influenceClass, new ParamObjectInt(kCrystalsThreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kCrystalsToAdd));
}

void DskBuffaloInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext) {
  // A null monster counts as not summoned, here and in OnMonsterKilled.
  if (hero && hero->id == GetLinkedCharacterId() && !(monster && monster->IsSummoned())) SetActive(true);
}

void DskBuffaloInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                                          DskCardContextCache*) {
  // The cast gives null for a killer that is not a hero, and such a kill earns nothing.
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  if (!hero || hero->id != GetLinkedCharacterId() || (monster && monster->IsSummoned()) ||
      !DskKillRules::AcceptsKills(arena))
    return;
  Grant(arena, hero);
}

void DskBuffaloInfluence::Activate(DskCardContext context) {
  // The context may come without an arena, so the current one stands in. The hero is looked up by
  // the linked id, not taken from the context.
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  if (DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId())) Grant(arena, hero);
}

void DskBuffaloInfluence::Grant(DskDungeon* arena, DskCharacterObj* hero) {
  // Keeps this object alive until the function returns, since the effects and added influences
  // below run other code that might release it.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  if (!hero->authoritative) return;
  DskInfluenceController* controller = arena ? arena->GetInfluenceController() : nullptr;
  struct Resource {
    const char* name;
    const char* toAdd;
    const char* threshold;
  };
  // Each resource is judged on its own, so a hero with enough screws can still receive crystals.
  for (const Resource& resource : {Resource{"screws", kScrewsToAdd, kScrewsThreshold},
                                   Resource{"crystals", kCrystalsToAdd, kCrystalsThreshold}}) {
    // Adding 2 with a counter of 3 gives 6. The product is 64 bits wide and is capped at INT32_MAX
    // when it is passed on.
    const int64_t amount = int64_t(GetParamInt(resource.toAdd, 0)) * GetCounter();
    if (amount < 1 || !controller) continue;
    const int32_t held = controller->CountInfluence(resource.name, hero->id, DskInfluenceController::COUNT_SUM_COUNTERS);
    // The threshold is compared with what is held before the addition and does not cap the result:
    // with a threshold of 10 and an amount of 6, a hero holding 9 ends up asking for 15 in total,
    // while one holding 10 gets nothing.
    if (held >= GetParamInt(resource.threshold, 32767)) continue;
    DskCardContext context;
    context.dungeon = arena;
    context.character = hero;
    DskInfluenceSupport::AddInfluence(resource.name, hero, context, static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX)));
  }
}
