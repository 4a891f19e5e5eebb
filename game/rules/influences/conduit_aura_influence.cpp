/*
 * Turns card draws into strikes on the nearest monsters. OnCardDrawn only adds to a count, and
 * Tick passes that count to StrikeNearest, so the strikes start from the tick and not from inside
 * the draw.
 */
#include "game/rules/influences/conduit_aura_influence.h"

#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;
using namespace DskOnDrawCardInfluenceShared;

VYR_CLASS(DskConduitAuraInfluence, DskOnDrawCardInfluence)

void DskConduitAuraInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskOnDrawCardInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kDamageMultiplier));
  DeclareParam(influenceClass, new ParamObjectInt(kNumberOfMonsters));
}

// Two draws between ticks raise the count by 2, so neither is lost.
void DskConduitAuraInfluence::OnCardDrawn(DskDungeon*) { ++pendingStrikes_; }

void DskConduitAuraInfluence::Tick(IDskRunningBattle* controller) {
  StrikeNearest(this, ArenaOf(controller), pendingStrikes_);
  DskOnDrawCardInfluence::Tick(controller);
}
