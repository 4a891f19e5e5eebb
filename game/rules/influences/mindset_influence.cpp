/*
 * Turns each card draw reported by the base class into block for the linked hero, sized by the
 * influence's counter.
 */
#include "game/rules/influences/mindset_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;
using namespace DskOnDrawCardInfluenceShared;

VYR_CLASS(DskMindsetInfluence, DskOnDrawCardInfluence)

void DskMindsetInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  // The base parameters are declared first, and the block amount is added to them.
  DskOnDrawCardInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kBlock));
}

void DskMindsetInfluence::OnCardDrawn(DskDungeon* arena) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  // Block is queued just where the hero is authoritative; a missing hero gets none. With "Block" 2
  // and counter 3, one draw queues 6.
  if (hero && hero->authoritative) QueueBlock(hero, ParamTimesCounter(kBlock, 1), true);
}
