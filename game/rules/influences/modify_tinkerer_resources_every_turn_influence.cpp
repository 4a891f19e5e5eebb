/*
 * Trades screws and crystals of the linked hero for configured amounts of the same two resources.
 * The turn phases reach Convert through RunTurnStep, and a card reaches it through Activate.
 * Convert asks CountApplications how often each resource allows the trade, takes the smaller
 * answer, then pays and gains that many times over. The flag noManaLeft_ carries the mana state
 * seen at the monsters' turn end to the next Convert, which uses it up.
 */
#include "game/rules/influences/modify_tinkerer_resources_every_turn_influence.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/storage/file.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/contraption_influence.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kScrewsMin = "Required Screws Min";
constexpr const char* kScrewsMax = "Required Screws Max";
constexpr const char* kCrystalsMin = "Required Crystals Min";
constexpr const char* kCrystalsMax = "Required Crystals Max";
constexpr const char* kRemovedScrews = "Removed Screws";
constexpr const char* kRemovedCrystals = "Removed Crystals";
constexpr const char* kRemovedExtraScrews = "Removed Extra Screws";
constexpr const char* kRemovedExtraCrystals = "Removed Extra Crystals";
constexpr const char* kAddedScrews = "Added Screws";
constexpr const char* kAddedCrystals = "Added Crystals";
constexpr const char* kAddedExtraScrews = "Added Extra Screws";
constexpr const char* kAddedExtraCrystals = "Added Extra Crystals";
constexpr const char* kOnTurnBegin = "On Turn Begin";
constexpr const char* kOnTurnEnd = "On Turn End";
constexpr int32_t kNoMaximum = 32767;

// Presets the value, for parameters whose default must differ from the one the constructor leaves.
ParamObjectInt* IntParam(const char* name, int32_t value) {
  auto* param = new ParamObjectInt(name);
  param->value = value;
  return param;
}

ParamObjectBool* BoolParam(const char* name, bool value) {
  auto* param = new ParamObjectBool(name);
  param->value = value;
  return param;
}

// The counter of a resource as the battle counts it for the hero.
int32_t ResourceCount(DskDungeon* arena, DskCharacterObj* hero, const char* name) {
  // A missing arena, controller or hero counts as 0 of the resource, which can still satisfy a
  // minimum of 0.
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  return influences && hero
             ? influences->CountInfluence(name, hero->id, DskInfluenceController::COUNT_SUM_COUNTERS)
             : 0;
}
}  // namespace

VYR_CLASS(DskModifyTinkererResourcesEveryTurnInfluence, DskInfluenceInstanceBase, ICardActivable)

void DskModifyTinkererResourcesEveryTurnInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kScrewsMin));
  DeclareParam(influenceClass, IntParam(kScrewsMax, kNoMaximum));
  DeclareParam(influenceClass, new ParamObjectInt(kCrystalsMin));
  DeclareParam(influenceClass, IntParam(kCrystalsMax, kNoMaximum));
  for (const char* name : {kRemovedScrews, kRemovedCrystals, kRemovedExtraScrews, kRemovedExtraCrystals, kAddedScrews,
                           kAddedCrystals, kAddedExtraScrews, kAddedExtraCrystals})
    DeclareParam(influenceClass, new ParamObjectInt(name));
  DeclareParam(influenceClass, BoolParam(kOnTurnBegin, true));
  DeclareParam(influenceClass, new ParamObjectBool(kOnTurnEnd));
}

