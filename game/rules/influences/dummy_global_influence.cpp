/*
 * Registers a global influence that adds no behaviour of its own.
 */
#include "game/rules/influences/dummy_global_influence.h"

VYR_CLASS(DskDummyGlobalInfluence, DskInfluenceInstanceBase)
