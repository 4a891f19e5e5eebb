#pragma once
// Influences that forbid heroes some cards: rune cards while an amnesia card lies in the owner's
// piles, or the hero who played last until another hero has played. Both tell their parents when
// their answer may have changed, so the hand is checked again.
#include "game/influences/card_restriction/amnesia_influence.h"
#include "game/influences/card_restriction/round_robin_influence.h"
