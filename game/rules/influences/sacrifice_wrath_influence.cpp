/*
 * Lets a hero's patience run out into one strike against that same hero. At the end of the heroes'
 * turn both execution entry points test the patience influence's counter and hand over to
 * StrikeHero, which queues the hit, lowers the patience and sets its own counter to 0, so that
 * ShouldBeRemoved then answers true. ModifyIncomingDamage uses the same patience test, so the
 * forecast and the strike follow one condition.
 */
#include "game/rules/influences/sacrifice_wrath_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kDamage = "Damage";
constexpr const char* kPiercing = "Piercing";
constexpr const char* kPatienceName = "Sacrifice patience name";
constexpr const char* kDefaultPatience = "sacrifice_patience";
}  // namespace

VYR_CLASS(DskSacrificeWrathInfluence, DskBleedInfluence)

void DskSacrificeWrathInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
  DeclareParam(influenceClass, new ParamObjectBool(kPiercing));
  DeclareParam(influenceClass, new ParamObjectString(kPatienceName));
}

bool DskSacrificeWrathInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // The call names DskInfluenceInstanceBase directly, so a removal rule in DskBleedInfluence would
  // not apply here.
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

DskInfluenceInstanceBase* DskSacrificeWrathInfluence::FindPatience(DskDungeon* arena) {
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  return influences ? influences->FindCharacterInfluence(GetParamString(kPatienceName, kDefaultPatience),
                                                         GetLinkedCharacterId())
                    : nullptr;
}

bool DskSacrificeWrathInfluence::IsPatienceOver(DskDungeon* arena) {
  DskInfluenceInstanceBase* patience = FindPatience(arena);
  // A patience of 2 holds the strike back, while 1 lets it fall at this turn end. A null arena
  // also finds no patience and therefore counts as over.
  return !patience || patience->GetCounter() <= 1;
}

bool DskSacrificeWrathInfluence::IsPatienceOver(IDskRunningBattle* controller) {
  return IsPatienceOver(ArenaOf(controller));
}

void DskSacrificeWrathInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_HEROES_TURN_END && IsPatienceOver(execution.controller)) StrikeHero(execution);
}

void DskSacrificeWrathInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  // Nothing is read from the stream: the decision is made again from the local patience counter.
  if (execution.phase == PHASE_HEROES_TURN_END && IsPatienceOver(execution.controller)) StrikeHero(execution);
}

void DskSacrificeWrathInfluence::StrikeHero(const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  DskCharacterObj* hero = FindHero(arena, execution.linkedCharacterId);
  // The hit needs a living, authoritative hero, but the patience and the counter below change
  // either way.
  if (IsLiving(hero) && hero->authoritative)
    QueueHeroHit(arena, hero, StrikeAmount(), GetParamBool(kPiercing, false), hero->id, kSelfHitSwoosh,
                 hero->GetControllersEndTime());
  if (DskInfluenceInstanceBase* patience = FindPatience(arena)) patience->SetCounter(patience->GetCounter() - 1);
  SetCounter(0);
}

DskPredictedDamage DskSacrificeWrathInfluence::ModifyIncomingDamage(DskDungeon* arena, DskCharacterObj* hero,
                                                                    const DskPredictedDamage& predicted) {
  if (!hero || hero->id != GetLinkedCharacterId()) return predicted;
  // Without this fallback a null arena would make the patience look finished and add the strike to
  // the forecast too early.
  if (!arena) arena = DskDungeon::GetCurrentArena();
  return IsPatienceOver(arena) ? AddToForecast(predicted) : predicted;
}
