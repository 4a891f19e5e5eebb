/*
 * Registers a second global influence without behaviour, under its own class.
 */
#include "game/rules/influences/dummy_influence_global.h"

VYR_CLASS(DskDummyInfluenceGlobal, DskInfluenceInstanceBase)
