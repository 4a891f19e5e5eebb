/*
 * Turns the block that the linked character's own cards give it into 0 while the influence lasts.
 * The counter falls by one at each end of the monsters' turn, and at 0 the influence asks to be
 * removed. Turn start changes no numbers; it only triggers the owner's effects, both on execution
 * and when an execution is decoded.
 */
#include "game/rules/influences/cant_block_influence.h"

#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/damage_rule_influences.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;
using namespace DskDamageRuleInfluencesShared;

namespace {
constexpr const char* kPersistent = "Persistent";
}  // namespace

VYR_CLASS(DskCantBlockInfluence, DskInfluenceInstanceBase, ICardParamValueModifierInfluence)

void DskCantBlockInfluence::SetCounter(int32_t value) {
  // Compared before the base setter stores the new value; afterwards the two would match and no
  // use would be reported.
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskCantBlockInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskCantBlockInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase == PHASE_TURN_START) {
    TriggerOwnerEffects(execution.controller ? execution.controller->GetArena() : nullptr);
  } else if (execution.phase == PHASE_MONSTERS_TURN_END) {
    // Calls the override above, so the drop also counts as a use: 2 becomes 1, then 0 one
    // monsters' turn later.
    SetCounter(GetCounter() - 1);
    presentationTimer_.Set(kPresentationTime);
  }
}

void DskCantBlockInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START)
    TriggerOwnerEffects(execution.controller ? execution.controller->GetArena() : nullptr);
}

int32_t DskCantBlockInfluence::GetModifiedParamValue(DskCardContext context, uint8_t kind, EmwDungObj* receiver,
                                                     int32_t value) {
  return IsOwnBlock(context, kind, receiver, value, GetLinkedCharacterId()) ? 0 : value;
}

void DskCantBlockInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kPersistent));
}
