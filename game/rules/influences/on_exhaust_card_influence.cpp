/*
 * Ties the exhaust reaction base to its parent; subclasses implement OnExhaustCard.
 */
#include "game/rules/influences/on_exhaust_card_influence.h"

VYR_CLASS(DskOnExhaustCardInfluence, DskInfluenceInstanceBase)
