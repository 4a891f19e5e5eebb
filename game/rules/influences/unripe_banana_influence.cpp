/*
 * Turns a hero's leftover mana into block when the heroes' turn ends. The executing path and the
 * stream path both put the same question to Acts, so the show appears under the same conditions on
 * either. Only BeginExecute queues block, and only on a hero marked authoritative.
 */
#include "game/rules/influences/unripe_banana_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kBlockEffect = "Block effect";
constexpr const char* kManaEffect = "Mana effect";
constexpr const char* kBlockMultiplier = "Block multiplier";
}  // namespace

VYR_CLASS(DskUnripeBananaInfluence, DskInfluenceInstanceBase)

void DskUnripeBananaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kBlockEffect));
  DeclareParam(influenceClass, new ParamObjectBool(kManaEffect));
  DeclareParam(influenceClass, new ParamObjectInt(kBlockMultiplier));
}

// Needs the heroes' turn end in a ready arena and a linked hero with at least 1 mana; at 0 mana
// not even the owner effects play.
bool DskUnripeBananaInfluence::Acts(const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterDungeonComponent* piles = PilesOf(FindHero(arena, execution.linkedCharacterId));
  return arena && arena->IsArenaReady() && execution.phase == PHASE_HEROES_TURN_END && piles && piles->mana > 0;
}

void DskUnripeBananaInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  acting_ = Acts(execution);
  if (!acting_) return;
  presentationTimer_.Set(kPresentationTime);
  NotifyUsed();
  DskDungeon* arena = ArenaOf(execution.controller);
  TriggerOwnerEffects(arena);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (!hero || !hero->authoritative) {
    return Vyr::Fail<void>("UnripeBananaInfluence -> Local character nullptr or not owned");
  }
  // With the default multiplier of 4, 3 leftover mana queue 12 block. The mana is read here, not
  // spent.
  QueueBlock(hero, PilesOf(hero)->mana * GetParamInt(kBlockMultiplier, 4), GetParamBool(kBlockEffect, true));
}

// Answers true at once when BeginExecute did not act, so an idle phase waits for no presentation
// time.
bool DskUnripeBananaInfluence::ExecuteStep(const DskInfluenceStep& step) {
  return !acting_ || presentationTimer_.CountDown(step.frameTime);
}

// Takes nothing from the stream: the decision is made again from the board, so the hero's mana
// must still be there when this runs.
void DskUnripeBananaInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (!Acts(execution)) return;
  NotifyUsed();
  TriggerOwnerEffects(ArenaOf(execution.controller));
}
