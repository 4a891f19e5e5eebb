/*
 * When the hero's block has absorbed damage from a monster, strikes back at that monster with the
 * absorbed amount and then gives the hero stamina.
 */
#include "game/rules/influences/third_law_influence.h"

#include "game/rules/board/battle_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/hero_damage_influences.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskHeroDamageInfluencesShared;

namespace {
constexpr const char* kInfluenceCount = "Influence count";
}  // namespace

VYR_CLASS(DskThirdLawInfluence, DskOnBlockLeftInfluence)

void DskThirdLawInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kInfluenceCount));
}

void DskThirdLawInfluence::OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t,
                                       int32_t absorbedByBlock) {
  // Damage from anything but a monster, or with no source, gives neither the strike nor the
  // stamina.
  if (!Vyr::Cast<DskMonsterObj>(source)) return;
  // Holds a reference so that this object outlives the calls below even if they lead to its
  // removal.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  StrikeBack(this, arena, hero, source, absorbedByBlock);
  // The amount comes from "Influence count", or 2 when it is not set.
  GiveStamina(BoardOf(arena), hero, GetParamInt(kInfluenceCount, 2));
}
