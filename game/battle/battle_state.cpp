/*
 * Registers the battle state classes, giving the transition and end states a factory, and reads a
 * state's name back from its registered class.
 */
#include "game/battle/battle_state.h"

#include "engine/core/class_registry.h"

namespace {
template <class T>
Vyr::RefObj* MakeState() {
  // Uses the constructor's defaults: a transition starts with SIDE_NONE and
  // TRANSITION_MONSTER_PREPARE, an end state with END_VICTORY and error code 0.
  return new T();
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskBattleState, "DskBattleState", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskBattleState, Vyr::RefObj))
VYR_IMPLEMENT_CLASS(DskTransitionRoundBattleState, "DskTransitionRoundBattleState", nullptr,
                    &MakeState<DskTransitionRoundBattleState>, nullptr, nullptr,
                    VYR_BASE(DskTransitionRoundBattleState, DskBattleState))
VYR_IMPLEMENT_CLASS(DskEndBattleState, "DskEndBattleState", nullptr, &MakeState<DskEndBattleState>, nullptr, nullptr,
                    VYR_BASE(DskEndBattleState, DskBattleState))

const char* DskBattleState::GetClassName() const { return GetClass()->GetName().c_str(); }
