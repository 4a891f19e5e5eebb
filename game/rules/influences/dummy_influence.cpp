/*
 * Registers an influence that is not global and adds nothing.
 */
#include "game/rules/influences/dummy_influence.h"

VYR_CLASS(DskDummyInfluence, DskInfluenceInstanceBase)
