/*
 * Ties the card move base to its parent; subclasses implement OnCardMoved.
 */
#include "game/rules/influences/on_move_card_influence.h"

VYR_CLASS(DskOnMoveCardInfluence, DskInfluenceInstanceBase)
