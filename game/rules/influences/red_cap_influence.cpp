/*
 * Heals the linked hero at turn start and then marks itself for removal. BeginExecute starts the
 * presentation and queues the heal, ExecuteStep sets done_ once the timer has run out, and
 * ShouldBeRemoved reports it.
 */
#include "game/rules/influences/red_cap_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kHealAmount = "Heal amount";
}  // namespace

VYR_CLASS(DskRedCapInfluence, DskInfluenceInstanceBase)

void DskRedCapInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHealAmount));
}

bool DskRedCapInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return done_ || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskRedCapInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  presentationTimer_.Set(kPresentationTime);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  // The effects above run wherever the phase is executed, but the heal is queued only by the
  // machine that plays the hero.
  if (hero && hero->authoritative) QueueHP(hero, GetParamInt(kHealAmount, 1), true);
}

bool DskRedCapInfluence::ExecuteStep(const DskInfluenceStep& step) {
  // No phase is checked here, so completing any phase sets done_, even one that BeginExecute
  // ignored.
  if (!presentationTimer_.CountDown(step.frameTime)) return false;
  done_ = true;
  return true;
}
