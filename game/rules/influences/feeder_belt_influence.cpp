/*
 * Works out the extra draw once, when the monsters' turn ends, and keeps it in extraDraw_ for the
 * following turn. ModifyTurnDraw only reads that stored number, so crystals gained or spent
 * afterwards do not count until the next monsters' turn end.
 */
#include "game/rules/influences/feeder_belt_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/contraption_influence.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kAddToSelf = "Add to self";
constexpr const char* kAddToOthers = "Add to others";
}  // namespace

VYR_CLASS(DskFeederBeltInfluence, DskInfluenceInstanceBase, IModifyBeginTurnDrawInfluence)

void DskFeederBeltInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kAddToSelf));
  DeclareParam(influenceClass, new ParamObjectBool(kAddToOthers));
}

void DskFeederBeltInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  if (execution.phase == PHASE_MONSTERS_TURN_END) {
    // Reset first, so a missing hero or controller leaves 0 and not the last turn's value.
    extraDraw_ = 0;
    DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
    // Sums the counters of the owner's crystals and multiplies by this counter: 3 crystals with a
    // counter of 2 give 6 cards.
    if (FindHero(arena, GetLinkedCharacterId()) && influences)
      extraDraw_ = influences->CountInfluence(DskContraptionInfluence::kCrystals, GetLinkedCharacterId(),
                                              DskInfluenceController::COUNT_SUM_COUNTERS) *
                   GetCounter();
  } else if (execution.phase == PHASE_TURN_START && extraDraw_ != 0) {
    NotifyUsed();
    TriggerOwnerEffects(arena);
  }
}

int32_t DskFeederBeltInfluence::ModifyTurnDraw(DskCharacterObj* hero, int32_t count) {
  if (!hero) return count;
  const bool own = hero->id == GetLinkedCharacterId();
  // By default the owner gets the cards and the other heroes do not.
  if ((own && GetParamBool(kAddToSelf, true)) || (!own && GetParamBool(kAddToOthers, false)))
    return count + extraDraw_;
  return count;
}
