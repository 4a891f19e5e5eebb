/*
 * Splits the reward for a draw in two: OnCardDrawn queues the block at once and adds a strike to
 * pendingStrikes_, which Tick passes to StrikeNearest.
 */
#include "game/rules/influences/grit_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;
using namespace DskOnDrawCardInfluenceShared;

VYR_CLASS(DskGritInfluence, DskOnDrawCardInfluence)

void DskGritInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskOnDrawCardInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kBlock));
  DeclareParam(influenceClass, new ParamObjectInt(kDamageMultiplier));
  DeclareParam(influenceClass, new ParamObjectInt(kNumberOfMonsters));
}

void DskGritInfluence::OnCardDrawn(DskDungeon* arena) {
  // Counted before the arena check, so a draw without an arena still adds its strike.
  ++pendingStrikes_;
  if (!arena) return;
  // "Block" 3 with counter 2 queues 6 for each of these heroes, not just for the one that drew.
  for (DskCharacterObj* hero : arena->GetCharacters())
    if (hero->authoritative) QueueBlock(hero, ParamTimesCounter(kBlock, 1), true);
}

void DskGritInfluence::Tick(IDskRunningBattle* controller) {
  StrikeNearest(this, ArenaOf(controller), pendingStrikes_);
  DskOnDrawCardInfluence::Tick(controller);
}
