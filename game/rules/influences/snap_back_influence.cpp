/*
 * Passes the hit's source to the shared StrikeBack helper, with the counter read at that moment as
 * the amount, and does not lower the counter itself.
 */
#include "game/rules/influences/snap_back_influence.h"

#include "game/rules/influences/hero_damage_influences.h"
#include "game/rules/influences/influence_helpers.h"

using namespace DskHeroDamageInfluencesShared;

VYR_CLASS(DskSnapBackInfluence, DskOnBlockLeftInfluence)

void DskSnapBackInfluence::OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t,
                                       int32_t) {
  StrikeBack(this, arena, hero, source, GetCounter());
}
