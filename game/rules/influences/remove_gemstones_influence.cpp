/*
 * Trades a hero's surplus gemstones for healing once, at a turn start. Init arms the counter,
 * BeginExecute clears it and makes the exchange, ExecuteStep holds the phase until the
 * presentation has run, and ShouldBeRemoved then lets the influence go. DecodeExecution shows the
 * effects of a received execution without touching HP or gemstones.
 */
#include "game/rules/influences/remove_gemstones_influence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kHealPerGemstone = "Heal per gemstone";
constexpr const char* kGemstonesLeft = "Gemstones left";
constexpr const char* kGemstonesMultiplier = "Gemstones multiplier";
}  // namespace

VYR_CLASS(DskRemoveGemstonesInfluence, DskInfluenceInstanceBase)

void DskRemoveGemstonesInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHealPerGemstone));
  DeclareParam(influenceClass, new ParamObjectInt(kGemstonesLeft));
  DeclareParam(influenceClass, new ParamObjectFloat(kGemstonesMultiplier));
}

void DskRemoveGemstonesInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  // Must not be 0, or ShouldBeRemoved would report the influence as finished before its first turn
  // start.
  SetCounter(1);
}

bool DskRemoveGemstonesInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskRemoveGemstonesInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, execution.linkedCharacterId);
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!hero || !hero->authoritative || !piles) return;
  NotifyUsed();
  SetCounter(0);
  presentationTimer_.Set(kPresentationTime);
  auto* runState = Vyr::Cast<IDskInfluenceCharacter>(hero->GetCharacterInstance());
  const int32_t gems = runState ? runState->GetGemstones() : 0;
  // The multiplier scales the count before it is rounded down: 5 gemstones at 0.5 count as 2, and
  // with 1 to be left the excess is 1.
  const int32_t excess = static_cast<int32_t>(std::floor(double(gems) * GetParamFloat(kGemstonesMultiplier, 1.0f))) -
                         GetParamInt(kGemstonesLeft, 1);
  // A hero without a run state counts 0 gemstones; with the default of 1 left that makes -1 and
  // ends here.
  if (excess < 1) return;
  const int32_t heal = std::min(excess * GetParamInt(kHealPerGemstone, 10), piles->maxHitPoints - piles->hitPoints);
  if (heal > 0) QueueHP(hero, heal, true);
  // Takes the full excess, even where the cap on missing HP made the heal smaller.
  if (runState) runState->TakeGemstones(excess);
  TriggerOwnerEffects(arena);
}

bool DskRemoveGemstonesInfluence::ExecuteStep(const DskInfluenceStep& step) {
  // The phase test comes first, so the timer counts down only during the turn start.
  return step.phase != PHASE_TURN_START || presentationTimer_.CountDown(step.frameTime);
}

void DskRemoveGemstonesInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}
