#pragma once
// The battle's card animations: a delay before another animation, the card leaving the screen,
// a call at a set time, the card burning up (in place or after rising), a curved flight, and two
// spins. Each adds only what its Apply writes into the card widget.
#include "game/battle_gui/cards/battle_card_animations/card_delayed_animation.h"
#include "game/battle_gui/cards/battle_card_animations/card_destroy_animation.h"
#include "game/battle_gui/cards/battle_card_animations/card_function_animation.h"
#include "game/battle_gui/cards/battle_card_animations/card_exhaust_animation.h"
#include "game/battle_gui/cards/battle_card_animations/card_move_and_exhaust_animation.h"
#include "game/battle_gui/cards/battle_card_animations/card_flight_animation.h"
#include "game/battle_gui/cards/battle_card_animations/card_rotation_animation.h"
#include "game/battle_gui/cards/battle_card_animations/card_frame_rotation_animation.h"
