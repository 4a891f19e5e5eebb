/*
 * Registers the state base class without factories and reads a state's name from its class record.
 */
#include "game/rules/battle/battle_state.h"

#include "engine/core/class_registry.h"

VYR_IMPLEMENT_CLASS(DskBattleState, "DskBattleState", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskBattleState, Vyr::RefObj))

const char* DskBattleState::GetClassName() const { return GetClass()->GetName().c_str(); }
