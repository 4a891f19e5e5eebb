#pragma once
// Artifact behaviours the run events ask when an artifact is gained: the pick-up hook, the cards
// and hero parameters it gives, and the behaviour that binds an artifact to one card of the deck.
#include "game/artifacts/pickup_behaviours/artifact_on_pickup_behaviour.h"
#include "game/artifacts/pickup_behaviours/add_cards_behaviour.h"
#include "game/artifacts/pickup_behaviours/change_char_param_behaviour.h"
#include "game/artifacts/pickup_behaviours/force_starting_card_behaviour.h"