void DskModifyTinkererResourcesEveryTurnInfluence::SetCounter(int32_t value) {
  // The comparison has to come before the base call, which is what changes the counter; setting
  // the same value again isn't reported as a use.
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskModifyTinkererResourcesEveryTurnInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // A counter used up to 0 ends the influence, whatever the base class decides.
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

// Simulates the trade one application at a time on a local copy and changes no counter. With 5
// held, a minimum of 2, 2 removed each time and a counter of 3, the amount goes 5, 3, 1 and the
// result is 2. An amount above the maximum at the start gives 0, even if paying would bring it
// into range.
int32_t DskModifyTinkererResourcesEveryTurnInfluence::CountApplications(DskDungeon* arena, DskCharacterObj* hero,
                                                                         const char* resource, int32_t min,
                                                                         int32_t max, int32_t removed) {
  // With nothing removed the loop only ends at the counter.
  const int32_t counter = CounterRuns();
  if (counter < 1) return 0;
  int64_t amount = ResourceCount(arena, hero, resource);
  int32_t applications = 0;
  while (min <= amount && amount <= max) {
    amount -= removed;
    if (++applications >= counter) break;
  }
  return applications;
}

void DskModifyTinkererResourcesEveryTurnInfluence::Convert(DskDungeon* arena, DskCharacterObj* hero) {
  // Both resources must allow each application, so the smaller count wins: crystals for 3 and
  // screws for 1 make a single trade. The extra costs are not part of this check.
  const int32_t n = std::min(
      CountApplications(arena, hero, DskContraptionInfluence::kCrystals, GetParamInt(kCrystalsMin, 0),
                        GetParamInt(kCrystalsMax, kNoMaximum), GetParamInt(kRemovedCrystals, 0)),
      CountApplications(arena, hero, DskContraptionInfluence::kScrews, GetParamInt(kScrewsMin, 0),
                        GetParamInt(kScrewsMax, kNoMaximum), GetParamInt(kRemovedScrews, 0)));
  if (n > 0) {
    NotifyUsed();
    // The notice and the effects come before the authority check, so a machine that doesn't own
    // the hero shows the trade without changing its counters.
    TriggerOwnerEffects(arena);
    DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
    if (hero && hero->authoritative && influences) {
      presentationTimer_.Set(kPresentationTime);
      // Used as a factor of 0 or 1 that switches the extra amounts on only after a monsters' turn
      // that ended without mana.
      const int32_t extra = noManaLeft_ ? 1 : 0;
      struct Trade {
        const char* resource;
        const char *removed, *removedExtra, *added, *addedExtra;
      };
      const Trade trades[] = {
          {DskContraptionInfluence::kScrews, kRemovedScrews, kRemovedExtraScrews, kAddedScrews, kAddedExtraScrews},
          {DskContraptionInfluence::kCrystals, kRemovedCrystals, kRemovedExtraCrystals, kAddedCrystals,
           kAddedExtraCrystals}};
      // Both resources are paid for before either is gained, so a payment can't draw on what this
      // same trade brings in.
      for (const Trade& trade : trades) {
        DskInfluenceInstanceBase* held = influences->FindCharacterInfluence(trade.resource, hero->id);
        if (!held) continue;
        // The extra is part of each application: 2 removed plus 1 extra over 2 applications takes
        // 6. The sum and product are 64-bit so that they reach the bounding call without overflow.
        const int32_t taken = DskContentBounds::Amount(
            (int64_t(GetParamInt(trade.removed, 0)) + extra * int64_t(GetParamInt(trade.removedExtra, 0))) * n,
            GetInfluenceClassName(), trade.removed);
        // The extra cost can exceed what is held, since CountApplications ignores it, so the
        // counter stops at 0.
        held->SetCounter(std::max(0, held->GetCounter() - taken));
      }
      DskCardContext context;
      context.dungeon = arena;
      context.character = hero;
      for (const Trade& trade : trades) {
        const int32_t gained = DskContentBounds::Amount(
            (int64_t(GetParamInt(trade.added, 0)) + extra * int64_t(GetParamInt(trade.addedExtra, 0))) * n,
            GetInfluenceClassName(), trade.added);
        // Gains go through AddInfluence and not through a held counter, so a resource the hero
        // doesn't hold yet, skipped in the payment loop, can still be gained.
        if (gained > 0) DskInfluenceSupport::AddInfluence(trade.resource, hero, context, gained);
      }
    }
  }
  // Cleared even when no trade was possible, so one empty mana pool affects one Convert at most.
  noManaLeft_ = false;
}

void DskModifyTinkererResourcesEveryTurnInfluence::RunTurnStep(const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  // The mana is recorded before any conversion, so a trade in this same phase already sees it. If
  // there is none here, the flag waits for the turn start or a card. When both phases are enabled,
  // the turn end uses it up and the turn start trades without extras.
  if (execution.phase == PHASE_MONSTERS_TURN_END) {
    DskCharacterObj* figure = FindHero(arena, execution.linkedCharacterId);
    DskCharacterDungeonComponent* piles = PilesOf(figure);
    noManaLeft_ = piles && piles->mana == 0;
  }
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (!hero) return;
  if ((execution.phase == PHASE_TURN_START && GetParamBool(kOnTurnBegin, false)) ||
      (execution.phase == PHASE_MONSTERS_TURN_END && GetParamBool(kOnTurnEnd, false)))
    Convert(arena, hero);
}

void DskModifyTinkererResourcesEveryTurnInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Resets the timer left by an earlier trade; Convert sets it again only when a trade really
  // happens on the hero's own machine.
  presentationTimer_.Set(0.0f);
  RunTurnStep(execution);
}

// Nothing is read from the stream: the step is worked out again from the local state, so it
// depends on that state matching the sender's.
void DskModifyTinkererResourcesEveryTurnInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  RunTurnStep(execution);
}

// Ignores the two turn flags, so a card can trigger the trade even when both are off. The
// context's arena and character take precedence over the current arena and the linked hero.
void DskModifyTinkererResourcesEveryTurnInfluence::Activate(DskCardContext context) {
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  DskCharacterObj* hero = context.character ? context.character : FindHero(arena, GetLinkedCharacterId());
  Convert(arena, hero);
}
