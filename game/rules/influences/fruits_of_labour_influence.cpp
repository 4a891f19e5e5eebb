/*
 * Turns an empty mana pool at the end of the heroes' turn into a bonus that ModifyTurnMana adds.
 * BeginExecute settles bonus_ at PHASE_HEROES_TURN_END and just reads it at PHASE_TURN_START to
 * play the effects. EncodeExecution and DecodeExecution carry bonus_ over a stream, so the reading
 * side takes the figure as given instead of working it out from mana.
 */
#include "game/rules/influences/fruits_of_labour_influence.h"

#include "engine/storage/file.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/resource_influences.h"

using namespace DskInfluenceSupport;
using namespace DskResourceInfluencesShared;

namespace {
constexpr const char* kManaBonus = "ManaBonus";
}  // namespace

VYR_CLASS(DskFruitsOfLabourInfluence, DskInfluenceInstanceBase, IModifyManaInfluence)

void DskFruitsOfLabourInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kManaBonus));
  DeclareParam(influenceClass, new ParamObjectBool(kGiveBonusToOthers));
  DeclareParam(influenceClass, new ParamObjectBool(kGiveBonusToOwner));
}

bool DskFruitsOfLabourInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int32_t DskFruitsOfLabourInfluence::ModifyTurnMana(DskDungeon*, DskCharacterObj* hero, int32_t mana) {
  return hero && bonus_ != 0 && BonusReaches(this, hero) ? mana + bonus_ : mana;
}

void DskFruitsOfLabourInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  DskDungeon* arena = ArenaOf(execution.controller);
  if (execution.phase == PHASE_HEROES_TURN_END) {
    DskCharacterDungeonComponent* piles = PilesOf(FindHero(arena, GetLinkedCharacterId()));
    // Assigned at each end of the heroes' turn, so a hero that keeps mana, or has no piles, wipes
    // the previous bonus. An empty pool with ManaBonus 2 and counter 3 gives 6.
    bonus_ = piles && piles->mana == 0 ? ParamTimesCounter(kManaBonus, 0) : 0;
  } else if (execution.phase == PHASE_TURN_START && bonus_ != 0) {
    TriggerOwnerEffects(arena);
    NotifyUsed();
    presentationTimer_.Set(kPresentationTime);
  }
}

void DskFruitsOfLabourInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
  // Written in all phases, because DecodeExecution reads it before it looks at the phase.
  WriteI32(stream, bonus_);
}

void DskFruitsOfLabourInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  // A failed read returns before effects are played.
  if (!ReadAmount(stream, bonus_)) return;
  if (execution.phase == PHASE_TURN_START && bonus_ != 0) {
    NotifyUsed();
    TriggerOwnerEffects(ArenaOf(execution.controller));
  }
}
