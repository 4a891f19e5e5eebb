/*
 * Turns a hit that leaves block standing into stamina for the hero.
 */
#include "game/rules/influences/padded_shield_influence.h"

#include "game/rules/influences/hero_damage_influences.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

using namespace DskHeroDamageInfluencesShared;

VYR_CLASS(DskPaddedShieldInfluence, DskOnBlockLeftInfluence)

void DskPaddedShieldInfluence::OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj*, int32_t, int32_t) {
  // This reference keeps the object alive through the notifications, because the counter is read
  // only after them.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  TriggerOwnerEffects(BoardOf(arena));
  GiveStamina(BoardOf(arena), hero, GetCounter());
}
