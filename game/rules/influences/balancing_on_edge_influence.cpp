/*
 * Gives a hero below its health threshold extra cards, extra mana and lower health costs. Each
 * Modify method asks Applies afresh, so the bonuses come and go with the hero's health, and
 * otherwise hands back the value it was given. BeginExecute grants nothing; it only presents the
 * influence at turn start.
 */
#include "game/rules/influences/balancing_on_edge_influence.h"

#include <algorithm>

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/health_damage_influences.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;
using namespace DskHealthDamageInfluencesShared;

namespace {
constexpr const char* kExtraDraw = "Additional card draw";
constexpr const char* kExtraMana = "Additional mana";
}  // namespace

VYR_CLASS(DskBalancingOnEdgeInfluence, DskOnHPBelowThresholdInfluence, IModifyBeginTurnDrawInfluence,
          IModifyHPLossCostInfluence, IModifyManaInfluence)

void DskBalancingOnEdgeInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kHPPercentage));
  DeclareParam(influenceClass, new ParamObjectInt(kExtraDraw));
  DeclareParam(influenceClass, new ParamObjectInt(kExtraMana));
}

bool DskBalancingOnEdgeInfluence::Applies(DskDungeon* arena, DskCharacterObj* hero) {
  // ModifyTurnDraw has no arena to pass, so a null one stands for the current arena.
  return hero && hero->id == GetLinkedCharacterId() && IsBelowThreshold(arena ? arena : DskDungeon::GetCurrentArena());
}

void DskBalancingOnEdgeInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Cleared first, so that the early returns below leave no presentation time from a previous run.
  presentationTimer_.Set(0.0f);
  DskDungeon* arena = ArenaOf(execution.controller);
  if (execution.phase != PHASE_TURN_START || !IsBelowThreshold(arena)) return;
  if (GetParamInt(kExtraDraw, 1) == 0 && GetParamInt(kExtraMana, 1) == 0) return;
  presentationTimer_.Set(kPresentationTime);
  NotifyUsed();
  TriggerOwnerEffects(arena);
}

int32_t DskBalancingOnEdgeInfluence::ModifyTurnDraw(DskCharacterObj* hero, int32_t count) {
  // The sum is formed in 64 bits, as adding 1 to the largest int32_t would overflow before
  // Saturate could limit it.
  return Applies(nullptr, hero) ? Saturate(int64_t(count) + GetParamInt(kExtraDraw, 1)) : count;
}

int32_t DskBalancingOnEdgeInfluence::ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) {
  return Applies(arena, hero) ? Saturate(int64_t(mana) + GetParamInt(kExtraMana, 1)) : mana;
}

// A cost is never lowered below nothing: a negative HP cost would heal.
int16_t DskBalancingOnEdgeInfluence::ModifyHPLossCost(DskCardContext context, int16_t cost) {
  if (!Applies(context.dungeon, context.character)) return cost;
  // A cost of 3 with a counter of 5 gives 0, not -2. The upper bound keeps the result within
  // int16_t should a negative counter raise the cost.
  return static_cast<int16_t>(std::clamp<int64_t>(int64_t(cost) - GetCounter(), 0, 32767));
}
