/*
 * Registers the screen interface, whose methods are all pure virtual.
 */
#include "game/rules/battle/battle_screen.h"

VYR_IMPLEMENT_INTERFACE(IDskBattleScreen, "IDskBattleScreen", nullptr)
