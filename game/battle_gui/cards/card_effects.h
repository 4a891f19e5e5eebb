#pragma once
// The particle effects every card carries (a shadow and two glows, hidden behind the card until
// lit), the flash over a battle's first hand, and the sequences that cast a card, fly it to a pile
// or bring it in: each inserts an effect and animations into the card widget and says how long it
// takes.
#include "game/battle_gui/cards/card_effects/card_effects.h"
#include "game/battle_gui/cards/card_effects/card_background_effect.h"
#include "game/battle_gui/cards/card_effects/card_glow_effect.h"
#include "game/battle_gui/cards/card_effects/card_startup_glow_effect.h"
