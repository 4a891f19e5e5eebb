/*
 * Ties the HP loss base to its parent; subclasses implement OnHPLost.
 */
#include "game/rules/influences/on_hp_lose_influence.h"

VYR_CLASS(DskOnHPLoseInfluence, DskInfluenceInstanceBase)
