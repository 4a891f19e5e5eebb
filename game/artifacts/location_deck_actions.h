#pragma once
// Location actions that change the deck at once, with no follow-up window: Blessing removes the
// weakest card, Bury adds the two offered card classes, FineTune trades two weak cards for one of a
// higher rarity. What they offer is drawn when the screen builds its offer, so the player sees it.
#include "game/artifacts/location_deck_actions/location_deck_actions_shared.h"
#include "game/artifacts/location_deck_actions/blessing.h"
#include "game/artifacts/location_deck_actions/bury.h"
#include "game/artifacts/location_deck_actions/fine_tune.h"
