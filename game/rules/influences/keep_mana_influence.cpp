/*
 * Saves the hero's unspent mana at the end of the monsters' turn and adds a multiple of it when
 * the turn's mana is asked for. BeginExecute fills savedMana_ and ModifyTurnMana only reads it, so
 * repeated queries do not use it up. The save has to come before the turn-start phase, or an older
 * amount is carried over.
 */
#include "game/rules/influences/keep_mana_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/turn_mana_influences.h"

using namespace DskInfluenceSupport;
using namespace DskTurnManaInfluencesShared;

VYR_CLASS(DskKeepManaInfluence, DskInfluenceInstanceBase, IModifyManaInfluence)

void DskKeepManaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kMultiplier));
}

bool DskKeepManaInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // The counter serves only as a lifetime here: it does not scale the carried mana.
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskKeepManaInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* owner = FindHero(arena, execution.linkedCharacterId);
  if (!IsLiving(owner)) return;
  if (execution.phase == PHASE_MONSTERS_TURN_END) {
    if (DskCharacterDungeonComponent* piles = PilesOf(owner)) savedMana_ = piles->mana;
  } else if (execution.phase == PHASE_TURN_START && ModifyTurnMana(arena, owner, 0) > 0) {
    // Asking with mana 0 isolates the carry-over, so the effects run only when there is a bonus.
    NotifyUsed();
    TriggerOwnerEffects(arena);
  }
}

int32_t DskKeepManaInfluence::ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) {
  if (!IsLiving(hero) || hero->id != GetLinkedCharacterId()) return mana;
  if (arena == nullptr) arena = DskDungeon::GetCurrentArena();
  if (ArenaTurn(arena) <= 1) return mana;
  // With 4 saved, multiplier 0.5 and 3 mana passed in, the result is 3 + 2 = 5.
  return mana + FloorTimes(savedMana_, GetParamFloat(kMultiplier, 1.0f));
}
