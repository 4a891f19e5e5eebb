/*
 * Holds the almanac through a weak reference and counts as finished when that resolves to null,
 * which makes GamepadController::Update pop the state once it is on top.
 */
#include "game/gamepad/almanac_state.h"

#include "game/almanac/almanac_gui.h"

GamepadStateAlmanac::GamepadStateAlmanac(GamepadController* owner, DskAlmanacGUI* almanac)
    : GamepadControllerState(owner), almanacGUI_(almanac) {}

DskAlmanacGUI* GamepadStateAlmanac::GetAlmanac() const { return almanacGUI_.GetAs<DskAlmanacGUI>(); }

void GamepadStateAlmanac::Activate() { LogActivation("GamepadStateAlmanac", true); }

void GamepadStateAlmanac::Deactivate() { LogActivation("GamepadStateAlmanac", false); }

bool GamepadStateAlmanac::IsFinished() { return GetAlmanac() == nullptr; }
