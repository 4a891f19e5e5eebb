#pragma once
// The stick and buttons over card sets. Over a hand the stick walks the focus from left to right,
// the confirm button picks the focused card up (and puts it down again), the back button cancels.
// Over a grid the stick walks the focus row by row, repeating while held, and the confirm button
// clicks the focused card. Both work only while the gamepad is in use and the pointer rests over
// the set.
#include "game/gamepad/card_set_gamepad_input/card_hand_gamepad_input.h"
#include "game/gamepad/card_set_gamepad_input/card_grid_gamepad_input.h"
