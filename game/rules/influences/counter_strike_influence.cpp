/*
 * Answers the block-left hook by passing the attack's source to the shared StrikeBack with a fixed
 * damage, 1 unless the parameter sets another. The HP lost and the blocked amount are ignored, so
 * a heavy attack gets the same answer as a light one.
 */
#include "game/rules/influences/counter_strike_influence.h"

#include "game/rules/board/battle_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/hero_damage_influences.h"
#include "game/rules/influences/influence_helpers.h"

using namespace DskHeroDamageInfluencesShared;

namespace {
constexpr const char* kDamagePerStack = "Damage returned per stack";
}  // namespace

VYR_CLASS(DskCounterStrikeInfluence, DskOnBlockLeftInfluence)

void DskCounterStrikeInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamagePerStack));
}

void DskCounterStrikeInfluence::OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t,
                                            int32_t) {
  StrikeBack(this, arena, hero, source, GetParamInt(kDamagePerStack, 1));
}
