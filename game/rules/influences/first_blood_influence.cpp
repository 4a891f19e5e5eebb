/*
 * Heals the owner on a kill and sets the counter to 0, which turns the influence off until
 * something raises the counter again. Init copies the params into fields that the kill hook reads.
 */
#include "game/rules/influences/first_blood_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kHealAmount = "Heal amount";
// Spelled with a capital "E", unlike the similar param of the flambeau influence.
constexpr const char* kDefaultEffect = "Default Effect";
}  // namespace

VYR_CLASS(DskFirstBloodInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

void DskFirstBloodInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  healAmount_ = GetParamInt(kHealAmount, 0);
  defaultEffect_ = GetParamBool(kDefaultEffect, false);
}

void DskFirstBloodInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHealAmount));
  DeclareParam(influenceClass, new ParamObjectBool(kDefaultEffect));
}

void DskFirstBloodInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj* killer,
                                             DskCardContextCache*) {
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  if (GetCounter() == 0 || !hero || hero->id != GetLinkedCharacterId()) return;
  // Holds this instance through the notifications, since the fields and the counter are still used
  // after them.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  // Peers without authority over the hero show the effects only; the heal and the spent counter
  // are left to the one that has it.
  if (!hero->authoritative) return;
  QueueHP(hero, healAmount_, defaultEffect_);
  SetCounter(0);
}
