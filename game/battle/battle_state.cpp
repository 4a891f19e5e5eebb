#include "game/battle/battle_state.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"

namespace {
template <class T>
Vyr::RefObj* MakeState() {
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

DskBattleState* DskCreateBattleState(const char* className) {
  Vyr::Class* cls = Vyr::Class::FindClass(className);
  Vyr::RefObj* made = cls && !cls->IsAbstract() ? cls->CreateRefInstance() : nullptr;
  auto* state = made ? Vyr::Cast<DskBattleState>(made) : nullptr;
  if (!state) {
    Vyr::Log(Vyr::LOG_ERROR, "DskCreateBattleState -> no battle state class %s", className);
    if (made) Vyr::StrongRef<Vyr::RefObj> dropped(made);
  }
  return state;
}

const char* DskBattleState::GetClassName() const { return GetClass()->GetName().c_str(); }
