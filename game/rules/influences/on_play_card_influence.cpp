/*
 * Ties the card play base to its parent; subclasses implement OnPlayCard.
 */
#include "game/rules/influences/on_play_card_influence.h"

VYR_CLASS(DskOnPlayCardInfluence, DskInfluenceInstanceBase)
